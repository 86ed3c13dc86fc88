/*
 * Builds the closing text of an export from the counts and names gathered while the pack was
 * filled. Labels are looked up by key in the language given, and the parts are collected in a list
 * that is joined at the end.
 */
#include "pack/reader_pack_report.h"

#include "app/i18n.h"

namespace marvane {

QString reader_pack_report(const QString& pack_folder, const QString& zip, const PackContents& contents,
                           const QString& lang) {
    const auto line = [&lang](const char* key, const NamedValues& values) {
        return translate(lang, QString::fromLatin1(key), values);
    };
    const auto count = [](qsizetype n) { return NamedValues{{QStringLiteral("n"), QString::number(n)}}; };
    // Empty strings in the list become blank lines once joined.
    QStringList lines{QStringLiteral("OK!"),
                      QString(),
                      line("pack.report_folder", {{QStringLiteral("folder"), pack_folder}}),
                      QStringLiteral("ZIP: ") + zip,
                      QString(),
                      line("pack.report_requested", count(contents.requested.size())),
                      line("pack.report_copied", count(contents.copied)),
                      line("pack.report_missing", count(contents.missing.size())),
                      line("pack.report_rewritten", count(contents.rewritten))};
    if (!contents.missing.isEmpty()) {
        lines << QString() << translate(lang, QStringLiteral("pack.report_missing_first"));
        // The count above covers the whole list: with 20 missing it says 20 and 15 names follow; a
        // shorter list is shown in full.
        for (const QString& name : contents.missing.mid(0, 15))
            lines << QStringLiteral(" - ") + name;
    }
    return lines.join(u'\n');
}

} // namespace marvane
