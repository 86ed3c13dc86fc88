/*
 * Feeds handwritten JSON to parse_roadbook and checks what the reader makes of it: which documents
 * fail or have no track, which entries are skipped, and which defaults fill the gaps. Track
 * entries are converted first and unusable ones dropped; the notes are then laid on the points
 * that remain, by their idx. Icon names go through a lookup that the caller passes in, replaced
 * here by a table that records each question. No file is read, so the path given to the parser
 * matters only for the fallback title.
 */
#include "roadbook/roadbook_reader.h"

#include <gtest/gtest.h>

#include <map>

namespace marvane {
namespace {

// Icon lookup over a fixed table, remembering every name asked for.
struct FakeIcons {
    std::map<QString, QString> files;
    std::vector<QString> asked;
    // The returned function holds a pointer to this object, so the FakeIcons must outlive the
    // parse; afterwards the test can read what was asked.
    IconLookup lookup() {
        return [this](const QString& name) -> std::optional<QString> {
            // Noted before the search, so names that are not in the table are recorded too.
            asked.push_back(name);
            const auto it = files.find(name);
            return it == files.end() ? std::nullopt : std::optional<QString>(it->second);
        };
    }
};

// The dots in the file name are there for the title fallback: only the last extension may be cut,
// which leaves "giro.del.lago".
RoadbookRead parse(const std::string& text, const IconLookup& lookup = {}) {
    return parse_roadbook(QByteArray::fromStdString(text), QStringLiteral("/data/giro.del.lago.json"),
                          lookup);
}

// A document with n track points and the given notes.
std::string doc_with(int n, const std::string& notes = "[]", const std::string& meta = "{}") {
    // Points get latitudes 45, 46 and so on at longitude 9.5. With n = 2 the track is [{"lat": 45,
    // "lon": 9.5}, {"lat": 46, "lon": 9.5}], and with n = 0 it is an empty array.
    std::string track = "[";
    for (int i = 0; i < n; ++i)
        track += (i ? "," : "") + std::string(R"({"lat": )") + std::to_string(45 + i) + R"(, "lon": 9.5})";
    return R"({"meta": )" + meta + R"(, "notes": )" + notes + R"(, "track": )" + track + "]}";
}

// A track of the wrong type, null or an object, is treated like a missing one and is not a
// failure.
TEST(RoadbookReader, TrackMissingOrEmptyIsNoTrack) {
    for (const char* text :
         {R"({"meta": {}})", R"({"track": []})", R"({"track": null, "notes": []})", R"({"track": {}})"})
        EXPECT_EQ(parse(text).outcome, RoadbookRead::Outcome::no_track) << text;
}

TEST(RoadbookReader, UnreadableDocumentsFailWithAReason) {
    // Empty and cut-off text, valid JSON whose top level is no object, and two strings that are
    // not valid UTF-8: the byte ff cannot occur in it, and c3 needs a second byte after it.
    for (const char* text : {"", "{", "[1, 2]", "\"text\"", "{\"track\": [\xff]}", "{\"t\": \"\xc3\"}"}) {
        const RoadbookRead r = parse(text);
        EXPECT_EQ(r.outcome, RoadbookRead::Outcome::failed) << text;
        EXPECT_FALSE(r.error.isEmpty()) << text;
        // The JSON library's own messages start with "[json.exception", so a leading bracket would
        // mean that its raw text had reached the user.
        EXPECT_FALSE(r.error.startsWith(u'[')) << r.error.toStdString();
    }
}

TEST(RoadbookReader, TrackEntriesConvertLeniently) {
    // Five of the twelve entries survive. The member "lng" stands in when "lon" is absent or null,
    // and numeric text is accepted with blanks around it. Booleans, "nan", other text and entries
    // that are no object are dropped without failing the open.
    const RoadbookRead r = parse(R"({"track": [
        {"lat": 45.1, "lon": 9.1},
        {"lat": 45.2, "lng": 9.2},
        {"lat": 45.3, "lon": null, "lng": 9.3},
        {"lat": " 45.4 ", "lon": "9.4"},
        {"lat": null, "lon": 9.0},
        {"lon": 9.0},
        {"lat": true, "lon": 9.0},
        {"lat": "nord", "lon": 9.0},
        {"lat": "nan", "lon": 9.0},
        [45.0, 9.0],
        null,
        {"lat": 45.5, "lon": 9.5, "extra": 1}
    ]})");
    ASSERT_EQ(r.outcome, RoadbookRead::Outcome::opened);
    const std::vector<std::pair<double, double>> expected{
        {45.1, 9.1}, {45.2, 9.2}, {45.3, 9.3}, {45.4, 9.4}, {45.5, 9.5}};
    ASSERT_EQ(r.content.track.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TrackPoint& p = r.content.track[i];
        // The index counts the points that were kept: the last entry is at position 11 in the file
        // and gets 4 here.
        EXPECT_EQ(p.indice, static_cast<int>(i));
        EXPECT_EQ(p.lat_trackpoint, expected[i].first);
        EXPECT_EQ(p.lon_trackpoint, expected[i].second);
        EXPECT_TRUE(p.waypoint_nota().is_null());
        EXPECT_FALSE(p.waypoint());
        EXPECT_EQ(p.road_type_in(), 0);
        EXPECT_EQ(p.road_type_out(), 0);
        // A plain point has these fields unset, which is not the same as the empty values that a
        // note receives.
        EXPECT_FALSE(p.testo() || p.cap_hdr() || p.bivio() || p.icone());
    }
}

TEST(RoadbookReader, SkippedTrackEntryShiftsLaterNotesByOne) {
    // Dropping the second entry leaves the latitudes 1, 3 and 4. The idx is applied to this
    // shorter list, so 2 lands on latitude 4 and not on the 3 it was written for.
    const RoadbookRead r = parse(R"({"track": [{"lat": 1, "lon": 1}, {"lat": null, "lon": 2},
        {"lat": 3, "lon": 3}, {"lat": 4, "lon": 4}],
        "notes": [{"num": 1, "idx": 2, "testo": "written for the third point"}]})");
    ASSERT_EQ(r.content.track.size(), 3u);
    EXPECT_EQ(r.content.track[2].lat_trackpoint, 4.0);
    EXPECT_EQ(r.content.track[2].testo(), QStringLiteral("written for the third point"));
    EXPECT_FALSE(r.content.track[1].testo());
}

TEST(RoadbookReader, NoteIdxMustBeAPositionOfTheTrack) {
    // With three points the valid positions are 0 to 2, so 3 is the first one refused. The text
    // "1" is read as a number and 2.9 is cut to 2; the other entries are skipped one by one and do
    // not stop the later ones.
    const RoadbookRead r = parse(doc_with(3, R"([
        {"num": 1, "idx": 3, "testo": "past the end"},
        {"num": 2, "idx": -1, "testo": "negative"},
        {"num": 3, "idx": "x", "testo": "not a number"},
        {"num": 4, "testo": "no idx"},
        {"num": 5, "idx": null},
        "not an object",
        {"num": 6, "idx": "1", "testo": "numeric text"},
        {"num": 7, "idx": 2.9, "testo": "float truncated"}
    ])"));
    const TrackDb& db = r.content.track;
    ASSERT_EQ(db.size(), 3u);
    EXPECT_FALSE(db[0].testo());
    EXPECT_EQ(db[1].testo(), QStringLiteral("numeric text"));
    EXPECT_EQ(db[1].waypoint_nota(), 6);
    EXPECT_EQ(db[2].testo(), QStringLiteral("float truncated"));
    EXPECT_EQ(count_opened_notes(db), 2);
}

TEST(RoadbookReader, NoteFieldsAreTakenAsRead) {
    const RoadbookRead r = parse(doc_with(2, R"([{"num": "3", "idx": 1, "testo": "Bivio è", "cap_hdr": 87.4,
        "cap_km": 1.25, "hide_cap_btm": true, "road_type_in": 2, "road_type_out": 7, "km_prog": 99,
        "bivio": [{"pivot": [0, 0], "punta": [1, 2], "th": 2.0, "rt": 3}, "odd"], "icons": []}])"));
    const TrackPoint& p = r.content.track[1];
    EXPECT_EQ(p.waypoint_nota(), "3"); // kept as read, not converted
    EXPECT_EQ(p.waypoint(), Json("3"));
    EXPECT_EQ(p.testo(), QStringLiteral("Bivio è"));
    EXPECT_EQ(p.cap_hdr(), Json(87.4));
    EXPECT_EQ(p.cap_km(), Json(1.25));
    EXPECT_EQ(p.hide_cap_btm, true);
    EXPECT_EQ(p.road_type_in(), 2);
    EXPECT_EQ(p.road_type_out(), 7);
    ASSERT_TRUE(p.bivio() && p.bivio()->list);
    // The entry "odd" is no object, yet it stays in the list and is given back in its place.
    EXPECT_EQ(p.bivio()->to_json(),
              Json::parse(R"([{"pivot": [0, 0], "punta": [1, 2], "th": 2.0, "rt": 3}, "odd"])"));
    // An empty icon list is still a list, so the field is set and not missing.
    ASSERT_TRUE(p.icone());
    EXPECT_TRUE(p.icone()->empty());
}

TEST(RoadbookReader, AbsentNoteFieldsGetTheirDefaults) {
    const RoadbookRead r = parse(doc_with(2, R"([{"num": 1, "idx": 0, "testo": null, "road_type_in": null},
        {"num": 2, "idx": 1, "bivio": {"pivot": [0, 0], "punta": [5, 5]}, "hide_cap_btm": "yes"}])"));
    const TrackPoint& a = r.content.track[0];
    // Null text becomes an empty string that is set, unlike the unset text of a plain point.
    EXPECT_EQ(a.testo(), QString());
    EXPECT_EQ(a.cap_hdr(), Json());
    EXPECT_EQ(a.cap_km(), Json());
    EXPECT_EQ(a.hide_cap_btm, false);
    EXPECT_EQ(a.road_type_in(), 0);
    EXPECT_FALSE(a.bivio());
    ASSERT_TRUE(a.icone());
    EXPECT_TRUE(a.icone()->empty());
    const TrackPoint& b = r.content.track[1];
    // A lone object is kept in its own form and not wrapped in a list of one, so it can be written
    // back as it was.
    ASSERT_TRUE(b.bivio() && b.bivio()->single);
    EXPECT_EQ((*b.bivio()->single)["punta"], Json::parse("[5, 5]"));
    EXPECT_EQ(b.hide_cap_btm, true); // the truth value of what is read
}

// Without a number the point does not become a waypoint and is not counted, but it still takes the
// text, heading, road type and icons of the entry.
TEST(RoadbookReader, NullNumGivesTheFieldsButNoWaypoint) {
    const RoadbookRead r = parse(doc_with(3, R"([{"num": null, "idx": 1, "testo": "senza numero",
        "cap_hdr": 10.0, "road_type_in": 3, "icons": [{"file": "icons/t01.png", "name": "t01.png"}]}])"));
    const TrackPoint& p = r.content.track[1];
    EXPECT_TRUE(p.waypoint_nota().is_null());
    EXPECT_FALSE(p.waypoint());
    EXPECT_FALSE(note_number(p));
    EXPECT_EQ(p.testo(), QStringLiteral("senza numero"));
    EXPECT_EQ(p.cap_hdr(), Json(10.0));
    EXPECT_EQ(p.road_type_in(), 3);
    ASSERT_TRUE(p.icone());
    EXPECT_EQ(p.icone()->size(), 1u);
    EXPECT_EQ(count_opened_notes(r.content.track), 0);
}

TEST(RoadbookReader, LaterEntryForTheSamePointOverwrites) {
    // The second entry names no road_type_out, so the 2 from the first one stays while text and
    // number are replaced.
    const RoadbookRead r = parse(doc_with(2, R"([{"num": 1, "idx": 0, "testo": "first", "road_type_out": 2},
        {"num": 4, "idx": 0, "testo": "second"}])"));
    const TrackPoint& p = r.content.track[0];
    EXPECT_EQ(p.testo(), QStringLiteral("second"));
    EXPECT_EQ(p.waypoint_nota(), 4);
    EXPECT_EQ(p.road_type_out(), 2); // a null or absent road type leaves what is there
}

TEST(RoadbookReader, TitleFallbacks) {
    struct Case {
        const char* meta;
        const char* title;
    };
    // The order is "titolo", then "title", then the file name. Empty text and values that are no
    // text are passed over, and a meta that is no object acts like an empty one.
    const Case cases[] = {
        {R"({"titolo": "Rally è", "title": "other"})", "Rally è"},
        {R"({"title": "Dal title"})", "Dal title"},
        {R"({"titolo": "", "title": "Dal title"})", "Dal title"},
        {R"({"titolo": "", "title": ""})", "giro.del.lago"},
        {R"({"titolo": 5})", "giro.del.lago"},
        {"{}", "giro.del.lago"},
        {"null", "giro.del.lago"},
        {"[]", "giro.del.lago"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse(doc_with(1, "[]", c.meta)).content.title, QString::fromUtf8(c.title)) << c.meta;
}

TEST(RoadbookReader, LogoPathAndDistanceOfTheFile) {
    const RoadbookRead r = parse(doc_with(2, "[]", R"({"km_totali": "999.00", "logo_path": "/x/logo.png"})"));
    EXPECT_EQ(r.content.logo_path, QStringLiteral("/x/logo.png"));
    // A logo path that is not text is read as empty.
    EXPECT_EQ(parse(doc_with(2, "[]", R"({"logo_path": 3})")).content.logo_path, QString());
}

TEST(RoadbookReader, IconNamesAreResolvedThroughTheLookup) {
    FakeIcons icons;
    icons.files = {{"t01_curva.png", "/user/Icons/t01_curva.png"}, {"a02.png", "/prog/Icons/a02.png"}};
    // Five ways to name an icon: by "name", by the last part of "file" when the name is empty, by
    // the last part of an old "path" with backslashes, by a name with blanks around it that the
    // table does not know, and by an entry that is no object.
    const RoadbookRead r = parse(doc_with(1, R"([{"num": 1, "idx": 0, "icons": [
        {"file": "icons/t01_curva.png", "name": "t01_curva.png", "angle": 0.0},
        {"file": "icons/a02.png", "name": ""},
        {"path": "C:\\old\\a02.png"},
        {"file": "icons/missing.png", "name": " missing.png "},
        7
    ]}])"),
                                 icons.lookup());
    const JsonRefList& list = *r.content.track[0].icone();
    ASSERT_EQ(list.size(), 5u);
    // Comparing the dumped text checks member order too. Members that exist are changed in place
    // and new ones go to the end, as "name" and "file" do after "path" in the third icon.
    EXPECT_EQ(list[0]->dump(), R"({"file":"/user/Icons/t01_curva.png","name":"t01_curva.png","angle":0.0})");
    EXPECT_EQ(list[1]->dump(), R"({"file":"/prog/Icons/a02.png","name":"a02.png"})");
    EXPECT_EQ(list[2]->dump(),
              R"({"path":"C:\\old\\a02.png","name":"a02.png","file":"/prog/Icons/a02.png"})");
    EXPECT_EQ(list[3]->dump(), R"({"file":"icons/missing.png","name":"missing.png"})");
    // An entry that is no object passes through unchanged and asks for no icon.
    EXPECT_EQ(*list[4], 7);
}

TEST(RoadbookReader, IconNameCannotLeadOutOfTheIconFolders) {
    struct Case {
        const char* name;
        const char* looked_up; // nullptr: no lookup at all
    };
    // Only the last part of a name may be looked up, whichever slash divides it. Four backslashes
    // in this source are two in the JSON text and one in the name that the reader sees. Two dots
    // inside a name, as in "a..b.png", are harmless.
    const Case cases[] = {
        {"../../etc/t01.png", "t01.png"},
        {"..\\\\..\\\\secret\\\\t01.png", "t01.png"},
        {"/home/user/.ssh/id.png", "id.png"},
        {"sub/..", nullptr},
        {"..", nullptr},
        {"a..b.png", "a..b.png"},
    };
    for (const auto& c : cases) {
        FakeIcons icons;
        // The name is pasted into the JSON without escaping, so each case must already be valid
        // inside a JSON string.
        const std::string notes =
            std::string(R"([{"num": 1, "idx": 0, "icons": [{"file": "icons/x.png", "name": ")") + c.name +
            "\"}]}]";
        const RoadbookRead r = parse(doc_with(1, notes), icons.lookup());
        if (c.looked_up) {
            EXPECT_EQ(icons.asked, std::vector<QString>{QString::fromUtf8(c.looked_up)}) << c.name;
        } else {
            // The entry also has "file": "icons/x.png", so this shows as well that a refused name
            // does not fall back to the file member.
            EXPECT_TRUE(icons.asked.empty()) << c.name;
        }
        EXPECT_FALSE(
            QString::fromStdString((*r.content.track[0].icone())[0]->value("name", "")).contains(u'/'));
    }
}

TEST(RoadbookReader, OpenedNotesCountSkipsZeroAndNull) {
    TrackDb db;
    for (int i = 0; i < 5; ++i)
        db.push_back(TrackPoint::plain(i, 0, 0));
    // Counted are 1 and the text "2". The integer 0, the float 0.0 and the last point, whose
    // number was never set, are not, which gives 2.
    db[0].set_waypoint_nota(1);
    db[1].set_waypoint_nota(0);
    db[2].set_waypoint_nota(0.0);
    db[3].set_waypoint_nota("2");
    EXPECT_EQ(count_opened_notes(db), 2);
}

} // namespace
} // namespace marvane
