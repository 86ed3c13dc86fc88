#pragma once

#include "app/i18n.h"
#include "track/metrics.h"
#include "track/track_point.h"

#include <QString>

#include <vector>

namespace marvane {

// One thing a digital reader or the rules of a rally would trip over, at one note (0 for the
// roadbook as a whole). The text is the I18N key with its values.
struct RallyFinding {
    int note = 0;
    int idx = -1; // the note's track position, -1 for the roadbook as a whole
    QString key;
    NamedValues values;
    bool operator==(const RallyFinding&) const = default;
};

// Notes closer than this are usually merged into one (metres).
inline constexpr double kMergeDistanceM = 200.0;
// The first validated waypoint lies at least this far beyond its clear radius from the start (metres).
inline constexpr double kStartMarginM = 100.0;

// The findings in note order (findings of the whole roadbook first): the start of the stage (no
// "dss", more than one, not the first rally kind; "ass" not the last), speed zones opened and
// never closed or closed unopened, a "dz" without its limit, distances that do not increase,
// notes closer than kMergeDistanceM or inside the previous note's clear radius, the first
// validated waypoint too near the start, radii out of range.
std::vector<RallyFinding> check_roadbook(const TrackDb& db, const std::vector<NoteMetrics>& metrics);
std::vector<RallyFinding> check_roadbook(const TrackDb& db);

// "12: text" in lang; the note number is "-" for the roadbook as a whole.
QString finding_line(const RallyFinding& finding, const QString& lang);

} // namespace marvane
