#pragma once

#include "track/track_point.h"

#include <QString>

namespace marvane {

// Which track commands are enabled for a track of p points with w waypoints.
struct TrackCommandStates {
    bool inverti = false;
    bool riduci = false;
    bool aggiungi_waypoint = false;
    bool muovi_punto = false;
    bool aggiungi_intermedio = false;
    bool aggiungi_su_linea = false;
    bool wp_to_tp = false;
    bool cancella_punto = false;
    bool crea_pdf = false;
    bool esporta_openrally = false;
    bool verifica_roadbook = false;
};
TrackCommandStates track_command_states(const TrackDb* db, bool modified);

// The permanent status line: "<gpx name or —> — <points> punti — <text>".
QString status_line(const QString& gpx_name, int points, const QString& text);

} // namespace marvane
