// `marvane propose`: a first draft of the roadbook from a GPX track, written as a roadbook file.
#include "roadbook/roadbook_file.h"
#include "support/command_run.h"
#include "support/osm_fixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <numbers>

namespace marvane {
namespace {

using Outcome = test::CommandOutcome;

using test::run;

// North, then east at a right angle: about 1 km, one corner halfway.
QString write_gpx(const QTemporaryDir& dir) {
    // Both legs have 100 steps of about 5 m: 0.000045 degrees of latitude, and 0.0000636 degrees
    // of longitude, which is wider because meridians are closer together at 45 degrees north. The
    // second loop starts at 1 so that the corner, point 100, is not written twice. Seven decimals
    // keep the positions to about a centimetre.
    QString pts;
    for (int i = 0; i <= 100; ++i)
        pts += QStringLiteral("<trkpt lat=\"%1\" lon=\"9.0\"/>").arg(45.0 + i * 0.000045, 0, 'f', 7);
    for (int i = 1; i <= 100; ++i)
        pts += QStringLiteral("<trkpt lat=\"45.0045\" lon=\"%1\"/>").arg(9.0 + i * 0.0000636, 0, 'f', 7);
    const QString path = dir.filePath(QStringLiteral("giro.gpx"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral(
                "<?xml version=\"1.0\"?><gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
                "<trk><trkseg>%1</trkseg></trk></gpx>")
                .arg(pts)
                .toUtf8());
    // The file is flushed and closed as f goes out of scope here, before the caller passes the
    // path to a command.
    return path;
}

TEST(ProposeCommand, WritesTheDraftOfAGpxTrack) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("bozza.json"));
    const Outcome o = run({QStringLiteral("propose"), write_gpx(dir), out});
    ASSERT_EQ(o.status, 0) << o.err.toStdString();
    // The proposals are listed on standard output, with the corner first, half a kilometre from
    // the start.
    EXPECT_TRUE(o.out.startsWith(QStringLiteral("km 0.50 · right turn 90°"))) << o.out.toStdString();
    const RoadbookRead read = read_roadbook_file(out, {});
    ASSERT_EQ(read.outcome, RoadbookRead::Outcome::opened);
    EXPECT_EQ(count_opened_notes(read.content.track), 3); // start, the corner, finish
    // The GPX carries no name, and the title equals the file name without its extension.
    EXPECT_EQ(read.content.title, QStringLiteral("giro"));
}

TEST(ProposeCommand, OptionsAndRefusals) {
    QTemporaryDir dir;
    const QString gpx = write_gpx(dir);
    const QString out = dir.filePath(QStringLiteral("x.json"));
    // A threshold above the corner proposes nothing: only the ends are notes.
    ASSERT_EQ(run({QStringLiteral("propose"), gpx, out, QStringLiteral("--min-turn"), QStringLiteral("120")})
                  .status,
              0);
    // The corner turns 90 degrees, under the 120 asked for, so the start and the finish are the
    // two notes left.
    EXPECT_EQ(count_opened_notes(read_roadbook_file(out, {}).content.track), 2);
    // Errors in the arguments give status 2: no output path, a spacing that is not a number, --osm
    // without its file. An input file that does not exist gives 1.
    EXPECT_EQ(run({QStringLiteral("propose"), gpx}).status, 2);
    EXPECT_EQ(
        run({QStringLiteral("propose"), gpx, out, QStringLiteral("--spacing"), QStringLiteral("x")}).status,
        2);
    EXPECT_EQ(run({QStringLiteral("propose"), gpx, out, QStringLiteral("--osm")}).status, 2);
    EXPECT_EQ(run({QStringLiteral("propose"), dir.filePath(QStringLiteral("none.gpx")), out}).status, 1);
}

TEST(ProposeCommand, WithAnExtractProposesTheRoadJunctionsAndDrawsThem) {
    QTemporaryDir dir;
    // The track's corner, in metres from its start: the primary road goes on north, the track turns
    // east on a dirt track, a path crosses halfway up.
    const double corner = 0.0045 * 1000.0 * 6371.0 * std::numbers::pi / 180.0;
    const QString osm = dir.filePath(QStringLiteral("roads.osm"));
    // The primary road and the dirt track both contain the point (0, corner), about 500 m up, so
    // they meet exactly where the track turns. The path crosses the first leg at 250 m. The
    // rectangle given last is wide enough to hold the roads and the whole track.
    ASSERT_TRUE(
        test::write_bytes(osm, test::osm_xml({{{{0, -20}, {0, corner}, {0, 900}}, QStringLiteral("primary")},
                                              {{{0, corner}, {520, corner}}, QStringLiteral("track")},
                                              {{{-300, 250}, {300, 250}}, QStringLiteral("path")}},
                                             std::pair(QPointF(-1000, -1000), QPointF(2000, 2000)))));
    const QString out = dir.filePath(QStringLiteral("bozza.json"));
    const Outcome o = run({QStringLiteral("propose"), write_gpx(dir), out, QStringLiteral("--osm"), osm});
    ASSERT_EQ(o.status, 0) << o.err.toStdString();
    // The whole output is compared, so nothing else may be proposed, and the lines must follow the
    // track: the path at 250 m, then the corner.
    EXPECT_EQ(o.out, QStringLiteral("km 0.25 · junction: trail\nkm 0.50 · junction: main road\n"));
    const RoadbookRead read = read_roadbook_file(out, {});
    ASSERT_EQ(read.outcome, RoadbookRead::Outcome::opened);
    // The first leg of the GPX has points 0 to 100, so the corner is record 100.
    const TrackPoint& at_corner = read.content.track[100];
    ASSERT_TRUE(is_waypoint(at_corner));
    // The track arrives on the primary road, code 2, and leaves on the dirt track, code 3.
    EXPECT_EQ(road_type_code(at_corner.road_type_in()), 2);
    EXPECT_EQ(road_type_code(at_corner.road_type_out()), 3);
    ASSERT_TRUE(at_corner.bivio());
    // Of the three arms at the corner the track uses two, which leaves the primary road going
    // north as the one branch.
    EXPECT_EQ(at_corner.bivio()->branches().size(), 1u);

    // Not OpenStreetMap data: said so, nothing written.
    const QString other = dir.filePath(QStringLiteral("other.json"));
    // The roadbook written by the first run stands in for an extract: a file that exists and can
    // be read but holds the wrong kind of data.
    const Outcome bad = run({QStringLiteral("propose"), write_gpx(dir), other, QStringLiteral("--osm"), out});
    EXPECT_EQ(bad.status, 1);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("is not an OpenStreetMap extract"))) << bad.err.toStdString();
    EXPECT_FALSE(QFile::exists(other));
}

} // namespace
} // namespace marvane
