// Junctions of roads with the track, and the bearings of the roads leaving it, on small extracts
// drawn in metres beside a track running north.
#include "osm/extract_reader.h"
#include "osm/junction_branches.h"
#include "osm/road_junctions.h"
#include "osm/road_proposals.h"
#include "support/osm_fixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace marvane {
namespace {

using test::OsmWay;

// North from 500 m south of the origin to 500 m north of it.
TrackDb north_track() {
    return test::track_through({{0, -500}, {0, 500}});
}

RoadIndex roads_of(const std::vector<OsmWay>& ways, const TrackDb& db) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("roads.osm"));
    EXPECT_TRUE(test::write_bytes(path, test::osm_xml(ways)));
    ExtractRead read = read_extract(path, db);
    EXPECT_TRUE(read.ok()) << read.detail.toStdString();
    return read.roads;
}

double angle_gap(double a, double b) {
    const double d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

// The road along the track, split where the other roads meet it, as OpenStreetMap keeps it.
const OsmWay kAlong{{{0, -520}, {0, 0}, {0, 520}}, QStringLiteral("primary")};

TEST(RoadJunctions, RoadsMeetingTheTrackGiveJunctionsWithTheirBearings) {
    struct Case {
        const char* name;
        std::vector<OsmWay> ways;
        // Per junction: metres along the track, and the bearings of the roads leaving there.
        std::vector<std::pair<double, std::vector<double>>> want;
    };
    const Case cases[] = {
        {"T junction", {kAlong, {{{0, 0}, {300, 0}}, QStringLiteral("track")}}, {{500, {90}}}},
        {"crossroads",
         {kAlong, {{{-300, 0}, {0, 0}, {300, 0}}, QStringLiteral("secondary")}},
         {{500, {270, 90}}}},
        // Its first 30 m go north-east; farther it turns east.
        {"bearing over 30 m", {kAlong, {{{0, 0}, {30, 30}, {300, 30}}}}, {{500, {45}}}},
        {"beside the track, never meeting it", {kAlong, {{{40, -400}, {40, 400}}}}, {}},
        {"meeting the track twice",
         {kAlong, {{{0, -300}, {200, -250}, {200, 250}, {0, 300}}, QStringLiteral("track")}},
         {{200, {76}}, {800, {104}}}},
        {"no highway tag", {kAlong, {{{0, 0}, {300, 0}}, QString()}}, {}},
    };
    const TrackDb db = north_track();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RoadJunctions roads(roads_of(c.ways, db), db);
        const auto& got = roads.junctions();
        ASSERT_EQ(got.size(), c.want.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].s, c.want[i].first, 6.0);
            ASSERT_EQ(got[i].branches.size(), c.want[i].second.size());
            for (double bearing : c.want[i].second) {
                const bool found =
                    std::any_of(got[i].branches.begin(), got[i].branches.end(),
                                [&](const RoadBranch& b) { return angle_gap(b.bearing, bearing) < 3.0; });
                EXPECT_TRUE(found) << "no branch at " << bearing;
            }
        }
        EXPECT_EQ(roads.followed_at(250), RoadClass::main);
    }
}

TEST(RoadJunctions, TheRoadTheTrackLeavesOnAndTheOneItTakes) {
    // The track comes up the primary road and turns east onto a track at the origin; the primary
    // road goes on north.
    const TrackDb db = test::track_through({{0, -500}, {0, 0}, {500, 0}});
    const RoadJunctions roads(roads_of({{{{0, -520}, {0, 0}, {0, 400}}, QStringLiteral("primary")},
                                        {{{0, 0}, {520, 0}}, QStringLiteral("track")}},
                                       db),
                              db);
    ASSERT_EQ(roads.junctions().size(), 1u);
    ASSERT_EQ(roads.junctions()[0].branches.size(), 1u);
    EXPECT_LT(angle_gap(roads.junctions()[0].branches[0].bearing, 0.0), 3.0);
    EXPECT_EQ(roads.followed_at(300), RoadClass::main);
    EXPECT_EQ(roads.followed_at(700), RoadClass::track);

    TrackDb drawn = db;
    set_placeholder_waypoint(drawn[100]);
    const DrawnJunctions done = draw_road_junctions(drawn, {100}, roads);
    EXPECT_EQ(done.branches, 1);
    const TrackPoint& note = drawn[100];
    EXPECT_EQ(road_type_code(note.road_type_in()), 2);
    EXPECT_EQ(road_type_code(note.road_type_out()), 3);
    EXPECT_EQ(road_type_code(drawn[101].road_type_in()), 3);
    // The road going on north is straight up from the IN on the diagram, in the primary's type.
    const JsonRefList branches = note.bivio()->branches();
    ASSERT_EQ(branches.size(), 1u);
    const Json& punta = (*branches[0])["punta"];
    EXPECT_NEAR(punta[0].get<double>(), 0.0, 2.0);
    EXPECT_LT(punta[1].get<double>(), -20.0);
    EXPECT_EQ((*branches[0])["rt"], 2);
}

TEST(RoadJunctions, BranchesAreDrawnOnceAndNeverOverHandWork) {
    const TrackDb track = north_track();
    const RoadJunctions roads(
        roads_of({kAlong, {{{-300, 0}, {0, 0}, {300, 0}}, QStringLiteral("track")}}, track), track);
    TrackDb db = track;
    for (int idx : {100, 150})
        set_placeholder_waypoint(db[static_cast<std::size_t>(idx)]);
    db[150].note().bivio = Bivio::of(make_ref(Json{{"pivot", {0, 0}}, {"punta", {10, 10}}}));
    const DrawnJunctions done = draw_road_junctions(db, {100, 150}, roads);
    EXPECT_EQ(done.branches, 2);
    EXPECT_EQ(done.kept, 1);
    EXPECT_EQ(db[150].bivio()->branches().size(), 1u);
    // West on the left of the diagram, east on the right, both dirt tracks.
    const JsonRefList branches = db[100].bivio()->branches();
    ASSERT_EQ(branches.size(), 2u);
    std::vector<double> xs;
    for (const JsonRef& b : branches) {
        xs.push_back((*b)["punta"][0].get<double>());
        EXPECT_EQ((*b)["rt"], 3);
    }
    std::sort(xs.begin(), xs.end());
    EXPECT_LT(xs[0], -20.0);
    EXPECT_GT(xs[1], 20.0);
    // Drawn again: the note now has its branches and keeps them.
    EXPECT_EQ(draw_road_junctions(db, {100}, roads).kept, 1);
    EXPECT_EQ(db[100].bivio()->branches().size(), 2u);
}

TEST(RoadProposals, AMinimumClassLeavesOutSmallerRoadsAndJunctionsReplaceTurnsNearThem) {
    const TrackDb db = test::track_through({{0, -500}, {0, 0}, {500, 0}});
    const RoadJunctions roads(roads_of({{{{0, -520}, {0, 0}, {0, 400}}, QStringLiteral("secondary")},
                                        {{{0, 0}, {520, 0}}, QStringLiteral("track")},
                                        {{{0, -250}, {-300, -250}}, QStringLiteral("path")}},
                                       db),
                              db);
    struct Case {
        RoadClass min;
        std::vector<double> km;
    };
    for (const Case& c : {Case{RoadClass::trail, {0.25, 0.5}}, Case{RoadClass::track, {0.5}},
                          Case{RoadClass::motorway, {}}}) {
        const auto got = road_proposals(roads, db, c.min, 150.0);
        ASSERT_EQ(got.size(), c.km.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].km, c.km[i], 0.01);
            EXPECT_EQ(got[i].reason, Proposal::Reason::road_junction);
        }
    }
    // The right turn at the origin is the junction of the secondary road: one proposal, the road's.
    ProposalSettings set;
    const auto draft = draft_proposals(db, set, &roads, RoadClass::track);
    ASSERT_EQ(draft.size(), 1u);
    EXPECT_EQ(draft[0].reason, Proposal::Reason::road_junction);
    EXPECT_EQ(draft[0].road, RoadClass::main);
    EXPECT_EQ(draft_proposals(db, set, nullptr, RoadClass::track)[0].reason, Proposal::Reason::turn);
}

} // namespace
} // namespace marvane
