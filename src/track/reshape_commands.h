#pragma once

#include "app/i18n.h"
#include "track/track_point.h"

#include <QString>

namespace marvane {

// Why the point reduction may not run, in the order it checks.
enum class ReduceCheck { ok, roadbook_open, file_modified, too_few_points };
ReduceCheck check_reduce(bool roadbook_caricato, bool file_modificato, int points);

// Why the inversion may not run, in the order it checks.
enum class InvertCheck { ok, too_few_points, not_two_waypoints };
InvertCheck check_invert(const TrackDb& db);

UiText reduce_refused_roadbook_text();
UiText refused_title();
UiText reduce_refused_modified_text();
UiText invert_refused_text();
// "Ridotti i punti (RDP=10.0 m)"
UiText reduced_text(double threshold_m);
// "Nessun punto da ridurre: già ottimizzata: <name> (<n> punti)"
UiText nothing_to_reduce_text(const QString& gpx_name, int points);
UiText inverted_text();

} // namespace marvane
