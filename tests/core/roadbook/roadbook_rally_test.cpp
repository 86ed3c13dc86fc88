/*
 * Checks that a note's optional rally fields survive the trip from track to JSON text and back,
 * and that a bad value costs its own field and not the whole file. Some tests build a six-point
 * track, turn it into text through roadbook_document and json_text, and hand that text to
 * parse_roadbook. Others start from handwritten JSON, given either to the reader or straight to
 * rally_from_file. The number of refused values is compared along with the fields, so a value that
 * is dropped has to be counted too.
 */
#include "roadbook/json_text.h"
#include "roadbook/roadbook_document.h"
#include "roadbook/roadbook_rally.h"
#include "roadbook/roadbook_reader.h"
#include "track/metrics.h"

#include <gtest/gtest.h>

namespace marvane {
namespace {

// Six points going north; notes 1..3 at positions 0, 2 and 5.
TrackDb three_notes() {
    TrackDb db;
    for (int i = 0; i < 6; ++i)
        db.push_back(TrackPoint::plain(i, 45.0 + i * 0.002, 9.0));
    for (int i : {0, 2, 5})
        set_placeholder_waypoint(db[i]);
    // Numbers are given after the three points are marked, so that they run 1, 2, 3 along the
    // track.
    renumber_waypoints(db);
    for (int i : {0, 2, 5})
        db[i].note().testo = QStringLiteral("nota %1").arg(i);
    return db;
}

// The title and the other metadata are fixed here, so two texts from this helper can differ only
// through the track.
std::string text_of(const TrackDb& db) {
    return json_text(roadbook_document(db, compute_waypoint_metrics(db), {QStringLiteral("Prova"), 1.0, {}}));
}

// The bytes come from memory and the path is just a label, so no file has to exist there. The
// empty last argument means that no icon lookup is made.
RoadbookRead read_back(const std::string& text) {
    return parse_roadbook(QByteArray::fromStdString(text), QStringLiteral("/tmp/prova.json"), {});
}

// The clear field is not set here, yet the expected text below has 90 for it: with_kind fills it
// in for dz, as it does for dss.
RallyFields every_field() {
    RallyFields f = with_kind({}, RallyKind::dz);
    f.open = 1200;
    f.speed = 50;
    f.reset = true;
    f.neutralization = 900;
    f.show_coordinates = true;
    return f;
}

TEST(RoadbookRally, FieldsAreWrittenLastAndReadBack) {
    TrackDb db = three_notes();
    db[0].note().rally = with_kind({}, RallyKind::dss);
    db[2].note().rally = every_field();
    // A note may carry a speed without any kind; the fields do not depend on each other.
    RallyFields speed_only;
    speed_only.speed = 30;
    db[5].note().rally = speed_only;

    const Json doc = roadbook_document(db, compute_waypoint_metrics(db), {});
    // The notes array holds waypoints, not track points, so index 1 is the note at position 2 of
    // the track.
    const Json& note = doc["notes"][1];
    // Members keep the order in which they were added, so the last one in the iteration is the
    // last one written.
    EXPECT_EQ((--note.end()).key(), "rally");
    // Compared as text, not as a parsed value, so that member order and indentation are checked as
    // well.
    EXPECT_EQ(json_text(note["rally"], "\n"),
              "{\n  \"kind\": \"dz\",\n  \"open\": 1200,\n  \"clear\": 90,\n"
              "  \"speed\": 50,\n  \"reset\": true,\n  \"neutralization\": 900,\n"
              "  \"show_coordinates\": true\n}");
    EXPECT_EQ(doc["notes"][0]["rally"], Json::parse(R"({"kind": "dss", "clear": 90})"));

    const RoadbookRead read = read_back(json_text(doc));
    ASSERT_EQ(read.outcome, RoadbookRead::Outcome::opened);
    EXPECT_EQ(read.content.refused_rally, 0);
    for (int i : {0, 2, 5})
        EXPECT_EQ(read.content.track[i].rally(), db[i].rally()) << "note at " << i;
    // Point 1 was not a note, so it must come back without fields.
    EXPECT_FALSE(read.content.track[1].rally());
}

TEST(RoadbookRally, UnusedFieldsLeaveTheTextAsItWas) {
    const TrackDb plain = three_notes();
    const std::string before = text_of(plain);
    EXPECT_EQ(before.find("rally"), std::string::npos);

    TrackDb cleared = three_notes();
    cleared[2].note().rally = RallyFields{}; // set once, then every field taken away
    // A RallyFields with nothing set counts as no fields: no empty "rally" object may appear in
    // the text.
    EXPECT_EQ(text_of(cleared), before);

    // Read and written again: the same bytes.
    RoadbookRead read = read_back(before);
    ASSERT_EQ(read.outcome, RoadbookRead::Outcome::opened);
    EXPECT_EQ(text_of(read.content.track), before);
}

TEST(RoadbookRally, BadValuesAreLeftOutOneByOne) {
    struct Case {
        const char* member;
        int refused;
        std::optional<RallyFields> kept;
    };
    // What is left when only "open" is refused: the kind and the clear distance next to it stay.
    RallyFields wpm_clear;
    wpm_clear.kind = RallyKind::wpm;
    wpm_clear.clear = 90;
    RallyFields reset_only;
    reset_only.reset = true;
    RallyFields neutral_zero;
    neutral_zero.neutralization = 0;
    // Null, an empty object and unknown members are not errors and count 0. A value that is no
    // object counts once, and a bad member counts once each, so "reset": 1 with
    // "show_coordinates": "yes" gives 2. Limits differ by field: 0 is refused for open and speed
    // but kept for neutralization. When no field is left, the result is nullopt, also for "reset":
    // false.
    const Case cases[] = {
        {R"(null)", 0, std::nullopt},
        {R"({})", 0, std::nullopt},
        {R"({"colour": "red", "reset": true})", 0, reset_only},
        {R"("wpm")", 1, std::nullopt},
        {R"([1, 2])", 1, std::nullopt},
        {R"({"kind": "wpx"})", 1, std::nullopt},
        {R"({"kind": 3})", 1, std::nullopt},
        {R"({"kind": "WPM"})", 1, std::nullopt},
        {R"({"kind": "wpm", "open": 0, "clear": 90})", 1, wpm_clear},
        {R"({"kind": "wpm", "open": -800, "clear": 90.0})", 1, wpm_clear},
        {R"({"kind": "wpm", "open": 100001, "clear": 90})", 1, wpm_clear},
        {R"({"kind": "wpm", "open": 12.5, "clear": 90})", 1, wpm_clear},
        {R"({"kind": "wpm", "open": "800", "clear": 90})", 1, wpm_clear},
        {R"({"kind": "wpm", "open": 1e300, "clear": 90})", 1, wpm_clear},
        {R"({"speed": 0})", 1, std::nullopt},
        {R"({"speed": 1000})", 1, std::nullopt},
        {R"({"neutralization": -1})", 1, std::nullopt},
        {R"({"neutralization": 0})", 0, neutral_zero},
        {R"({"reset": 1, "show_coordinates": "yes"})", 2, std::nullopt},
        {R"({"reset": false})", 0, std::nullopt},
    };
    for (const Case& c : cases) {
        const RallyFromFile read = rally_from_file(Json::parse(c.member));
        EXPECT_EQ(read.refused, c.refused) << c.member;
        EXPECT_EQ(read.fields, c.kept) << c.member;
    }
}

// One refusal comes from "clear": 0 and one from the text "masked", which makes 2; the unknown
// member "future" is not counted.
TEST(RoadbookRally, BadValuesNeverFailTheOpen) {
    const std::string text = R"({"meta": {}, "notes": [
        {"num": 1, "idx": 0, "testo": "via", "rally": {"kind": "dss", "clear": 0}},
        {"num": 2, "idx": 1, "testo": "wp", "rally": "masked"},
        {"num": 3, "idx": 2, "testo": "fine", "rally": {"kind": "ass", "future": {"x": 1}}}],
        "track": [{"lat": 45.0, "lon": 9.0}, {"lat": 45.01, "lon": 9.0}, {"lat": 45.02, "lon": 9.0}]})";
    const RoadbookRead read = read_back(text);
    ASSERT_EQ(read.outcome, RoadbookRead::Outcome::opened);
    EXPECT_EQ(read.content.refused_rally, 2);
    const TrackDb& db = read.content.track;
    // Stops the test here if the fields are missing, since the next lines dereference them.
    ASSERT_TRUE(db[0].rally());
    EXPECT_EQ(db[0].rally()->kind, RallyKind::dss);
    EXPECT_FALSE(db[0].rally()->clear);
    EXPECT_FALSE(db[1].rally());
    EXPECT_EQ(db[1].testo(), QStringLiteral("wp"));
    ASSERT_TRUE(db[2].rally());
    EXPECT_EQ(db[2].rally()->kind, RallyKind::ass);
}

// The second entry has no "rally" at all, and that still clears what the first one set. Road types
// behave otherwise: there an absent value leaves the earlier one.
TEST(RoadbookRally, LaterEntryForTheSamePointReplacesTheFields) {
    const std::string text = R"({"notes": [
        {"num": 1, "idx": 0, "rally": {"kind": "wpm"}},
        {"num": 1, "idx": 0}],
        "track": [{"lat": 45.0, "lon": 9.0}, {"lat": 45.01, "lon": 9.0}]})";
    const RoadbookRead read = read_back(text);
    ASSERT_EQ(read.outcome, RoadbookRead::Outcome::opened);
    EXPECT_FALSE(read.content.track[0].rally());
}

} // namespace
} // namespace marvane
