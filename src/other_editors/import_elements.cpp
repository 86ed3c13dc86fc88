/*
 * Gives the importers tolerant access to foreign JSON, and checks on the track they built from it.
 * Lookups answer with a null value, an empty array or an empty optional instead of failing, so
 * callers can go through several levels without a test at each.
 */
#include "other_editors/import_elements.h"

#include "track/metrics.h"

#include <cmath>

namespace marvane {

namespace {
// Handed out by reference, so these must outlive the calls; a local value would leave the caller
// with a dangling reference.
const Json kNull;
const Json kEmptyArray = Json::array();
} // namespace

const Json& member_of(const Json& v, const char* key) {
    // Null is no object either, so nested calls end in null from the first gap onwards.
    if (!v.is_object())
        return kNull;
    const auto it = v.find(key);
    return it == v.end() ? kNull : *it;
}

std::optional<double> number_member(const Json& v, const char* key) {
    const auto d = json_to_double(member_of(v, key));
    return d && std::isfinite(*d) ? d : std::nullopt;
}

std::optional<QPointF> point_member(const Json& v, const char* key) {
    const Json& p = member_of(v, key);
    const auto x = number_member(p, "x");
    const auto y = number_member(p, "y");
    return x && y ? std::optional<QPointF>(QPointF(*x, *y)) : std::nullopt;
}

const Json& elements_of(const Json& v) {
    return v.is_array() ? v : kEmptyArray;
}

bool valid_coordinates(double lat, double lon) {
    return std::isfinite(lat) && std::isfinite(lon) && std::abs(lat) <= 90.0 && std::abs(lon) <= 180.0;
}

int count_texts(const TrackDb& db) {
    int n = 0;
    for (const TrackPoint& p : db)
        n += is_waypoint(p) && p.testo() && !p.testo()->trimmed().isEmpty() ? 1 : 0;
    return n;
}

void check_stated_distances(const TrackDb& db, const std::vector<std::pair<int, double>>& stated,
                            ImportReport& report) {
    const std::vector<NoteMetrics> metrics = compute_waypoint_metrics(db);
    for (const auto& [note, km] : stated) {
        // Notes count from 1 and metrics from 0: note 3 is metrics[2].
        if (note < 1 || note > static_cast<int>(metrics.size()))
            continue;
        const double ours = metrics[static_cast<std::size_t>(note - 1)].km_prog;
        // A stated 12.40 against a measured 12.47 is 0.07 off and is reported as "12.40 / 12.47";
        // against 12.43 it passes.
        if (std::abs(ours - km) > kDistanceTolerance)
            report.add(note, ImportFinding::What::distance_differs,
                       QString::number(km, 'f', 2) + QStringLiteral(" / ") + QString::number(ours, 'f', 2));
    }
}

} // namespace marvane
