/*
 * Checks the form in which a track is handed to the page: the coordinates as base64 of raw
 * doubles, the waypoints as a JSON list of positions. page_track builds this form from a TrackDb
 * and read_page_track turns it back or refuses it, so the tests go from exact bytes through round
 * trips to malformed input. The last test checks which changes to a track make two forms differ.
 */
#include "map/page_track.h"
#include "map/track_json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace marvane {
namespace {

TEST(PageTrack, CoordinatesAreLittleEndianFloat64LonThenLat) {
    TrackDb db{TrackPoint::plain(0, 1.0, -2.0)};
    const PageTrack t = page_track(db);
    const QByteArray raw = QByteArray::fromBase64(t.coordinates_base64());
    ASSERT_EQ(raw.size(), 16);
    // -2.0 is 0xC000000000000000 and 1.0 is 0x3FF0000000000000, lowest byte first.
    EXPECT_EQ(raw.toHex(), QByteArray("00000000000000c0000000000000f03f"));
    EXPECT_EQ(t.waypoints_json, QByteArray("[]"));
}

TEST(PageTrack, ReadsBackEveryCoordinateBitForBitAndTheWaypointFlags) {
    TrackDb db;
    const double values[] = {45.123456789012345, -0.0, 1e-300, 179.99999999999997, -89.5};
    // Latitudes run forward through the values and longitudes backward, so each value is tried on
    // both axes: point 1 gets -0.0 and 179.99999999999997.
    for (int i = 0; i < 5; ++i)
        db.push_back(TrackPoint::plain(i, values[i], values[4 - i]));
    db[1].set_waypoint_nota(0); // a placeholder: not shown as a waypoint
    db[2].set_waypoint_nota(1);
    db[4].set_waypoint_nota("3"); // kept as read from a file
    const PageTrack t = page_track(db);
    EXPECT_EQ(t.waypoints_json, QByteArray("[2,4]"));
    const auto back = read_page_track(t.coordinates_base64(), t.waypoints_json);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), db.size());
    for (std::size_t i = 0; i < db.size(); ++i) {
        // -0.0 == 0.0 holds, so only the sign bit shows a lost minus.
        EXPECT_EQ(std::signbit((*back)[i].lat), std::signbit(db[i].lat_trackpoint)) << i;
        EXPECT_EQ((*back)[i].lat, db[i].lat_trackpoint) << i;
        EXPECT_EQ((*back)[i].lon, db[i].lon_trackpoint) << i;
        EXPECT_EQ((*back)[i].flag, page_waypoint_flag(db[i])) << i;
    }
}

TEST(PageTrack, NotANumberTravelsAsItIs) {
    TrackDb db{TrackPoint::plain(0, std::numeric_limits<double>::quiet_NaN(), 9.0)};
    const auto back = read_page_track(page_track(db).coordinates_base64(), "[]");
    ASSERT_TRUE(back);
    // NaN equals nothing, itself included, so EXPECT_EQ could not test it.
    EXPECT_TRUE(std::isnan((*back)[0].lat));
}

TEST(PageTrack, MalformedFormsAreRefused) {
    // One valid point, so the waypoint rows below fail through their list alone; 0 is the only
    // position in range. The half point is 8 bytes where 16 are needed.
    const QByteArray one = page_track(TrackDb{TrackPoint::plain(0, 1.0, 2.0)}).coordinates_base64();
    struct Case {
        const char* what;
        QByteArray coordinates;
        QByteArray waypoints;
    };
    const Case cases[] = {
        {"not base64", "@@@@", "[]"},          {"half a point", QByteArray(8, 'A').toBase64(), "[]"},
        {"waypoints not an array", one, "{}"}, {"waypoint past the end", one, "[1]"},
        {"negative waypoint", one, "[-1]"},    {"fractional waypoint", one, "[0.5]"},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(read_page_track(c.coordinates, c.waypoints)) << c.what;
    EXPECT_TRUE(read_page_track(one, "[0]"));
}

TEST(PageTrack, EqualExactlyWhenThePageWouldShowTheSame) {
    const TrackDb a{TrackPoint::plain(0, 45.0, 9.0), TrackPoint::plain(1, 45.1, 9.1)};
    struct Case {
        const char* what;
        std::function<void(TrackDb&)> change;
        bool same;
    };
    // Note text and waypoint number 0 are not part of the form, so they leave it equal.
    // nextafter() gives the double just below 45.1, a change that a rounded comparison would miss.
    const Case cases[] = {
        {"nothing", [](TrackDb&) {}, true},
        {"a note text", [](TrackDb& b) { b[1].note().testo = QStringLiteral("bivio"); }, true},
        {"waypoint number 0", [](TrackDb& b) { b[1].set_waypoint_nota(0); }, true},
        {"one unit in the last place", [](TrackDb& b) { b[1].lat_trackpoint = std::nextafter(45.1, 0.0); },
         false},
        {"lat and lon swapped", [](TrackDb& b) { std::swap(b[0].lat_trackpoint, b[0].lon_trackpoint); },
         false},
        {"a waypoint", [](TrackDb& b) { b[0].set_waypoint_nota(1); }, false},
        {"a point fewer", [](TrackDb& b) { b.pop_back(); }, false},
    };
    for (const Case& c : cases) {
        TrackDb b = a;
        c.change(b);
        EXPECT_EQ(page_track(a) == page_track(b), c.same) << c.what;
        // What the window keeps of the track shown tells the same tracks apart.
        EXPECT_EQ(print_of(page_track(a)) == print_of(page_track(b)), c.same) << c.what;
    }
}

} // namespace
} // namespace marvane
