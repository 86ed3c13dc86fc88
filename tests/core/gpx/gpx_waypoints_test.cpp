/*
 * Covers the way from GPX text to roadbook notes in two halves that meet at GpxWaypoint. The
 * placement tests hand waypoints to notes_from_gpx_waypoints, which changes the track in place and
 * returns how many fell on existing points, were inserted or were skipped. The reading tests parse
 * GPX text with read_gpx_waypoints, both directly and from the waypoints_source that read_gpx
 * returns, and expect the same waypoints either way.
 */
#include "gpx/gpx_import.h"
#include "gpx/gpx_track.h"
#include "gpx/gpx_waypoints.h"

#include <gtest/gtest.h>

namespace marvane {
namespace {

// Five points going north along 9°E, 0.002° (about 222 m) apart; notes at both ends.
TrackDb north_track() {
    // The start and end become notes in track_from_gpx, so a track with nothing added counts two
    // waypoints.
    std::vector<GpxPoint> points;
    for (int i = 0; i < 5; ++i)
        points.push_back({45.0 + 0.002 * i, 9.0});
    return track_from_gpx(points);
}

// A waypoint close to a track point turns that point into a note; one farther off, but near a
// segment, gets a new point there; one too far from both is dropped. The cases show 24 m reusing a
// point, about 197 m still inserting and 315 m skipping.
TEST(GpxWaypoints, EachWaypointBecomesANoteNearItsPlaceOrIsSkipped) {
    // With the joining blank, 40 + 1 + 9 makes the 50 characters allowed, so only nine of the
    // forty d's are left.
    const QString long_name = QString(40, QLatin1Char('n'));
    const QString long_desc = QString(40, QLatin1Char('d'));
    const struct {
        const char* what;
        GpxWaypoint wpt;
        int on_points, inserted, skipped;
        int points_after;
        int note_at; // -1: no new note
        QString text;
    } cases[] = {
        {"24 m east of point 1: its note", {45.002, 9.0003, "Bivio", ""}, 1, 0, 0, 5, 1, "Bivio"},
        {"79 m east of a segment: a point inserted there",
         {45.003, 9.001, "CP1", "controllo"},
         0,
         1,
         0,
         6,
         2,
         "CP1 controllo"},
        {"just under 200 m from the segment", {45.005, 9.0025, "", "guado"}, 0, 1, 0, 6, 3, "guado"},
        {"315 m from the track: skipped", {45.004, 9.004, "Lontano", ""}, 0, 0, 1, 5, -1, ""},
        {"beyond the end of the track: skipped", {45.02, 9.0, "Oltre", ""}, 0, 0, 1, 5, -1, ""},
        {"on the start, which is a note already",
         {45.0, 9.0, "Partenza", "asfalto"},
         1,
         0,
         0,
         5,
         0,
         "Partenza asfalto"},
        {"line breaks and blanks in the texts",
         {45.004, 9.0, " Curva\n stretta ", "a destra\r\nsterrato"},
         1,
         0,
         0,
         5,
         2,
         "Curva stretta a destra sterrato"},
        {"a long text is held to 50 characters",
         {45.004, 9.0, long_name, long_desc},
         1,
         0,
         0,
         5,
         2,
         long_name + " " + QString(9, QLatin1Char('d'))},
    };
    // Each case starts from a fresh track, because placing a waypoint changes the one it is given.
    for (const auto& c : cases) {
        TrackDb db = north_track();
        const WaypointPlacement placed = notes_from_gpx_waypoints(db, {c.wpt});
        EXPECT_EQ(placed.on_points, c.on_points) << c.what;
        EXPECT_EQ(placed.inserted, c.inserted) << c.what;
        EXPECT_EQ(placed.skipped, c.skipped) << c.what;
        ASSERT_EQ(static_cast<int>(db.size()), c.points_after) << c.what;
        // An insertion shifts the records after it, and each indice must still equal its position
        // in the list.
        for (int i = 0; i < static_cast<int>(db.size()); ++i)
            EXPECT_EQ(db[i].indice, i) << c.what;
        // A skipped waypoint must leave the two end notes as the only ones.
        if (c.note_at < 0) {
            EXPECT_EQ(count_waypoints(db), 2) << c.what;
            continue;
        }
        EXPECT_TRUE(is_waypoint(db[c.note_at])) << c.what;
        EXPECT_EQ(db[c.note_at].testo().value_or(QString()), c.text) << c.what;
    }
}

TEST(GpxWaypoints, InsertedPointLiesOnTheSegmentAndNotesAreRenumbered) {
    TrackDb db = north_track();
    // A falls halfway between points 1 and 2, so it is inserted at position 2. B is about 19 m
    // from the point at 45.006, which was at position 3 and is at 4 after the insertion. The last
    // one is kilometres away.
    const WaypointPlacement placed = notes_from_gpx_waypoints(
        db, {{45.003, 9.001, "A", ""}, {45.0061, 9.0002, "B", ""}, {45.1, 9.1, "far", ""}});
    EXPECT_EQ(placed.inserted, 1);
    EXPECT_EQ(placed.on_points, 1);
    EXPECT_EQ(placed.skipped, 1);
    ASSERT_EQ(db.size(), 6u);
    EXPECT_NEAR(db[2].lat_trackpoint, 45.003, 1e-6);
    EXPECT_NEAR(db[2].lon_trackpoint, 9.0, 1e-9) << "the foot of the perpendicular, on the track";
    EXPECT_EQ(db[4].testo(), QStringLiteral("B"));
    // Zero stands for a record without a note. The numbers follow the order along the track: start
    // 1, A 2, B 3, and the end moves from 2 to 4.
    const std::vector<int> numbers = {1, 0, 2, 0, 3, 4};
    for (size_t i = 0; i < db.size(); ++i)
        EXPECT_EQ(note_number(db[i]).value_or(0), numbers[i]) << i;
}

TEST(GpxWaypoints, ReaderTakesTheRootsWptWithValidPositions) {
    // Three of the five wpt elements must be dropped: a latitude that is no number, one beyond 90
    // degrees, and one in a foreign namespace whose position would be valid. Due comes after the
    // track and is still read.
    const QByteArray gpx = R"(<?xml version="1.0"?>
<gpx xmlns="http://www.topografix.com/GPX/1/1" version="1.1">
  <wpt lat="45.1" lon="9.2"><name>Uno</name><desc>primo</desc><sym>Flag</sym></wpt>
  <wpt lat="north" lon="9.2"><name>bad</name></wpt>
  <wpt lat="95" lon="9.2"><name>off the globe</name></wpt>
  <trk><trkseg><trkpt lat="45" lon="9"/></trkseg></trk>
  <wpt lat="45.3" lon="9.4"><name>Due</name></wpt>
  <x:wpt xmlns:x="urn:other" lat="1" lon="1"/>
</gpx>)";
    const std::vector<GpxWaypoint> w = read_gpx_waypoints(gpx);
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0].name, QStringLiteral("Uno"));
    EXPECT_EQ(w[0].desc, QStringLiteral("primo"));
    EXPECT_DOUBLE_EQ(w[0].lat, 45.1);
    EXPECT_DOUBLE_EQ(w[1].lon, 9.4);
    // Text that breaks off inside a tag gives an empty list.
    EXPECT_TRUE(read_gpx_waypoints("<gpx><wpt lat=").empty());
}

// The program reads a loaded file's waypoints from the part of it the GPX reader keeps for them: the
// very waypoints of the whole file, in every namespace arrangement, for both of its readers.
TEST(GpxWaypoints, ThePartKeptForWaypointsGivesTheFilesOwn) {
    // These elements have no prefix and so take the default namespace of the document around them.
    // The case with prefixes has to spell out its own track.
    const char* trk =
        "<trk><trkseg><trkpt lat=\"45\" lon=\"9\"/><trkpt lat=\"45.1\" lon=\"9\"/></trkseg></trk>";
    // The names are written out by hand, in document order, with an empty string for a waypoint
    // that has no name but still counts. In the last case the byte e0 is à in Latin-1 and would
    // not be valid UTF-8 before the tag that follows it.
    const struct {
        const char* what;
        QByteArray doc;
        std::vector<const char*> names;
    } cases[] = {
        {"none", QByteArray("<gpx xmlns=\"urn:g\">") + trk + "</gpx>", {}},
        {"before and after the track, one empty, texts with references and CDATA",
         QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- c --><gpx xmlns=\"urn:g\">"
                    "<wpt lat=\"45\" lon=\"9\"><name>A &amp; B</name><desc><![CDATA[<x>]]></desc></wpt>") +
             trk +
             "<wpt lat=\"45.1\" lon=\"9\"/><wpt lat=\"45.2\" lon=\"9\"><name>C&#233;</name></wpt></gpx>",
         {"A & B", "", "C\u00e9"}},
        {"prefixes declared on the root and on the waypoint itself",
         QByteArray("<g:gpx xmlns:g=\"urn:g\"><g:wpt lat=\"1\" lon=\"2\"><g:name>P</g:name></g:wpt>"
                    "<h:wpt xmlns:h=\"urn:g\" lat=\"3\" lon=\"4\"><h:name>Q</h:name></h:wpt>"
                    "<g:trk><g:trkseg><g:trkpt lat=\"1\" lon=\"1\"/></g:trkseg></g:trk></g:gpx>"),
         {"P", "Q"}},
        {"one inside the track and one of another namespace are not the root's",
         QByteArray("<gpx xmlns=\"urn:g\"><trk><wpt lat=\"1\" lon=\"1\"><name>in</name></wpt>"
                    "<trkseg><trkpt lat=\"1\" lon=\"1\"/></trkseg></trk>"
                    "<wpt xmlns=\"urn:other\" lat=\"1\" lon=\"1\"><name>other</name></wpt>"
                    "<wpt lat=\"5\" lon=\"6\"><name>root</name><extensions><wpt/></extensions></wpt></gpx>"),
         {"root"}},
        {"a file only the full reader takes (Latin-1)",
         QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><gpx><wpt lat=\"1\" lon=\"1\">"
                    "<name>Citt\xe0</name></wpt>") +
             trk + "</gpx>",
         {"Citt\u00e0"}},
    };
    for (const auto& c : cases) {
        const GpxImport gpx = read_gpx(c.doc);
        ASSERT_TRUE(gpx.ok()) << c.what;
        const std::vector<GpxWaypoint> kept = read_gpx_waypoints(gpx.waypoints_source);
        // Reading the whole document gives the reference for descriptions and positions. Both
        // readings parse the same digits, so the coordinates are compared exactly.
        const std::vector<GpxWaypoint> whole = read_gpx_waypoints(c.doc);
        ASSERT_EQ(kept.size(), c.names.size()) << c.what;
        ASSERT_EQ(whole.size(), c.names.size()) << c.what;
        for (size_t i = 0; i < kept.size(); ++i) {
            EXPECT_EQ(kept[i].name, QString::fromUtf8(c.names[i])) << c.what;
            EXPECT_EQ(kept[i].desc, whole[i].desc) << c.what;
            EXPECT_EQ(kept[i].lat, whole[i].lat) << c.what;
            EXPECT_EQ(kept[i].lon, whole[i].lon) << c.what;
        }
    }
}

// A long track is not kept for its waypoints: they are read without going through it again.
TEST(GpxWaypoints, ThePartKeptForWaypointsLeavesTheTrackOut) {
    QByteArray doc("<gpx xmlns=\"urn:g\"><wpt lat=\"1\" lon=\"1\"><name>W</name></wpt><trk><trkseg>");
    for (int i = 0; i < 1000; ++i)
        doc += "<trkpt lat=\"45\" lon=\"9\"><ele>1</ele></trkpt>";
    doc += "</trkseg></trk></gpx>";
    const GpxImport gpx = read_gpx(doc);
    // All the points must have been read, so that the missing trkpt below means the track was left
    // out and not that reading failed early.
    ASSERT_EQ(gpx.points.size(), 1000u);
    EXPECT_FALSE(gpx.waypoints_source.contains("trkpt"));
    EXPECT_EQ(read_gpx_waypoints(gpx.waypoints_source).size(), 1u);
}

} // namespace
} // namespace marvane
