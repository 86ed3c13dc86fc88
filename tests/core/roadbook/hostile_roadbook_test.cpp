// Roadbook files as a hostile sender could make them: each must end in a clear failure or open with
// the bad value treated as invalid, never crash, hang or stall.
#include "files/bounded_json.h"
#include "roadbook/roadbook_reader.h"
#include "roadbook/roadbook_stream.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace marvane {
namespace {

// A bare member, to be spliced into an object next to the one under test. The deepest allowed case
// looks for its first latitude, 45.0, to prove that the track was read.
const std::string kTrack = R"("track": [{"lat": 45.0, "lon": 9.0}, {"lat": 45.1, "lon": 9.1}])";

// Every bracket is closed, so the text is well formed and a refusal can only be about depth:
// nested(3) gives [[[]]]. A depth of 0 gives an empty text, which is no JSON value.
std::string nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

// One note entry on point 0 with the given number and members.
std::string with_note(const std::string& members, const std::string& num = "1") {
    // Both arguments are pasted in as raw text, so a case can hold numbers that no C++ integer
    // could carry. Since a comma comes before members and a brace after, members must hold at
    // least one member and end without a comma.
    return R"({"notes": [{"num": )" + num + R"(, "idx": 0, )" + members + "}], " + kTrack + "}";
}

// The file name matters: texts without a titolo are expected to open with the title "giro".
RoadbookRead parse_hostile(const std::string& text) {
    return parse_roadbook(QByteArray::fromStdString(text), QStringLiteral("giro.json"), {});
}

TEST(HostileRoadbook, EachEndsInAFailureOrOpensWithTheValueInvalid) {
    const std::string huge_text(200000, 'x');
    struct Case {
        const char* name;
        std::string text;
        std::function<void(const RoadbookRead&)> check;
    };
    // The outcome alone would also be met by a syntax error, so the flag is checked as well.
    const auto refused_as_too_deep = [](const RoadbookRead& r) {
        EXPECT_EQ(r.outcome, RoadbookRead::Outcome::failed);
        EXPECT_TRUE(r.too_deep);
    };
    // Gives a reference into r, or to a static empty point when there is no track, so the checks
    // can go on after a failed read without calling front() on an empty list. The written return
    // type keeps this a reference instead of a copy, so r must outlive it.
    const auto first_point = [](const RoadbookRead& r) -> const TrackPoint& {
        EXPECT_EQ(r.outcome, RoadbookRead::Outcome::opened);
        static const TrackPoint none;
        return r.content.track.empty() ? none : r.content.track.front();
    };
    // The outer object counts as a level. With nested(kMaxJsonDepth) inside it the text is one
    // level too deep, while nested(kMaxJsonDepth - 1) comes to exactly the limit and must open.
    const Case cases[] = {
        {"deep note member", with_note(R"("testo": )" + nested(50000)), refused_as_too_deep},
        {"deep last member", "{" + kTrack + R"(, "extra": )" + nested(20000) + "}", refused_as_too_deep},
        {"deep top level", nested(100000), refused_as_too_deep},
        {"one level past the limit", "{" + kTrack + R"(, "x": )" + nested(kMaxJsonDepth) + "}",
         refused_as_too_deep},
        {"deepest allowed", "{" + kTrack + R"(, "x": )" + nested(kMaxJsonDepth - 1) + "}",
         [&](const RoadbookRead& r) { EXPECT_EQ(first_point(r).lat_trackpoint, 45.0); }},
        {"note number beyond int", with_note(R"("testo": "a", "road_type_in": 2)", "3e9"),
         [&](const RoadbookRead& r) {
             // 3e9 is above 2147483647, the largest 32-bit int, so the note has no number. The
             // road type beside it must still be read, as one bad member does not spoil the note.
             EXPECT_EQ(note_number(first_point(r)), std::nullopt);
             EXPECT_EQ(road_type_code(first_point(r).road_type_in()), 2);
         }},
        {"note number beyond long long", with_note(R"("testo": "b")", "18446744073709551615"),
         [&](const RoadbookRead& r) { EXPECT_EQ(note_number(first_point(r)), std::nullopt); }},
        {"road types beyond any type", with_note(R"("road_type_in": 1e300, "road_type_out": 4294967298)"),
         [&](const RoadbookRead& r) {
             // 4294967298 is 2^32 + 2: cut to 32 bits it would turn into 2, which passes for a
             // real road type. Expecting 0 shows that the value is refused and not wrapped.
             EXPECT_EQ(road_type_code(first_point(r).road_type_in()), 0);
             EXPECT_EQ(road_type_code(first_point(r).road_type_out()), 0);
         }},
        {"huge note text", with_note(R"("testo": ")" + huge_text + R"(")"),
         [&](const RoadbookRead& r) {
             // The text is cut and the note kept, and the cut is counted so that it does not pass
             // unnoticed.
             EXPECT_EQ(first_point(r).testo().value_or(QString()).size(), kMaxNoteTextLength);
             EXPECT_EQ(r.content.shortened_texts, 1);
         }},
        {"text at the limit", with_note(R"("testo": ")" + std::string(kMaxNoteTextLength, 'y') + R"(")"),
         [&](const RoadbookRead& r) {
             // The limit is inclusive: a text of exactly this length stays whole and is not
             // counted as shortened.
             EXPECT_EQ(first_point(r).testo().value_or(QString()).size(), kMaxNoteTextLength);
             EXPECT_EQ(r.content.shortened_texts, 0);
         }},
    };
    for (const Case& c : cases) {
        // The checks share a few lambdas, so a failure's own line would not tell which case it
        // came from.
        SCOPED_TRACE(c.name);
        c.check(parse_hostile(c.text));
    }
}

// Broken \u escapes of surrogates are read as U+FFFD; each text repaired counts once.
TEST(HostileRoadbook, LoneSurrogatesAreReadAsReplacementCharacters) {
    const QString fffd(QChar(0xFFFD));
    const struct {
        const char* name;
        std::string text;
        QString testo, title;
        int repaired;
    } cases[] = {
        {"lone high half", with_note(R"("testo": "a\ud800b")"), "a" + fffd + "b", "giro", 1},
        {"lone low half", with_note(R"("testo": "\uDC00")"), fffd, "giro", 1},
        {"high half before a letter escape", with_note(R"("testo": "\ud83c\u0041")"), fffd + "A", "giro", 1},
        {"high half at the end", with_note(R"("testo": "x\udbff")"), "x" + fffd, "giro", 1},
        {"two in one text", with_note(R"("testo": "\ud800\ud800")"), fffd + fffd, "giro", 1},
        {"a whole pair stays", with_note(R"("testo": "\ud83c\udfc1\ud800")"), QStringLiteral("🏁") + fffd,
         "giro", 1},
        {"an escaped backslash is no escape", with_note(R"("testo": "\\ud800")"), QStringLiteral("\\ud800"),
         "giro", 0},
        {"the title too",
         R"({"meta": {"titolo": "Giro \udc01"}, "notes": [{"num": 1, "idx": 0, "testo": "\ud801"}], )" +
             kTrack + "}",
         fffd, "Giro " + fffd, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RoadbookRead read = parse_hostile(c.text);
        // Stops the test here on a failed read, because front() below is undefined on an empty
        // track.
        ASSERT_EQ(read.outcome, RoadbookRead::Outcome::opened) << read.error.toStdString();
        EXPECT_EQ(read.content.track.front().testo().value_or(QString()), c.testo);
        EXPECT_EQ(read.content.title, c.title);
        EXPECT_EQ(read.content.repaired_texts, c.repaired);
    }
    // Other faults still fail with the parser's message.
    const RoadbookRead broken = parse_hostile(with_note(R"("testo": "\ud800", )"));
    // The members end in a comma right before the closing brace, a second fault that repairing the
    // surrogate does not cure.
    EXPECT_EQ(broken.outcome, RoadbookRead::Outcome::failed);
    EXPECT_FALSE(broken.error.isEmpty());
}

// Lengths are counted in UTF-16 units, so a cut at exactly the limit could leave half of a
// surrogate pair at the end.
TEST(HostileRoadbook, ACutTextNeverSplitsACharacter) {
    // 9,999 letters, then characters outside the BMP (two UTF-16 units each) across the limit.
    std::string text(kMaxNoteTextLength - 1, 'a');
    for (int i = 0; i < 10; ++i)
        text += "\xF0\x9F\x8F\x81"; // U+1F3C1
    bool shortened = false;
    const QString cut = note_text(Json(text), &shortened);
    EXPECT_TRUE(shortened);
    // The limit falls between the two halves of the first flag, so the whole flag goes and the
    // text ends one unit short.
    EXPECT_EQ(cut.size(), kMaxNoteTextLength - 1);
    EXPECT_FALSE(cut.back().isHighSurrogate());
    // Two letters short of the limit leaves room for exactly one flag; the second one is cut.
    const QString longer = note_text(
        Json(std::string(kMaxNoteTextLength - 2, 'a') + "\xF0\x9F\x8F\x81\xF0\x9F\x8F\x81"), &shortened);
    EXPECT_TRUE(shortened);
    EXPECT_EQ(longer.size(), kMaxNoteTextLength); // the first character outside the BMP still fits
}

// Everything the two readings give, in one comparable text.
QString describe(const RoadbookStreamRead& r) {
    // A failure is compared by its message and depth flag alone; parts gathered before it do not
    // count.
    if (r.failure)
        return QStringLiteral("failure: %1 (too deep %2)").arg(r.failure->message).arg(r.failure->too_deep);
    // The number of track entries is written apart from the points, so a difference in either one
    // shows up.
    QString out = QStringLiteral("object %1, %2 entries, meta %3, notes")
                      .arg(r.parts.is_object)
                      .arg(r.parts.track_entries)
                      .arg(QString::fromStdString(r.parts.meta.dump()));
    for (const Json& n : r.parts.notes)
        out += u' ' + QString::fromStdString(n.dump());
    for (const TrackPoint& p : r.parts.track)
        out += u'\n' + dump_record(p);
    return out;
}

// The library reading serves as the reference, so a new text needs no expected result beside it:
// both readings must give the same parts or fail with the same message.
TEST(RoadbookStream, QuickScanReadsWhatTheLibraryReads) {
    // The broken UTF-8 near the end covers a sequence cut short (C3), an encoded surrogate (ED A0
    // 80), a value past U+10FFFF (F4 90 80 80) and an overlong slash (C0 AF).
    const char* texts[] = {
        // numbers: signs, zero forms, integers past 64 bits, exponents, the smallest denormal
        R"({"track": [{"lat": -0, "lon": -0.0}, {"lat": 18446744073709551616, "lon": -9223372036854775809},
            {"lat": 1E2, "lon": 1e-400}, {"lat": 4.9406564584124654e-324, "lon": 0.1e1}]})",
        R"({"notes": [{"idx": 0, "num": 18446744073709551615, "cap_hdr": -9223372036854775808,
            "cap_km": 9223372036854775807, "road_type_in": 2.0}], "track": [{"lat": 1, "lon": 2}]})",
        // texts: escapes, UTF-8, \u escapes with and without surrogates
        R"({"meta": {"titolo": "a\"b\\c\/d\b\f\n\r\t è 😀"}, "track": [{"lat": "45.5", "lon": " 9 "}]})",
        R"({"meta": {"titolo": "\u00e8 \ud83d\ude00 \u0000"}, "track": [{"lat": 1, "lon": 2}]})",
        "\xEF\xBB\xBF{\"track\": [{\"lat\": 1, \"lon\": 2}]}",
        // repeated members: the last one counts, in the first one's place
        R"({"track": [{"lat": 1, "lon": 2}], "meta": {"titolo": "a", "titolo": "b"}, "track": [{"lat": 3,
            "lon": 4, "lon": null, "lng": 5}], "notes": 7, "notes": [{"idx": 0, "testo": "x"}]})",
        // track entries of every kind; nesting inside a coordinate
        R"({"track": [1, "a", null, [], {}, {"lat": [1], "lon": 2}, {"lat": {"a": 1}, "lon": 2},
            {"lat": true, "lon": 1}, {"x": {"lat": 1}, "lat": 6, "lon": 7}], "notes": [[], 3, {}]})",
        R"([{"track": [{"lat": 1, "lon": 2}]}])",
        R"("text")",
        R"({"track": {"0": {"lat": 1, "lon": 2}}, "meta": [1, {"a": [2]}]})",
        // faults, each with the library's message
        "",
        " ",
        "{",
        "{\"track\": [}",
        "{\"a\": 01}",
        "{\"a\": 1.}",
        "{\"a\": -}",
        "{\"a\": 1e}",
        "{\"a\": tru}",
        "{\"a\": nulll}",
        "{\"a\": 1} x",
        "{\"a\": \"\x01\"}",
        "{\"a\": \"\xC3\"}",
        "{\"a\": \"\xED\xA0\x80\"}",
        "{\"a\": \"\xF4\x90\x80\x80\"}",
        "{\"a\": \"\xC0\xAF\"}",
        "{\"a\": 1e400}",
        "{\"a\": \"\\x\"}",
        "{\"a\": \"\\ud800\"}",
        "{\"a\": [1,]}",
        "{\"a\": 1,}",
        "{'a': 1}",
        "{\"a\" 1}",
        "{\"track\": [{\"lat\": 1, \"lon\": 2}]}\n\n\t ",
    };
    for (const char* text : texts) {
        const QByteArray bytes(text);
        EXPECT_EQ(describe(stream_roadbook(bytes)), describe(stream_roadbook_by_library(bytes))) << text;
    }
}

TEST(RoadbookStream, FailuresCarryTheLibrarysOwnMessage) {
    for (const char* text : {"{", "{\"a\": 1e400}", "{\"a\": \"\xC3\"}", "[1 2]", "{\"a\": 1} x"}) {
        QString expected;
        // The expected message is taken from the library at run time, so its wording is not fixed
        // here. A text that parses after all is reported, as it would leave nothing to compare
        // with.
        try {
            const Json parsed = Json::parse(text);
            ADD_FAILURE() << "parses: " << parsed.dump();
        } catch (const Json::exception& e) {
            expected = json_failure_text(e.what());
        }
        const RoadbookRead r = parse_hostile(text);
        EXPECT_EQ(r.outcome, RoadbookRead::Outcome::failed) << text;
        EXPECT_EQ(r.error, expected) << text;
        EXPECT_FALSE(r.too_deep);
    }
}

} // namespace
} // namespace marvane
