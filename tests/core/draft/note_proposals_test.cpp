// Proposed notes from the track alone, on synthetic tracks drawn in metres.
#include "draft/note_proposals.h"
#include "draft/proposal_acceptance.h"
#include "support/osm_fixture.h"
#include "track/geodesy.h"

#include <QPointF>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace marvane {
namespace {

using test::track_through;

// A half circle of radius r from a, turning right (clockwise) when right, heading north at a.
std::vector<QPointF> u_turn(QPointF a, double r, bool right) {
    std::vector<QPointF> pts;
    // A left turn is the right turn mirrored in x about the line through a.
    const double side = right ? 1.0 : -1.0;
    const QPointF centre = a + QPointF(side * r, 0);
    // Nineteen points, 10 degrees apart, starting at a itself. With a = (0, 500), r = 10 and a
    // right turn the centre is (10, 500), and the arc runs from (0, 500) over (10, 510) to (20,
    // 500).
    for (int k = 0; k <= 18; ++k) {
        const double ang = std::numbers::pi - k * std::numbers::pi / 18.0; // from the west side round the top
        pts.push_back(centre + QPointF(side * std::cos(ang) * r, std::sin(ang) * r));
    }
    return pts;
}

// A proposal that should be found: its place along the track, the reason for it, and how far off
// the place may be, 30 m unless stated.
struct Expect {
    double km;
    Proposal::Reason reason;
    double tol_km = 0.03;
};

// Compares the lists pair by pair, so the order counts as well. The size check is fatal because
// the loop indexes got by the length of want.
void expect_proposals(const std::vector<Proposal>& got, const std::vector<Expect>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(got[i].km, want[i].km, want[i].tol_km);
        EXPECT_EQ(got[i].reason, want[i].reason);
    }
}

TEST(NoteProposals, SyntheticTracks) {
    using R = Proposal::Reason;
    const ProposalSettings set;
    struct Case {
        const char* name;
        TrackDb db;
        std::vector<Expect> want;
    };
    std::vector<QPointF> hairpin{{0, 0}, {0, 500}};
    for (const QPointF& p : u_turn({0, 500}, 10, true))
        hairpin.push_back(p);
    // The arc ends at (20, 500), so the way back runs parallel to the way out, 20 m to its east.
    hairpin.push_back({20, 0});
    // The hairpin is expected near 0.531 km, the end of its arc: 500 m plus π × 10 = 31.4 m. The
    // chicane has bends at about 500, 542, 582 and 625 m, and its wide tolerance of 70 m takes the
    // one note at any of them. The two gentle bends turn by the same 27 degrees or so; what
    // differs is the straight before them, 1500 m against 300 m, and only the long one makes the
    // bend worth a note.
    const Case cases[] = {
        {"right angle", track_through({{0, 0}, {0, 500}, {500, 500}}), {{0.5, R::turn}}},
        {"hairpin", track_through(hairpin, 2.0), {{0.531, R::hairpin}}},
        // A chicane: two opposite bends 40 m apart are one note.
        {"chicane",
         track_through({{0, 0}, {0, 500}, {30, 530}, {30, 570}, {0, 600}, {0, 1100}}),
         {{0.56, R::turn, 0.07}}},
        {"straight with noise", track_through({{0, 0}, {0, 2000}}, 2.0, 3.0), {}},
        {"gentle bend after a long straight",
         track_through({{0, 0}, {0, 1500}, {200, 1900}}),
         {{1.5, R::after_straight}}},
        {"gentle bend after a short straight", track_through({{0, 0}, {0, 300}, {200, 700}}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_proposals(propose_notes(c.db, set), c.want);
    }
}

TEST(NoteProposals, ATurnToTheRightIsPositive) {
    const std::vector<Proposal> right = propose_notes(track_through({{0, 0}, {0, 500}, {500, 500}}), {});
    // The same corner mirrored in x, so the sign is all that should change.
    const std::vector<Proposal> left = propose_notes(track_through({{0, 0}, {0, 500}, {-500, 500}}), {});
    ASSERT_EQ(right.size(), 1u);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_NEAR(right[0].turn, 90.0, 5.0);
    EXPECT_NEAR(left[0].turn, -90.0, 5.0);
}

TEST(NoteProposals, BothPassesOfACrossingAreProposed) {
    // North 1 km, east, south, then west across the first leg at (0, 500), then south.
    const TrackDb db = track_through({{0, 0}, {0, 1000}, {300, 1000}, {300, 500}, {-300, 500}, {-300, 0}});
    const std::vector<Proposal> got = propose_notes(db, {});
    std::vector<double> crossings;
    // The track also has right-angled corners, so the proposals are filtered by reason before they
    // are counted.
    for (const Proposal& p : got)
        if (p.reason == Proposal::Reason::crossing)
            crossings.push_back(p.km);
    // Fatal, since both entries are indexed below. The second pass comes after legs of 1000, 300
    // and 500 m and 300 m of the westward leg, which makes 2.1 km.
    ASSERT_EQ(crossings.size(), 2u);
    EXPECT_NEAR(crossings[0], 0.5, 0.03);                   // the first pass
    EXPECT_NEAR(crossings[1], 1.0 + 0.3 + 0.5 + 0.3, 0.03); // the second
}

TEST(NoteProposals, AnOutAndBackMeetsItselfOnlyWhereItTurns) {
    std::vector<QPointF> pts{{0, 0}, {0, 300}, {400, 300}, {400, 1200}};
    // A radius of 4 m puts the return leg at x = 408, only 8 m beside the way out. Running side by
    // side for 900 m must not be reported as one meeting after another.
    for (const QPointF& p : u_turn({400, 1200}, 4, true))
        pts.push_back(p);
    pts.insert(pts.end(), {{408, 300}, {408, 0}});
    const std::vector<Proposal> got = propose_notes(track_through(pts, 2.0), {});
    int hairpins = 0, crossings = 0;
    for (const Proposal& p : got) {
        hairpins += p.reason == Proposal::Reason::hairpin;
        crossings += p.reason == Proposal::Reason::crossing;
    }
    EXPECT_EQ(hairpins, 1);
    // Where the return leaves the way it came: at the corner (400, 300), on both passes.
    EXPECT_EQ(crossings, 2);
}

TEST(NoteProposals, ExistingNotesKeepTheirPlace) {
    TrackDb db = track_through({{0, 0}, {0, 500}, {500, 500}, {500, 1000}});
    const std::vector<Proposal> all = propose_notes(db, {});
    ASSERT_EQ(all.size(), 2u);
    db[static_cast<std::size_t>(all[0].idx) + 4].set_waypoint_nota(1); // 20 m past the first corner
    // The note lies about 20 m from the first corner, within the 150 m given, so that proposal is
    // dropped. The second corner is some 480 m further on and stays.
    const std::vector<Proposal> left = without_existing_notes(all, db, 150.0);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].idx, all[1].idx);
}

TEST(NoteProposals, AThresholdAboveTheTurnProposesNothing) {
    ProposalSettings set;
    set.min_turn_deg = 100.0;
    EXPECT_TRUE(propose_notes(track_through({{0, 0}, {0, 500}, {500, 500}}), set).empty());
    // An empty track is valid input and gives an empty list.
    EXPECT_TRUE(propose_notes(TrackDb{}, {}).empty());
}

TEST(ProposalLine, TurnsGiveTheirSideAndDegreesMeetingsNeitherJunctionsTheirRoad) {
    // Distances are cut to two decimals, 1.234 giving 1.23, and degrees are shown whole. The sign
    // of the turn becomes the side, so -150 reads as left and 150. The crossing and the junction
    // have a turn of 0 and show no degrees, and their fifth value, 180 or 1003, does not appear in
    // the line.
    const struct {
        Proposal p;
        const char* line;
    } cases[] = {
        {{0, 1.234, 87.4, Proposal::Reason::turn, 87.4, std::nullopt}, "km 1.23 · right turn 87°"},
        {{0, 2.0, -150.0, Proposal::Reason::hairpin, 150.0, std::nullopt}, "km 2.00 · left hairpin 150°"},
        {{0, 3.5, 0.0, Proposal::Reason::crossing, 180.0, std::nullopt}, "km 3.50 · the track meets itself"},
        {{0, 4.25, 0.0, Proposal::Reason::road_junction, 1003.0, RoadClass::main},
         "km 4.25 · junction: main road"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(proposal_line(c.p, QStringLiteral("en")), QString::fromUtf8(c.line));
}

} // namespace
} // namespace marvane
