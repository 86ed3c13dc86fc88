#pragma once

#include "files/json_members.h"
#include "other_editors/import_report.h"
#include "track/track_point.h"

#include <QPointF>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace marvane {

// Lenient reading of other editors' JSON: a member that is missing or of another kind reads as
// absent, never as a fault.

// The member key of an object; a null value when v is no object or lacks it.
const Json& member_of(const Json& v, const char* key);
// A member as a finite number (numbers and numeric text).
std::optional<double> number_member(const Json& v, const char* key);
// A member {"x": number, "y": number} as a point.
std::optional<QPointF> point_member(const Json& v, const char* key);
// v when it is an array, else an empty one.
const Json& elements_of(const Json& v);

// Latitude and longitude a track point can have.
bool valid_coordinates(double lat, double lon);
// Notes whose text is not empty.
int count_texts(const TrackDb& db);

// Distances a file states and the ones measured here may differ by this much (km) before the report
// names the note: rounding to two decimals and another distance formula stay below it.
inline constexpr double kDistanceTolerance = 0.05;

} // namespace marvane

namespace marvane {

// Reports every note whose distance from the start, as the file states it (note number, km), differs
// from the one measured along the imported track by more than kDistanceTolerance.
void check_stated_distances(const TrackDb& db, const std::vector<std::pair<int, double>>& stated,
                            ImportReport& report);

} // namespace marvane
