/*
 * Checks the text helpers behind a note's editor: line breaks are flattened, length is limited,
 * coordinates are written out, and the characters an edit added are located. Limits count code
 * points while QString positions count UTF-16 units, so the samples include characters that take
 * two units, which must not be cut in half.
 */
#include "notes/note_text.h"

#include <gtest/gtest.h>

namespace marvane {
namespace {

TEST(NoteText, EveryKindOfLineBreakBecomesOneBlank) {
    // Each break gives one blank, with \r\n counted as a single break; two breaks in a row
    // therefore give two blanks, not one.
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {QStringLiteral("a\nb"), QStringLiteral("a b")},
        {QStringLiteral("a\r\nb"), QStringLiteral("a b")},
        {QStringLiteral("a\rb"), QStringLiteral("a b")},
        {QStringLiteral("a") + QChar(QChar::LineSeparator) + QStringLiteral("b"), QStringLiteral("a b")},
        {QStringLiteral("a") + QChar(QChar::ParagraphSeparator) + QStringLiteral("b"), QStringLiteral("a b")},
        {QStringLiteral("\n\n"), QStringLiteral("  ")},
        {QStringLiteral("no breaks"), QStringLiteral("no breaks")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(flatten_line_breaks(c.in), c.out) << c.in.toStdString();
}

TEST(NoteText, LimitCountsCodePointsAndNeverSplitsAPair) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x9A\x97"); // one code point, two UTF-16 units
    const QString text = QStringLiteral("ab") + emoji + QStringLiteral("cd");
    // The text has 5 code points but 6 UTF-16 units, so size() would give the wrong count. The
    // first 3 code points below take 4 units.
    EXPECT_EQ(code_point_count(text), 5);
    EXPECT_EQ(left_code_points(text, 3), QStringLiteral("ab") + emoji);
    EXPECT_EQ(left_code_points(text, 2), QStringLiteral("ab"));
    EXPECT_EQ(left_code_points(text, 50), text);
    EXPECT_EQ(left_code_points(QString::fromUtf8("àèìòù"), 3), QString::fromUtf8("àèì"));
}

TEST(NoteText, CoordinatesHaveSixDecimalsAndFourBlanks) {
    EXPECT_EQ(coordinates_text(45.1234564, 9.1234567), QString::fromUtf8("45.123456º    9.123457º"));
    EXPECT_EQ(coordinates_text(-0.5, -120.0), QString::fromUtf8("-0.500000º    -120.000000º"));
    // One value that is not a number turns both halves into dashes, even though the other is
    // valid.
    EXPECT_EQ(coordinates_text(std::nan(""), 9.0), QString::fromUtf8("—    —"));
}

// Where an edit put its new characters, so that only those are taken back when they do not fit.
TEST(NoteText, TypedSpanIsWhatTheEditInserted) {
    // One code point each, two UTF-16 units sharing their first.
    const QString car = QString::fromUcs4(U"\U0001F697");
    const QString other_car = QString::fromUcs4(U"\U0001F698");
    // Start and length are in UTF-16 units. The common beginning is matched first, so in "aa" to
    // "aaa" the new letter is the last one, at 2. For the pair sharing its first unit, a plain
    // comparison would match "a" and half a pair and start at 2; the span has to step back to 1,
    // and 5 units less 1 before and 2 after leave a length of 2.
    const struct {
        const char* what;
        QString before;
        QString after;
        qsizetype start;
        qsizetype length;
    } cases[] = {
        {"typed at the end", QStringLiteral("abc"), QStringLiteral("abcd"), 3, 1},
        {"typed in the middle", QStringLiteral("abcd"), QStringLiteral("abXcd"), 2, 1},
        {"a repeated letter", QStringLiteral("aa"), QStringLiteral("aaa"), 2, 1},
        {"pasted over a selection", QStringLiteral("uno due"), QStringLiteral("uno tre quattro"), 4, 11},
        {"only removed", QStringLiteral("abcd"), QStringLiteral("ad"), 1, 0},
        {"everything new", QString(), QStringLiteral("xyz"), 0, 3},
        {"unchanged", QStringLiteral("same"), QStringLiteral("same"), 4, 0},
        {"a second pair after the first", QStringLiteral("a") + car, QStringLiteral("a") + car + car, 3, 2},
        {"a pair sharing its first unit", QStringLiteral("a") + car, QStringLiteral("a") + other_car + car, 1,
         2},
    };
    for (const auto& c : cases) {
        const TypedSpan span = typed_span(c.before, c.after);
        EXPECT_EQ(span.start, c.start) << c.what;
        EXPECT_EQ(span.length, c.length) << c.what;
    }
}

} // namespace
} // namespace marvane
