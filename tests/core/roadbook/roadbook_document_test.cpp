/*
 * Builds a five-point track and hand-written metrics, passes them to roadbook_document and checks
 * the meta, notes and track of the result. The metrics decide which points become notes and supply
 * the distances; the other members of a note come from the point at that position and its
 * neighbours. Tests that need special values change their own copy of the track before building
 * the document.
 */
#include "roadbook/roadbook_document.h"
#include "track/bearing.h"

#include <gtest/gtest.h>

namespace marvane {
namespace {

// Lists the names in the order they are iterated, so comparing with a fixed list checks the order
// as well as the presence of members.
std::vector<std::string> keys_of(const Json& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

// Five points going north-east; notes 1..3 at positions 0, 2 and 4.
TrackDb sample_track() {
    TrackDb db;
    for (int i = 0; i < 5; ++i)
        db.push_back(TrackPoint::plain(i, 45.0 + i * 0.001, 9.0 + i * 0.0015));
    for (int i : {0, 2, 4}) {
        // i / 2 + 1 turns the positions 0, 2 and 4 into the numbers 1, 2 and 3. The number is set
        // on the point and again in its note.
        db[i].set_waypoint_nota(i / 2 + 1);
        db[i].note().waypoint = Json(i / 2 + 1);
    }
    return db;
}

// Each row holds the position in the track, the note number, the distance so far and the distance
// from the note before. They are round figures, not measured from the sample track, so a distance
// in the document can be traced to its row.
std::vector<NoteMetrics> sample_metrics() {
    return {{0, 1, 0.0, 0.0}, {2, 2, 0.3, 0.3}, {4, 3, 0.6, 0.3}};
}

TEST(RoadbookDocument, MetaHoldsTitleDistanceCountAndLogo) {
    const Json doc =
        roadbook_document(sample_track(), sample_metrics(), {"Giro è", 3.14159, "/tmp/logo.png"});
    EXPECT_EQ(keys_of(doc), (std::vector<std::string>{"meta", "notes", "track"}));
    const Json& meta = doc["meta"];
    EXPECT_EQ(keys_of(meta), (std::vector<std::string>{"titolo", "km_totali", "note_count", "logo_path"}));
    EXPECT_EQ(meta["titolo"], "Giro è");
    // The distance is written as text with two decimals, so 3.14159 becomes "3.14".
    EXPECT_EQ(meta["km_totali"], "3.14");
    EXPECT_EQ(meta["note_count"], 3);
    EXPECT_EQ(meta["logo_path"], "/tmp/logo.png");
}

TEST(RoadbookDocument, BlankLogoIsLeftOut) {
    // A path of blanks alone counts as no logo: the member is missing, not empty.
    for (const char* logo : {"", "   "}) {
        const Json doc = roadbook_document(sample_track(), sample_metrics(), {"x", 0.0, logo});
        EXPECT_FALSE(doc["meta"].contains("logo_path")) << '"' << logo << '"';
        EXPECT_EQ(doc["meta"]["km_totali"], "0.00");
    }
}

TEST(RoadbookDocument, NoteMembersInOrderWithStoredValues) {
    TrackDb db = sample_track();
    TrackPoint& p = db[2];
    p.note().testo = QStringLiteral("Dritto ñ");
    p.note().cap_hdr = Json(87.4);
    p.note().cap_km = Json(1.254);
    p.hide_cap_btm = true;
    p.set_road_type_in(2);
    p.set_road_type_out(4);
    p.note().bivio = Bivio::of(
        make_ref(Json::parse(R"({"pivot": [0.0, 0.0], "punta": [10.0, -20.0], "th": 2.0, "rt": 3})")));
    const Json doc = roadbook_document(db, sample_metrics(), {});
    // Entry 1 comes from the second row of the metrics, which points at position 2, the point
    // changed above.
    const Json& note = doc["notes"][1];
    EXPECT_EQ(keys_of(note),
              (std::vector<std::string>{"num", "idx", "km_prog", "km_parz", "lat", "lon", "testo", "cap_hdr",
                                        "cap_km", "cap_small", "hide_cap_btm", "bearing_in", "bearing_out",
                                        "road_type_in", "road_type_out", "bivio", "icons"}));
    EXPECT_EQ(note["num"], 2);
    EXPECT_EQ(note["idx"], 2);
    EXPECT_EQ(note["km_prog"], 0.3);
    EXPECT_EQ(note["lat"], p.lat_trackpoint);
    EXPECT_EQ(note["lon"], p.lon_trackpoint);
    EXPECT_EQ(note["testo"], "Dritto ñ");
    EXPECT_EQ(note["cap_hdr"], 87.4);
    EXPECT_EQ(note["cap_km"], 1.254);
    EXPECT_EQ(note["hide_cap_btm"], true);
    // The same bearing, from this point to the next, is expected in cap_small and bearing_out;
    // bearing_in runs from the previous point to this one. Position 2 has neighbours on both
    // sides, so all three can be computed.
    EXPECT_EQ(note["cap_small"], bearing_deg(db[2], db[3]));
    EXPECT_EQ(note["bearing_in"], bearing_deg(db[1], db[2]));
    EXPECT_EQ(note["bearing_out"], bearing_deg(db[2], db[3]));
    EXPECT_EQ(note["road_type_in"], 2);
    EXPECT_EQ(note["road_type_out"], 4);
    EXPECT_EQ(note["bivio"], p.bivio()->to_json());
    EXPECT_EQ(note["icons"], Json::array());
}

TEST(RoadbookDocument, NoteWithoutOptionalFieldsGetsDefaults) {
    const Json doc = roadbook_document(sample_track(), sample_metrics(), {});
    const Json& first = doc["notes"][0];
    EXPECT_EQ(first["testo"], "");
    // Unset headings and distances are written as null, so the member is still there, while an
    // unset text becomes an empty string.
    EXPECT_TRUE(first["cap_hdr"].is_null());
    EXPECT_TRUE(first["cap_km"].is_null());
    EXPECT_EQ(first["hide_cap_btm"], false);
    EXPECT_TRUE(first["bivio"].is_null());
    EXPECT_EQ(first["road_type_in"], 0);
    // The ends of the track carry the fixed pair of the diagram, not computed bearings.
    EXPECT_EQ(first["bearing_in"], 180.0);
    EXPECT_EQ(first["bearing_out"], 0.0);
    const Json& last = doc["notes"][2];
    // The last point has no next point to take a bearing to.
    EXPECT_TRUE(last["cap_small"].is_null());
    EXPECT_EQ(last["bearing_in"], 180.0);
    EXPECT_EQ(last["bearing_out"], 0.0);
}

TEST(RoadbookDocument, TrackListsEveryPoint) {
    const TrackDb db = sample_track();
    // Without metrics no point becomes a note, yet the whole track is still written, and notes is
    // an empty array instead of null.
    const Json doc = roadbook_document(db, {}, {});
    ASSERT_EQ(doc["track"].size(), db.size());
    for (std::size_t i = 0; i < db.size(); ++i) {
        EXPECT_EQ(keys_of(doc["track"][i]), (std::vector<std::string>{"lat", "lon"}));
        EXPECT_EQ(doc["track"][i]["lat"], db[i].lat_trackpoint);
        EXPECT_EQ(doc["track"][i]["lon"], db[i].lon_trackpoint);
    }
    EXPECT_EQ(doc["notes"], Json::array());
    EXPECT_EQ(doc["meta"]["note_count"], 0);
}

TEST(RoadbookDocument, MetricsOutsideTheTrackAreLeftOut) {
    // The track has positions 0 to 4, so 9 lies past its end and -1 before its start. note_count
    // follows the notes really written, 1, and not the three rows given.
    const Json doc = roadbook_document(sample_track(), {{0, 1, 0, 0}, {9, 2, 0, 0}, {-1, 3, 0, 0}}, {});
    ASSERT_EQ(doc["notes"].size(), 1u);
    EXPECT_EQ(doc["meta"]["note_count"], 1);
}

struct IconCase {
    const char* name;
    const char* stored;
    const char* written;
};

TEST(RoadbookDocument, IconsAreWrittenWithTheirFileNameUnderIcons) {
    // The file name is what follows the last slash or backslash, taken from path when file is
    // empty: "x/y\p03 ñ.webp" gives "p03 ñ.webp". A name already there is replaced in its place, a
    // missing one is added at the end, and path itself stays as stored.
    const IconCase cases[] = {
        {"absolute path in another folder",
         R"({"file": "/home/u/Other/t01_curva.png", "angle": 0.0, "size": 28, "flipX": false})",
         R"({"file": "icons/t01_curva.png", "angle": 0.0, "size": 28, "flipX": false, "name": "t01_curva.png"})"},
        {"windows path, stale name", R"({"name": "old", "file": "C:\\Icone\\a02.png", "pos": [3.0, 4.0]})",
         R"({"name": "a02.png", "file": "icons/a02.png", "pos": [3.0, 4.0]})"},
        {"path when file is empty", R"({"file": "", "path": "x/y\\p03 ñ.webp"})",
         R"({"file": "icons/p03 ñ.webp", "path": "x/y\\p03 ñ.webp", "name": "p03 ñ.webp"})"},
        {"no name at all", R"({"angle": 90})", R"({"angle": 90, "name": "", "file": ""})"},
    };
    for (const auto& c : cases) {
        TrackDb db = sample_track();
        const JsonRef record = make_ref(Json::parse(c.stored));
        // The 5 and the "t" are not objects and must be left out, which is why one icon is
        // expected from three entries.
        db[0].note().icone =
            std::make_shared<JsonRefList>(JsonRefList{record, make_ref(Json(5)), make_ref(Json("t"))});
        const Json doc = roadbook_document(db, sample_metrics(), {});
        const Json expected = Json::array({Json::parse(c.written)});
        // Comparing the dumped texts also checks the order of the members.
        EXPECT_EQ(doc["notes"][0]["icons"].dump(), expected.dump()) << c.name;
        // The note shares this record by pointer, so a change made while writing would show up
        // here.
        EXPECT_EQ(*record, Json::parse(c.stored)) << c.name << ": the stored record is not changed";
    }
}

} // namespace
} // namespace marvane
