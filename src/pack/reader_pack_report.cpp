#include "pack/reader_pack_report.h"

namespace marvane {

QString reader_pack_report(const QString& pack_folder, const QString& zip, const PackContents& contents) {
    QStringList lines{QStringLiteral("OK!"),
                      QString(),
                      QStringLiteral("Cartella: ") + pack_folder,
                      QStringLiteral("ZIP: ") + zip,
                      QString(),
                      QStringLiteral("Icone richieste: %1").arg(contents.requested.size()),
                      QStringLiteral("Icone copiate: %1").arg(contents.copied),
                      QStringLiteral("Icone mancanti: %1").arg(contents.missing.size()),
                      QStringLiteral("Riferimenti riscritti (lower): %1").arg(contents.rewritten)};
    if (!contents.missing.isEmpty()) {
        lines << QString() << QStringLiteral("Mancanti (prime 15):");
        for (const QString& name : contents.missing.mid(0, 15))
            lines << QStringLiteral(" - ") + name;
    }
    return lines.join(u'\n');
}

} // namespace marvane
