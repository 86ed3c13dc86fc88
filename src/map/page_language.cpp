/*
 * Sends the map page its language and all the texts of kPageTexts, translated through t().
 * send_language_on_page_load sets up the repeat for later loads and also sends once at once.
 */
#include "map/page_language.h"

#include "app/mainwindow.h"
#include "map/page_scripts.h"

#include <QJsonObject>
#include <QWebEngineView>

#include <utility>

namespace marvane {

namespace {

// The page's texts: their names on the page and their keys in the interface table.
constexpr std::pair<const char*, const char*> kPageTexts[] = {
    {"offlineNotice", "map.offline_notice"},
    {"startHint", "hint.start"},
    {"noWebgl", "page.no_webgl"},
    {"noWebglDetail", "page.no_webgl_detail"},
    {"noLibrary", "page.no_library"},
    {"startFailed", "page.start_failed"},
    {"contextLost", "page.context_lost"},
    {"contextLostDetail", "page.context_lost_detail"},
    {"point", "page.point"},
    {"waypoint", "page.waypoint"},
    {"frameTrack", "page.frame_track"},
    {"pageTitle", "page.title"},
    {"mapLabel", "page.map_label"},
    {"moveBanner", "page.move_banner"},
    {"moveHint", "page.move_hint"},
    {"satellite", "page.satellite"},
    {"satelliteTitle", "page.satellite_title"},
    {"outdoor", "page.outdoor"},
    {"outdoorTitle", "page.outdoor_title"},
    {"local", "page.local_map"},
    {"localTitle", "page.local_map_title"},
};

} // namespace

void MainWindow::_send_page_language() {
    QJsonObject texts;
    // The page looks texts up by the first name of a pair, the interface table by the second; a
    // renamed text must change on both sides.
    for (const auto& [name, key] : kPageTexts)
        texts.insert(QLatin1String(name), t(QString::fromLatin1(key)));
    map_page().run_script(page::set_language(current_lang, texts));
}

void send_language_on_page_load(MainWindow& w) {
    if (auto* view = qobject_cast<QWebEngineView*>(w.web))
        QObject::connect(view, &QWebEngineView::loadFinished, &w, [&w](bool ok) {
            if (ok)
                w._send_page_language();
        });
    // Covers a page that has already loaded; the script does nothing where setLanguage is not
    // defined yet.
    w._send_page_language();
}

} // namespace marvane
