/*
 * Fills a translated message with the name of what failed to open: the native form of the local
 * path for a file or a guide, the fully encoded URL for an address.
 */
#include "app/open_failure.h"

#include "app/i18n.h"

#include <QDir>

namespace marvane {

QString open_failure_title(const QString& lang) {
    return translate(lang, QStringLiteral("open.failed_title"));
}

QString open_failure_text(const QString& lang, DesktopItem item, const QUrl& url) {
    const QString path = QDir::toNativeSeparators(url.toLocalFile());
    switch (item) {
    case DesktopItem::file:
        return translate(lang, QStringLiteral("open.failed_file"), {{QStringLiteral("path"), path}});
    case DesktopItem::guide:
        return translate(lang, QStringLiteral("open.failed_guide"), {{QStringLiteral("path"), path}});
    case DesktopItem::address:
        // Leads to the return after the switch, which also serves a value outside the enum.
        break;
    }
    return translate(lang, QStringLiteral("open.failed_address"),
                     {{QStringLiteral("url"), url.toString(QUrl::FullyEncoded)}});
}

} // namespace marvane
