/*
 * Checks the rules for a rally roadbook on tiny tracks built in memory. A list of N becomes a
 * TrackDb through roadbook(), check_roadbook() looks at it, and found() reduces the findings to
 * pairs of note number and key that compare with a table. Most cases break one rule on purpose,
 * and number 0 stands for a finding about the roadbook as a whole. The remaining tests cover the
 * readable line made from a finding and the empty track.
 */
#include "rally/rally_check.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace marvane {
namespace {

// One note of a small roadbook laid along a meridian, at metres from the start.
struct N {
    // The cases fill the members by position, so their order is part of the table's format. Only
    // differences of m count as distances: the first entry is the track's first point even when
    // its m is 250.
    double m;
    // Without kind, speed and reset the note gets no rally fields at all.
    std::optional<RallyKind> kind = std::nullopt;
    std::optional<int> speed = std::nullopt;
    std::optional<int> clear = std::nullopt; // instead of the kind's usual one
    bool reset = false;
};

// Earth radius times pi / 180, about 111195 m. It holds for latitude, so 1000 m become about
// 0.00899 degrees and longitude can stay fixed.
constexpr double kMetresPerDegree = 6371008.8 * 3.14159265358979323846 / 180.0;

TrackDb roadbook(const std::vector<N>& notes) {
    TrackDb db;
    for (const N& n : notes) {
        // The index is the size before the point is added, so it equals the point's position in
        // db.
        TrackPoint p = TrackPoint::plain(static_cast<int>(db.size()), 45.0 + n.m / kMetresPerDegree, 9.0);
        set_placeholder_waypoint(p);
        if (n.kind || n.speed || n.reset) {
            // with_kind comes first because it brings the kind's usual clear radius; an explicit
            // radius has to be set after it to win.
            RallyFields f = with_kind({}, n.kind);
            f.speed = n.speed;
            f.reset = n.reset;
            // Tests whether a radius was given, not its value, so the explicit 0 of the "radius
            // out of range" case gets through.
            if (n.clear)
                f.clear = *n.clear;
            p.note().rally = f;
        }
        db.push_back(std::move(p));
    }
    // The findings name notes by these numbers, counted from 1, so numbering has to wait until all
    // points are in.
    renumber_waypoints(db);
    return db;
}

using Found = std::vector<std::pair<int, std::string>>; // note number, key

// Keeps the order in which the findings come, so a case with two of them also fixes their order.
Found found(const TrackDb& db) {
    Found out;
    for (const RallyFinding& f : check_roadbook(db))
        out.emplace_back(f.note, f.key.toStdString());
    return out;
}

TEST(RallyCheck, EachRuleOnASmallRoadbook) {
    using K = RallyKind;
    struct Case {
        const char* name;
        std::vector<N> notes;
        Found expected;
    };
    // The distances pick the rule. A gap of 150 m is too close; 250 m isn't, but lies inside an
    // explicit radius of 300 m, so only check.inside_clear is reported. With wpv at 1000 and a
    // note at 1150 both rules apply. When a zone is opened twice the finding goes to note 2, the
    // first opening, which was left open; with two starts it goes to the second one.
    const Case cases[] = {
        {"a clean stage",
         {{0, K::dss}, {1000, K::wpm}, {2000, K::dz, 50}, {3000, K::fz}, {4000, K::wpm}, {5000, K::ass}},
         {}},
        {"plain notes only", {{0}, {1000}}, {{0, "check.no_dss"}}},
        {"two starts", {{0, K::dss}, {1000}, {2000, K::dss}, {3000, K::ass}}, {{3, "check.many_dss"}}},
        {"a waypoint before the start",
         {{0, K::wpm}, {1000, K::dss}, {2000, K::wpm}, {3000, K::ass}},
         {{2, "check.dss_not_first"}}},
        {"a waypoint after the end",
         {{0, K::dss}, {1000, K::wpm}, {2000, K::ass}, {3000, K::wpv}},
         {{3, "check.ass_not_last"}}},
        {"a zone never closed",
         {{0, K::dss}, {1000, K::dz, 50}, {2000, K::ass}},
         {{2, "check.zone_not_closed"}}},
        {"a zone opened twice",
         {{0, K::dss}, {1000, K::dz, 50}, {2000, K::dz, 30}, {3000, K::fz}, {4000, K::ass}},
         {{2, "check.zone_not_closed"}}},
        {"a zone closed unopened",
         {{0, K::dss}, {1000, K::fz}, {2000, K::ass}},
         {{2, "check.zone_not_opened"}}},
        {"a zone without limit",
         {{0, K::dss}, {1000, K::dz}, {2000, K::fz}, {3000, K::ass}},
         {{2, "check.zone_no_limit"}}},
        {"two notes at one place",
         {{0, K::dss}, {1000}, {1000}, {2000, K::ass}},
         {{3, "check.not_increasing"}}},
        {"notes to merge", {{0, K::dss}, {1000}, {1150}, {2000, K::ass}}, {{3, "check.too_close"}}},
        {"inside the clear radius",
         {{0, K::dss}, {1000, K::wpm, std::nullopt, 300}, {1250}, {2000, K::ass}},
         {{3, "check.inside_clear"}}},
        {"too close and inside the clear radius",
         {{0, K::dss}, {1000, K::wpv}, {1150}, {2000, K::ass}},
         {{3, "check.too_close"}, {3, "check.inside_clear"}}},
        {"first waypoint near the start",
         {{500, K::dss}, {750, K::wpv}, {2000, K::ass}},
         {{2, "check.first_too_near"}}},
        {"first waypoint near the track start without a start",
         {{250, K::wpv}, {2000, K::wpm}},
         {{0, "check.no_dss"}, {1, "check.first_too_near"}}},
        {"radius out of range",
         {{0, K::dss}, {1000, K::wpm, std::nullopt, 0}, {2000, K::ass}},
         {{2, "check.clear_range"}}},
        {"a reset restarts the distances without a fault",
         {{0, K::dss}, {1000}, {2000, std::nullopt, std::nullopt, std::nullopt, true}, {3000, K::ass}},
         {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(found(roadbook(c.notes)), c.expected) << c.name;
}

TEST(RallyCheck, LinesNameTheNoteFirst) {
    // The dz has neither a speed nor an fz after it, so it gives two findings on top of the
    // missing start.
    const auto findings = check_roadbook(roadbook({{0}, {1000, RallyKind::dz}}));
    ASSERT_EQ(findings.size(), 3u);
    // A finding about the whole roadbook has idx -1 and shows "-" in place of a number. The dz has
    // idx 1, counted from 0, but its line says 2, the note number.
    EXPECT_EQ(finding_line(findings[0], QStringLiteral("en")),
              QStringLiteral("-: No DSS: the special stage has no start"));
    EXPECT_EQ(findings[0].idx, -1);
    EXPECT_EQ(finding_line(findings[1], QStringLiteral("it")),
              QStringLiteral("2: DZ senza limite di velocità"));
    EXPECT_EQ(findings[1].idx, 1);
}

// An empty track is no error for the checker: it reports just the missing start.
TEST(RallyCheck, NoNotesNoStage) {
    EXPECT_EQ(found(TrackDb{}), (Found{{0, "check.no_dss"}}));
}

} // namespace
} // namespace marvane
