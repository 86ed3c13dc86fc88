// Reading OpenStreetMap extracts near a track (XML and PBF), their errors, and the cache of the
// roads read.
#include "osm/extract_reader.h"
#include "osm/road_cache.h"
#include "support/osm_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace marvane {
namespace {

using test::OsmWay;

class ExtractReader : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(test::write_bytes(path, bytes));
        return path;
    }
    // A road across the track, one along it, one 5 km away, a building on the track, and a road
    // leaving the track that goes on far from it.
    QString roads_osm() {
        return write(
            QStringLiteral("roads.osm"),
            test::osm_xml({{{{-300, 0}, {0, 0}, {300, 0}}, QStringLiteral("track")},
                           {{{0, -600}, {0, 600}}, QStringLiteral("primary")},
                           {{{5000, -600}, {5000, 600}}, QStringLiteral("primary")},
                           {{{-10, 100}, {10, 100}, {10, 120}}, QString()},
                           {{{0, -300}, {300, -300}, {1500, -300}, {1500, 800}}, QStringLiteral("path")}},
                          std::pair(QPointF(-6000, -6000), QPointF(6000, 6000))));
    }

    QTemporaryDir dir;
    const TrackDb track = test::track_through({{0, -500}, {0, 500}});
};

TEST_F(ExtractReader, KeepsTheHighwaysNearTheTrackFromXmlAndPbfAlike) {
    const QString xml = roads_osm();
    const QString pbf = dir.filePath(QStringLiteral("roads.osm.pbf"));
    test::convert_to_pbf(xml, pbf);
    std::vector<double> seen;
    ReadControl control;
    control.progress = [&](double share) { seen.push_back(share); };
    const ExtractRead from_xml = read_extract(xml, track, control);
    ASSERT_TRUE(from_xml.ok()) << from_xml.detail.toStdString();
    ASSERT_EQ(from_xml.roads.ways.size(), 3u);
    EXPECT_EQ(from_xml.roads.ways[0].cls, RoadClass::track);
    EXPECT_EQ(from_xml.roads.ways[1].cls, RoadClass::main);
    // Of the road going far, the segment leaving the track only.
    EXPECT_EQ(from_xml.roads.ways[2].cls, RoadClass::trail);
    EXPECT_EQ(from_xml.roads.ways[2].count, 2u);
    EXPECT_EQ(from_xml.roads.lat.size(), 7u);
    EXPECT_DOUBLE_EQ(from_xml.roads.covered, 1.0);
    ASSERT_FALSE(seen.empty());
    EXPECT_DOUBLE_EQ(seen.back(), 1.0);

    const ExtractRead from_pbf = read_extract(pbf, track);
    ASSERT_TRUE(from_pbf.ok()) << from_pbf.detail.toStdString();
    EXPECT_EQ(from_pbf.roads.to_bytes(), from_xml.roads.to_bytes());
}

TEST_F(ExtractReader, SaysWhatIsWrongWithAFile) {
    struct Case {
        const char* name;
        QByteArray bytes;
        ExtractRead::Failure failure;
    };
    const Case cases[] = {
        {"notes.osm", "km 12.3 svolta a destra\n", ExtractRead::Failure::not_osm},
        {"cut.osm",
         "<?xml version='1.0'?>\n<osm version=\"0.6\"><node id=\"1\" lat=", ExtractRead::Failure::not_osm},
        {"fake.osm.pbf", QByteArray("\0\0\0\x0e\x0a\x09OSMHeader\x18\x05garbage", 25),
         ExtractRead::Failure::not_osm},
        // Roads 50 km from the track, no bounds: the box of the nodes leaves the track out.
        {"elsewhere.osm", test::osm_xml({{{{50000, 0}, {50300, 0}}}}), ExtractRead::Failure::not_covering},
        // Bounds that leave the track out, whatever the nodes.
        {"bounded.osm",
         test::osm_xml({{{{0, 0}, {300, 0}}}}, std::pair(QPointF(1000, 1000), QPointF(2000, 2000))),
         ExtractRead::Failure::not_covering},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read_extract(write(QString::fromLatin1(c.name), c.bytes), track).failure, c.failure);
    }
    const ExtractRead missing = read_extract(dir.filePath(QStringLiteral("none.osm.pbf")), track);
    EXPECT_EQ(missing.failure, ExtractRead::Failure::unreadable);
    EXPECT_FALSE(missing.detail.isEmpty());
}

TEST_F(ExtractReader, APartlyCoveringExtractSaysHowMuch) {
    // Bounds over the southern half of the track only.
    const QString path =
        write(QStringLiteral("half.osm"), test::osm_xml({{{{-300, -200}, {300, -200}}}},
                                                        std::pair(QPointF(-1000, -1000), QPointF(1000, 0))));
    const ExtractRead read = read_extract(path, track);
    ASSERT_TRUE(read.ok());
    EXPECT_NEAR(read.roads.covered, 0.5, 0.02);
}

TEST_F(ExtractReader, ACancelledReadStops) {
    ReadControl control;
    control.cancelled = [] { return true; };
    EXPECT_EQ(read_extract(roads_osm(), track, control).failure, ExtractRead::Failure::cancelled);
}

TEST_F(ExtractReader, TheSecondLoadComesFromTheCacheUntilTheExtractOrTheTrackChange) {
    const QString xml = roads_osm();
    const QString cache = dir.filePath(QStringLiteral("cache"));
    const RoadLoad first = load_roads(xml, track, cache);
    ASSERT_TRUE(first.read.ok());
    EXPECT_FALSE(first.from_cache);
    const RoadLoad second = load_roads(xml, track, cache);
    EXPECT_TRUE(second.from_cache);
    EXPECT_EQ(second.read.roads.to_bytes(), first.read.roads.to_bytes());

    TrackDb moved = track;
    moved[10].lat_trackpoint += 1e-5;
    EXPECT_FALSE(load_roads(xml, moved, cache).from_cache);

    // A cache file cut short is read past: the extract is read again.
    const QString kept = road_cache_file(cache, xml, track);
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.resize(file.size() - 3));
    file.close();
    const RoadLoad again = load_roads(xml, track, cache);
    EXPECT_FALSE(again.from_cache);
    EXPECT_EQ(again.read.roads.to_bytes(), first.read.roads.to_bytes());
    EXPECT_FALSE(RoadIndex::from_bytes(again.read.roads.to_bytes().left(20)));

    // The extract written again (another size) is another file.
    write(QStringLiteral("roads.osm"),
          test::osm_xml({{{{-300, 0}, {300, 0}}}}, std::pair(QPointF(-1000, -1000), QPointF(1000, 1000))));
    const RoadLoad changed = load_roads(xml, track, cache);
    EXPECT_FALSE(changed.from_cache);
    EXPECT_EQ(changed.read.roads.ways.size(), 1u)
        << int(changed.read.failure) << changed.read.detail.toStdString();
}

} // namespace
} // namespace marvane
