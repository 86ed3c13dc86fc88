/*
 * Derives which track commands are enabled purely from the point count, the waypoint count and the
 * modified flag, and formats the status text; nothing here keeps state.
 */
#include "app/command_rules.h"

namespace marvane {

TrackCommandStates track_command_states(const TrackDb* db, bool modified) {
    // A null db counts as zero points and zero waypoints, so every flag comes out false.
    const int p = db ? static_cast<int>(db->size()) : 0;
    const int w = db ? count_waypoints(*db) : 0;
    TrackCommandStates s;
    s.inverti = p >= 2 && w == 2;
    s.riduci = p >= 3 && !modified;
    s.aggiungi_waypoint = p >= 1;
    s.muovi_punto = p >= 1;
    s.aggiungi_intermedio = p >= 2;
    s.aggiungi_su_linea = p >= 2;
    s.wp_to_tp = w > 2;
    s.cancella_punto = p >= 3;
    s.crea_pdf = p >= 1;
    s.esporta_openrally = p >= 1;
    s.verifica_roadbook = p >= 1;
    return s;
}

QString status_line(const QString& gpx_name, int points, const QString& text) {
    const QString name = gpx_name.isEmpty() ? QString::fromUtf8("—") : gpx_name;
    return name + QString::fromUtf8(" — ") + QString::number(points) + QString::fromUtf8(" punti — ") + text;
}

} // namespace marvane
