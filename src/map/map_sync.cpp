// Keeping the map page in step with the track database, and the map menu's display commands.
#include "app/mainwindow.h"
#include "map/page_scripts.h"

#include <QAction>

namespace marvane {

void MainWindow::invia_traccia_a_mappa() {
    // An empty track is sent too: the map must never keep showing a track the window no longer has.
    const TrackDb none;
    const PageTrack track = page_track(database_traccia ? *database_traccia : none);
    PageTrackPrint print = print_of(track);
    if (print == _page_track_shown)
        return; // the page shows this very track already
    map_page().send_track(track);
    _page_track_shown = std::move(print);
}

void MainWindow::_on_map_page_loaded() {
    // A new page shows no track: a track sent before it was ready is sent again.
    _page_track_shown = print_of(page_track(TrackDb{}));
    invia_traccia_a_mappa();
    _resend_local_map();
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
