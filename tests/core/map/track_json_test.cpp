/*
 * Checks track_points_json, which writes a track as a JSON array of objects with lat, lon and
 * flag, and page_waypoint_flag, which decides the flag. One test compares the exact bytes; the
 * others read the text back through parsed() and compare values, so they do not depend on the
 * number format. Entry i of the array belongs to point i of the track.
 */
#include "map/track_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace marvane {
namespace {

QJsonArray parsed(const QByteArray& text) {
    // EXPECT is used because ASSERT cannot return from a function with a result. After a parse
    // error the array is empty, and the size check in the calling test stops it.
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    EXPECT_TRUE(doc.isArray());
    return doc.array();
}

TEST(TrackJson, WritesLatLonFlagInTrackOrderInShortestForm) {
    TrackDb db{TrackPoint::plain(0, 45.5, 9.25), TrackPoint::plain(1, 45.0, -0.00001)};
    db[0].set_waypoint_nota(1);
    // Exponents are allowed here, as JSON numbers permit them: -0.00001 is written -1e-05.
    EXPECT_EQ(track_points_json(db),
              QByteArray(R"([{"lat":45.5,"lon":9.25,"flag":true},{"lat":45,"lon":-1e-05,"flag":false}])"));
    EXPECT_EQ(track_points_json({}), QByteArray("[]"));
}

TEST(TrackJson, FlagIsSetOnlyForWaypointsOtherThanZero) {
    struct Case {
        Json nota;
        bool flag;
    };
    // Zero counts as no waypoint in each of its forms, 0, 0.0 and false, while the text "3" does
    // set the flag.
    const Case cases[] = {{nullptr, false}, {0, false}, {0.0, false}, {false, false},
                          {1, true},        {7, true},  {2.0, true},  {"3", true}};
    for (const Case& c : cases) {
        TrackPoint p = TrackPoint::plain(0, 45.0, 9.0);
        p.set_waypoint_nota(c.nota);
        EXPECT_EQ(page_waypoint_flag(p), c.flag) << c.nota.dump();
        const QJsonArray arr = parsed(track_points_json({p}));
        ASSERT_EQ(arr.size(), 1);
        EXPECT_EQ(arr[0].toObject().value(QStringLiteral("flag")).toBool(), c.flag) << c.nota.dump();
    }
    TrackPoint placeholder = TrackPoint::plain(0, 45.0, 9.0);
    set_placeholder_waypoint(placeholder);
    EXPECT_FALSE(page_waypoint_flag(placeholder));
}

TEST(TrackJson, CoordinatesReadBackExactly) {
    // 5e-324 is the smallest double above zero; -v repeats the same digits with the other sign.
    const double values[] = {0.1 + 0.2, 45.123456789012345, -179.99999999999997, 1e-7,
                             5e-324,    89.99999999999999};
    TrackDb db;
    for (double v : values)
        db.push_back(TrackPoint::plain(static_cast<int>(db.size()), v, -v));
    const QJsonArray arr = parsed(track_points_json(db));
    ASSERT_EQ(arr.size(), static_cast<qsizetype>(db.size()));
    for (qsizetype i = 0; i < arr.size(); ++i) {
        const QJsonObject o = arr[i].toObject();
        EXPECT_EQ(o.value(QStringLiteral("lat")).toDouble(), db[i].lat_trackpoint) << i;
        EXPECT_EQ(o.value(QStringLiteral("lon")).toDouble(), db[i].lon_trackpoint) << i;
    }
}

TEST(TrackJson, NonFiniteCoordinateStillGivesValidJson) {
    TrackDb db{TrackPoint::plain(0, std::numeric_limits<double>::quiet_NaN(), 9.0),
               TrackPoint::plain(1, 45.0, std::numeric_limits<double>::infinity())};
    const QJsonArray arr = parsed(track_points_json(db));
    ASSERT_EQ(arr.size(), 2);
    // isNull() is false for an absent key, so the key must be there with the value null.
    EXPECT_TRUE(arr[0].toObject().value(QStringLiteral("lat")).isNull());
    EXPECT_TRUE(arr[1].toObject().value(QStringLiteral("lon")).isNull());
}

TEST(TrackJson, LongTrackIsOneWholeArray) {
    TrackDb db;
    db.reserve(100000);
    for (int i = 0; i < 100000; ++i)
        db.push_back(TrackPoint::plain(i, 45.0 + i * 1e-5, 9.0 + i * 1e-5));
    // Only the last point is flagged, so finding its flag and latitude in the last entry shows
    // that the array was written to its end.
    db[99999].set_waypoint_nota(2);
    const QJsonArray arr = parsed(track_points_json(db));
    ASSERT_EQ(arr.size(), 100000);
    EXPECT_EQ(arr[99999].toObject().value(QStringLiteral("lat")).toDouble(), db[99999].lat_trackpoint);
    EXPECT_TRUE(arr[99999].toObject().value(QStringLiteral("flag")).toBool());
}

} // namespace
} // namespace marvane
