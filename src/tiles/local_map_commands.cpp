// A map file of the user's own (MBTiles or PMTiles) as the page's base map: opened from the Map menu,
// remembered for the next start, put away to go back to the online maps.
#include "app/mainwindow.h"
#include "app/program_settings.h"
#include "map/page_scripts.h"
#include "tiles/local_map.h"
#include "tiles/tile_scheme_handler.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QStatusBar>

namespace marvane {

namespace {

const QString kLocalMapKey = QStringLiteral("map/local_file");

QString reason_key(LocalMapError error) {
    switch (error) {
    case LocalMapError::unreadable:
        return QStringLiteral("localmap.unreadable");
    case LocalMapError::not_a_map:
        return QStringLiteral("localmap.not_a_map");
    case LocalMapError::unknown_format:
        return QStringLiteral("localmap.unknown_format");
    }
    return QStringLiteral("localmap.not_a_map");
}

} // namespace

void MainWindow::add_local_map_actions() {
    menu_map->addSeparator();
    act_apri_mappa_locale = menu_map->addAction(t(QStringLiteral("action.open_local_map")));
    connect(act_apri_mappa_locale, &QAction::triggered, this, [this] { apri_mappa_locale(); });
    act_mappa_online = menu_map->addAction(t(QStringLiteral("action.online_map")));
    connect(act_mappa_online, &QAction::triggered, this, [this] { mappa_online(); });
    act_mappa_online->setEnabled(false);
    // The file of the last time, if it still opens; otherwise the online maps, and the line says so.
    const QString remembered = program_settings().value(kLocalMapKey).toString();
    if (!remembered.isEmpty() && !_show_local_map(remembered, {}))
        statusBar()->showMessage(
            t(QStringLiteral("localmap.gone"), {{"file", QFileInfo(remembered).fileName()}}), 8000);
}

void MainWindow::apri_mappa_locale() {
    const QString remembered = program_settings().value(kLocalMapKey).toString();
    const QString path =
        dialogs().open_file(this, t(QStringLiteral("localmap.open_title")),
                            remembered.isEmpty() ? QString() : QFileInfo(remembered).absolutePath(),
                            t(QStringLiteral("filter.local_map")));
    if (path.isEmpty())
        return;
    LocalMapError error = LocalMapError::not_a_map;
    if (!_show_local_map(path, &error)) {
        dialogs().tell(this, QMessageBox::Warning, t(QStringLiteral("localmap.open_title")),
                       t(QStringLiteral("localmap.refused"),
                         {{"file", QFileInfo(path).fileName()}, {"reason", t(reason_key(error))}}));
        return;
    }
    program_settings().setValue(kLocalMapKey, QFileInfo(path).absoluteFilePath());
    const QString name = _tile_handler->local_map()->info().name;
    statusBar()->showMessage(t(QStringLiteral("localmap.shown"), {{"name", name}}), 5000);
}

// Opens the file and hands it to the page, which moves the view to it; false (the map as it was)
// when it is no map. error: where to say why, or nowhere.
bool MainWindow::_show_local_map(const QString& path, LocalMapError* error) {
    auto map = open_local_map(path, error);
    if (!map)
        return false;
    const LocalMapInfo info = map->info();
    const int serial = _tile_handler->set_local_map(std::move(map));
    _local_map_page = local_map_page_description(info, serial);
    map_page().run_script(page::show_local_map(_local_map_page, true));
    act_mappa_online->setEnabled(true);
    return true;
}

// A page loaded anew (the first one, at the start) shows the map file again and moves to it.
void MainWindow::_resend_local_map() {
    if (!_local_map_page.isEmpty())
        map_page().run_script(page::show_local_map(_local_map_page, true));
}

void MainWindow::mappa_online() {
    _tile_handler->set_local_map(nullptr);
    _local_map_page = {};
    program_settings().remove(kLocalMapKey);
    map_page().run_script(page::show_online_map());
    act_mappa_online->setEnabled(false);
    statusBar()->showMessage(t(QStringLiteral("localmap.online")), 3000);
}

} // namespace marvane
