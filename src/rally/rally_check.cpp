/*
 * Judges a roadbook's notes against the rally rules and turns each breach into a finding with a
 * translation key and values. A Checker pairs the notes' metrics with their rally fields once, in
 * its constructor, and each rule then walks that list and appends to a shared vector of findings.
 * The rules do not depend on each other's results, so their order matters only for findings at the
 * same note. Sorting by track position at the end gives the reader's order, and finding_line makes
 * the text of one finding.
 */
#include "rally/rally_check.h"

#include "track/rally_distances.h"

#include <algorithm>
#include <cmath>

namespace marvane {

namespace {

// One note as the rules see it.
struct Stop {
    // Points into the caller's metrics vector, which must outlive the Checker.
    const NoteMetrics* m;
    const RallyFields* rally; // null when the note has none
    // Empty both for a note without rally fields and for one whose fields name no kind.
    std::optional<RallyKind> kind() const { return rally ? rally->kind : std::nullopt; }
    bool is(RallyKind k) const { return kind() == k; }
};

// Rounds for display only: a gap of 149.6 m prints as "150", while the rules compare the unrounded
// value.
QString metres(double m) {
    return QString::number(static_cast<long long>(std::llround(m)));
}

class Checker {
public:
    Checker(const TrackDb& db, const std::vector<NoteMetrics>& metrics) : _db(db) {
        for (const NoteMetrics& m : metrics) {
            // The index is used on db just below, so metrics that point outside the track are
            // dropped here.
            if (m.idx < 0 || m.idx >= static_cast<int>(db.size()))
                continue;
            const auto& rally = db[static_cast<std::size_t>(m.idx)].rally();
            _stops.push_back({&m, rally ? &*rally : nullptr});
        }
    }

    std::vector<RallyFinding> run() {
        stage_start_and_end();
        speed_zones();
        spacing();
        first_waypoint();
        radii();
        // Findings of the whole roadbook carry idx -1 and so come first: 40, -1, 12 becomes -1,
        // 12, 40. The sort is stable, so findings at one note keep the order of the rules above.
        std::stable_sort(_found.begin(), _found.end(),
                         [](const RallyFinding& a, const RallyFinding& b) { return a.idx < b.idx; });
        // Moves the member out, so run() is good for one call per Checker.
        return std::move(_found);
    }

private:
    // A null stop means the roadbook as a whole: note 0 and idx -1.
    void add(const Stop* at, const char* key, NamedValues values = {}) {
        _found.push_back(
            {at ? at->m->num : 0, at ? at->m->idx : -1, QString::fromLatin1(key), std::move(values)});
    }

    // The pointers lead into _stops, which does not change after the constructor. That lets the
    // rules compare stops by address.
    std::vector<const Stop*> of_kind(RallyKind kind) const {
        std::vector<const Stop*> out;
        for (const Stop& s : _stops)
            if (s.is(kind))
                out.push_back(&s);
        return out;
    }

    const Stop* first_with_kind() const {
        for (const Stop& s : _stops)
            if (s.kind())
                return &s;
        return nullptr;
    }

    const Stop* last_with_kind() const {
        for (auto it = _stops.rbegin(); it != _stops.rend(); ++it)
            if (it->kind())
                return &*it;
        return nullptr;
    }

    void stage_start_and_end() {
        const auto starts = of_kind(RallyKind::dss);
        if (starts.empty())
            add(nullptr, "check.no_dss");
        // Every start after the first is reported: with "dss" at notes 1, 5 and 9, the findings
        // are at 5 and 9.
        for (std::size_t i = 1; i < starts.size(); ++i)
            add(starts[i], "check.many_dss");
        if (!starts.empty()) {
            // Cannot be null here, since the "dss" in starts has a kind itself.
            const Stop* first = first_with_kind();
            if (first != starts.front())
                add(starts.front(), "check.dss_not_first",
                    {{QStringLiteral("other"), QString::number(first->m->num)}});
        }
        // A missing "ass" is no finding. With several, only the last one is compared with the last
        // note of any kind.
        const auto ends = of_kind(RallyKind::ass);
        if (!ends.empty()) {
            const Stop* last = last_with_kind();
            if (last != ends.back())
                add(ends.back(), "check.ass_not_last",
                    {{QStringLiteral("other"), QString::number(last->m->num)}});
        }
    }

    // Walks the notes with at most one zone open. For "dz" at 3, "dz" at 5 and "fz" at 8, note 3
    // is reported as not closed, because the second "dz" takes its place, and 8 closes 5.
    void speed_zones() {
        const Stop* open_zone = nullptr;
        for (const Stop& s : _stops) {
            if (s.is(RallyKind::dz)) {
                if (open_zone)
                    add(open_zone, "check.zone_not_closed");
                open_zone = &s;
                if (!s.rally->speed)
                    add(&s, "check.zone_no_limit");
            } else if (s.is(RallyKind::fz)) {
                if (!open_zone)
                    add(&s, "check.zone_not_opened");
                open_zone = nullptr;
            }
        }
        if (open_zone)
            add(open_zone, "check.zone_not_closed");
    }

    void spacing() {
        // Computed from the filtered stops, not the caller's metrics, so that shown[i] belongs to
        // _stops[i].
        const std::vector<double> shown = shown_progress(_db, metrics_of_stops());
        for (std::size_t i = 1; i < _stops.size(); ++i) {
            const Stop& s = _stops[i];
            const Stop& before = _stops[i - 1];
            const double gap_m = s.m->km_parz * 1000.0;
            // A note that resets the distance may rightly show less than the one before it.
            const bool restarts = s.rally && s.rally->reset;
            if (!restarts && shown[i] <= shown[i - 1]) {
                add(&s, "check.not_increasing", {{QStringLiteral("other"), QString::number(before.m->num)}});
                // Once the distances do not increase, the gap rules are skipped for this note.
                continue;
            }
            if (gap_m < kMergeDistanceM)
                add(&s, "check.too_close",
                    {{QStringLiteral("m"), metres(gap_m)},
                     {QStringLiteral("other"), QString::number(before.m->num)}});
            // Independent of the rule above: after a note with a clear radius of 300, a gap of 250
            // m is reported only here, and one of 150 m by both.
            if (before.rally && before.rally->clear && gap_m < *before.rally->clear)
                add(&s, "check.inside_clear",
                    {{QStringLiteral("m"), metres(gap_m)},
                     {QStringLiteral("other"), QString::number(before.m->num)},
                     {QStringLiteral("clear"), QString::number(*before.rally->clear)}});
        }
    }

    void first_waypoint() {
        const auto starts = of_kind(RallyKind::dss);
        // Without a "dss" the start is taken as kilometre 0, and index -1 lets every note count as
        // beyond it.
        const double start_km = starts.empty() ? 0.0 : starts.front()->m->km_prog;
        const int start_idx = starts.empty() ? -1 : starts.front()->m->idx;
        for (const Stop& s : _stops) {
            if (s.m->idx <= start_idx || !s.kind() || !is_validated_waypoint(*s.kind()))
                continue;
            const double from_start_m = (s.m->km_prog - start_km) * 1000.0;
            // With the start at km 1.20 and a waypoint at 1.45 whose clear radius is 200, 250 m is
            // less than 100 + 200, so it is reported.
            const double needed_m = kStartMarginM + s.rally->clear.value_or(0);
            if (from_start_m < needed_m)
                add(&s, "check.first_too_near",
                    {{QStringLiteral("m"), metres(from_start_m)}, {QStringLiteral("min"), metres(needed_m)}});
            // Only the first validated waypoint after the start is judged, near or not.
            return;
        }
    }

    void radii() {
        for (const Stop& s : _stops) {
            if (!s.rally)
                continue;
            const std::pair<const char*, const std::optional<int>&> radii[] = {
                {"check.open_range", s.rally->open}, {"check.clear_range", s.rally->clear}};
            // A radius that is not set passes; only a set one is held against the limits.
            for (const auto& [key, value] : radii)
                if (value && !radius_in_range(*value))
                    add(&s, key,
                        {{QStringLiteral("value"), QString::number(*value)},
                         {QStringLiteral("min"), QString::number(kMinRadius)},
                         {QStringLiteral("max"), QString::number(kMaxRadius)}});
        }
    }

    std::vector<NoteMetrics> metrics_of_stops() const {
        std::vector<NoteMetrics> out;
        out.reserve(_stops.size());
        for (const Stop& s : _stops)
            out.push_back(*s.m);
        return out;
    }

    const TrackDb& _db;
    std::vector<Stop> _stops;
    std::vector<RallyFinding> _found;
};

} // namespace

std::vector<RallyFinding> check_roadbook(const TrackDb& db, const std::vector<NoteMetrics>& metrics) {
    return Checker(db, metrics).run();
}

std::vector<RallyFinding> check_roadbook(const TrackDb& db) {
    // The temporary metrics live until this whole call has returned, which the Checker's pointers
    // into them need.
    return check_roadbook(db, compute_waypoint_metrics(db));
}

QString finding_line(const RallyFinding& finding, const QString& lang) {
    const QString note = finding.note > 0 ? QString::number(finding.note) : QStringLiteral("-");
    return note + QStringLiteral(": ") + translate(lang, finding.key, finding.values);
}

} // namespace marvane
