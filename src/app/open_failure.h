#pragma once

#include <QString>
#include <QUrl>

namespace marvane {

// What the program hands to the desktop to be opened by another program.
enum class DesktopItem {
    file,    // a file the program wrote (the KML for Google Earth Pro)
    guide,   // a help guide in the program folder
    address, // a web address (product page, ArcGIS Wayback, Google Maps)
};

// The title and the text of the box that says no program could open url, in lang. A file or a
// guide is named by its full path (a guide can then be opened by hand), an address by itself.
QString open_failure_title(const QString& lang);
QString open_failure_text(const QString& lang, DesktopItem item, const QUrl& url);

} // namespace marvane
