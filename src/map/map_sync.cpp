// Keeping the map page in step with the track database, and the map menu's display commands.
#include "app/mainwindow.h"
#include "map/page_scripts.h"
#include "map/track_json.h"

#include <QAction>

namespace marvane {

void MainWindow::invia_traccia_a_mappa() {
    // An empty track is sent too: the map must never keep showing a track the window no longer has.
    const TrackDb none;
    map_page().run_script(page::load_track(track_points_json(database_traccia ? *database_traccia : none)));
}

void MainWindow::_request_recenter() {
    map_page().run_script(page::recenter_when_idle());
}

void MainWindow::_clear_map_selection() {
    map_page().run_script(page::clear_selection());
}

void MainWindow::toggle_etichetta(bool checked) {
    map_page().run_script(page::toggle_labels(checked));
}

void MainWindow::mappa_outdoor() {
    // The outdoor style brings its own labels: the action only shows that, without a labels script.
    act_toggle_etichetta->setChecked(true);
    map_page().run_script(page::set_outdoor());
}

} // namespace marvane
