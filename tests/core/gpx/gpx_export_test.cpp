/*
 * Turns small tracks built in memory into GPX with gpx_document or write_gpx_file and holds the
 * result against exact bytes, the importer and an outside schema validator. The input from
 * three_points and the bytes in kThreePoints belong together under the track name "giro", so a
 * change to one needs the same change in the other. Tests that need other waypoints alter their
 * own copy of that track. The file tests write into temporary folders.
 */
#include "gpx/gpx_export.h"
#include "gpx/gpx_import.h"
#include "gpx/gpx_track.h"
#include "support/test_paths.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace marvane {
namespace {

// The coordinates end in a decimal 5 at the seventh place, which a double cannot hold exactly. The
// stored value lies just above or below the half, so 45.1234565 goes up to 45.123457 while
// 7.0000015 goes down to 7.000001.
TrackDb three_points() {
    TrackDb db{TrackPoint::plain(0, 45.0, 9.1), TrackPoint::plain(1, 45.1234565, -0.5),
               TrackPoint::plain(2, -12.3456785, 7.0000015)};
    // The middle point stays without a nota, so two waypoints but three track points are expected.
    db[0].set_waypoint_nota(1);
    db[2].set_waypoint_nota(2);
    return db;
}

// The waypoints stand before the track because the GPX 1.1 schema fixes that order. A waypoint's
// point is written twice, once as wpt and once as trkpt.
const QByteArray kThreePoints =
    "<?xml version='1.0' encoding='utf-8'?>\n"
    "<gpx version=\"1.1\" creator=\"Tarnel\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
    "<wpt lat=\"45.000000\" lon=\"9.100000\"><name>1</name></wpt>"
    "<wpt lat=\"-12.345678\" lon=\"7.000001\"><name>2</name></wpt>"
    "<trk><name>giro</name><trkseg>"
    "<trkpt lat=\"45.000000\" lon=\"9.100000\" />"
    "<trkpt lat=\"45.123457\" lon=\"-0.500000\" />"
    "<trkpt lat=\"-12.345678\" lon=\"7.000001\" />"
    "</trkseg></trk></gpx>";

TEST(GpxExport, ExactText) {
    EXPECT_EQ(gpx_document(three_points(), QStringLiteral("giro")), kThreePoints);
}

TEST(GpxExport, SameTextInEveryLocale) {
    const QLocale before;
    // German writes a decimal comma, so a number formatted through the default locale would come
    // out as 45,000000.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QByteArray text = gpx_document(three_points(), QStringLiteral("giro"));
    // The default locale belongs to the whole process, so it is put back before the check and
    // later tests do not inherit it.
    QLocale::setDefault(before);
    EXPECT_EQ(text, kThreePoints);
}

// Expected texts from Python's "%.6f", an independent correctly rounded formatter.
TEST(GpxExport, CoordinatesHaveSixDecimalsRoundedToNearest) {
    // The edges are a carry through all the digits, 179.9999996 to 180.000000, and a small
    // negative value that keeps its sign as -0.000000.
    const std::pair<double, const char*> cases[] = {
        {9.1, "9.100000"},           {-0.5, "-0.500000"},         {45.1234565, "45.123457"},
        {-12.3456785, "-12.345678"}, {1.0000005, "1.000001"},     {0.0000004, "0.000000"},
        {-0.0000004, "-0.000000"},   {179.9999996, "180.000000"}, {0.0, "0.000000"},
        {-179.123, "-179.123000"},
    };
    for (const auto& [value, text] : cases) {
        const QByteArray doc = gpx_document({TrackPoint::plain(0, value, 0.0)}, QStringLiteral("t"));
        EXPECT_TRUE(doc.contains(QByteArray("<trkpt lat=\"") + text + "\" lon=\"0.000000\" />")) << value;
    }
}

TEST(GpxExport, WaypointsAreNamedByTheirNumbers) {
    TrackDb db = three_points();
    db[1].set_waypoint_nota(12);
    db[2].set_waypoint_nota("7"); // as a roadbook file may hold it
    const QByteArray doc = gpx_document(db, QStringLiteral("t"));
    EXPECT_TRUE(doc.contains("<wpt lat=\"45.123457\" lon=\"-0.500000\"><name>12</name></wpt>"));
    EXPECT_TRUE(doc.contains("<wpt lat=\"-12.345678\" lon=\"7.000001\"><name>7</name></wpt>"));
    // The nota 1 that three_points sets on the first point is still there, which makes three with
    // the 12 and the "7".
    EXPECT_EQ(doc.count("<wpt "), 3);
    TrackDb plain = three_points();
    // A null nota takes the waypoint away again, while the point stays in the track.
    plain[0].set_waypoint_nota(nullptr);
    plain[2].set_waypoint_nota(nullptr);
    EXPECT_FALSE(gpx_document(plain, QStringLiteral("t")).contains("<wpt"));
}

TEST(GpxExport, TrackNameIsEscapedUtf8) {
    const QByteArray doc = gpx_document(three_points(), QStringLiteral("A & B <c> \"d\" 'e' Città"));
    // Quotes need no escaping in element text and stay as they are. The letter à becomes the two
    // UTF-8 bytes C3 A0.
    EXPECT_TRUE(doc.contains("<trk><name>A &amp; B &lt;c&gt; \"d\" 'e' Citt\xC3\xA0</name><trkseg>"));
}

TEST(GpxExport, ReadsBackAsTheSameTrackWithOnlyItsEndsAsWaypoints) {
    TrackDb db;
    for (int i = 0; i < 50; ++i)
        db.push_back(TrackPoint::plain(i, 44.0 + i * 0.0013, 8.0 - i * 0.0007));
    for (int i : {0, 10, 20, 49})
        db[static_cast<size_t>(i)].set_waypoint_nota(i);
    const GpxImport back = read_gpx(gpx_document(db, QStringLiteral("t")));
    ASSERT_TRUE(back.ok());
    ASSERT_EQ(back.points.size(), db.size());
    for (size_t i = 0; i < db.size(); ++i) {
        // Half a unit of the sixth decimal, 5e-7, is the most that rounding can move a coordinate.
        EXPECT_NEAR(back.points[i].lat, db[i].lat_trackpoint, 5e-7);
        EXPECT_NEAR(back.points[i].lon, db[i].lon_trackpoint, 5e-7);
    }
    const TrackDb loaded = track_from_gpx(back.points);
    // The file does hold the waypoints at 10 and 20, but loading goes by the track points and
    // marks just the first and the last.
    EXPECT_EQ(waypoint_indices(loaded), (std::vector<int>{0, 49}));
}

TEST(GpxExport, WritesAtomicallyReplacingAnExistingFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.gpx"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The old content is longer than the new document, so bytes left over from it would show in
    // the comparison below.
    old.write(QByteArray(5000, 'x'));
    old.close();
    EXPECT_EQ(write_gpx_file(path, three_points(), QStringLiteral("giro")), std::nullopt);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), kThreePoints);
    // Nothing but the target may remain, so a temporary file left in the folder fails here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("out.gpx")});
}

TEST(GpxExport, ReportsAFileThatCannotBeWritten) {
    QTemporaryDir dir;
    // A path below a plain file cannot be opened by any user, whereas a test built on permissions
    // would pass differently for root.
    const QString not_a_folder = dir.filePath(QStringLiteral("plain"));
    QFile file(not_a_folder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const auto failure =
        write_gpx_file(not_a_folder + QStringLiteral("/out.gpx"), three_points(), QStringLiteral("t"));
    ASSERT_TRUE(failure.has_value());
    EXPECT_FALSE(failure->isEmpty());
}

// What we write is GPX 1.1 by its own schema (xmllint from libxml2).
TEST(GpxExport, ValidatesAgainstTheGpxSchema) {
    MARVANE_REQUIRE_TESTDATA();
    TrackDb mixed = three_points();
    mixed[1].set_waypoint_nota(12);
    mixed[2].set_waypoint_nota("7");
    TrackDb long_track;
    // The last point is -89.9 + 1999 * 0.05 = 10.05 and -179.9 + 1999 * 0.1 = 20.0, so the whole
    // track stays inside the ranges the schema allows.
    for (int i = 0; i < 2000; ++i)
        long_track.push_back(TrackPoint::plain(i, -89.9 + i * 0.05, -179.9 + i * 0.1));
    long_track.front().set_waypoint_nota(1);
    long_track.back().set_waypoint_nota(2);
    const std::pair<TrackDb, QString> docs[] = {
        {three_points(), QStringLiteral("giro")},
        {mixed, QStringLiteral("A & B <c> \"d\" 'e' Città 🚴")},
        {{TrackPoint::plain(0, 0.0, 0.0)}, QStringLiteral("traccia")},
        {{}, QStringLiteral("traccia")},
        {long_track, QStringLiteral("lungo")},
    };
    QTemporaryDir dir;
    QStringList files;
    for (const auto& [db, name] : docs) {
        // The list's size before the append numbers the file, giving doc0.gpx to doc4.gpx.
        files << dir.filePath(QStringLiteral("doc%1.gpx").arg(files.size()));
        ASSERT_EQ(write_gpx_file(files.back(), db, name), std::nullopt);
    }
    QProcess xmllint;
    // One run checks all the files, and --nonet keeps it from fetching anything over the network.
    xmllint.start(QStringLiteral("xmllint"),
                  QStringList{QStringLiteral("--noout"), QStringLiteral("--nonet"),
                              QStringLiteral("--schema"),
                              test::testdata_dir() + QStringLiteral("/schemas/gpx.xsd")} +
                      files);
    ASSERT_TRUE(xmllint.waitForStarted()) << "xmllint (libxml2-utils) is needed: scripts/setup installs it";
    ASSERT_TRUE(xmllint.waitForFinished(60000));
    // The exit code means something only after a normal exit, so a crash is told apart first.
    EXPECT_EQ(xmllint.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();
}

} // namespace
} // namespace marvane
