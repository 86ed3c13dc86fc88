/*
 * Pins down how loosely typed answers from the map page become a point index or a position. Both
 * readers return a kind next to the value, so callers can tell a missing answer from an unusable
 * one and word their messages accordingly. An index is truncated first and tested against the
 * track size afterwards with within(), while a position must be JSON text holding exactly two
 * numbers.
 */
#include "editing/page_answers.h"

#include <QVariantList>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace marvane {
namespace {

// The value is compared only when the kind is Integer; in the other rows its 0 is just a filler.
struct IndexCase {
    const char* name;
    QVariant answer;
    PageIndex::Kind kind;
    double value;
};

// Truncation goes toward zero, so -2.9 gives -2 and -0.5 gives 0, a valid first index. Numeric
// text may have spaces around it, but empty text is NotInteger and not None.
TEST(PageIndexAnswer, NumbersTruncateAndEverythingElseIsNoPosition) {
    using K = PageIndex::Kind;
    const IndexCase cases[] = {
        {"invalid", QVariant(), K::None, 0},
        {"null", QVariant::fromValue(nullptr), K::None, 0},
        {"int", QVariant(7), K::Integer, 7},
        {"zero", QVariant(0), K::Integer, 0},
        {"double", QVariant(3.0), K::Integer, 3},
        {"fraction", QVariant(3.7), K::Integer, 3},
        {"negative fraction", QVariant(-0.5), K::Integer, 0},
        {"negative", QVariant(-2.9), K::Integer, -2},
        {"numeric text", QVariant(QStringLiteral(" 12 ")), K::Integer, 12},
        {"fractional text", QVariant(QStringLiteral("4.9")), K::Integer, 4},
        {"text", QVariant(QStringLiteral("abc")), K::NotInteger, 0},
        {"empty text", QVariant(QString()), K::NotInteger, 0},
        {"boolean", QVariant(true), K::NotInteger, 0},
        {"nan", QVariant(std::nan("")), K::NotInteger, 0},
        {"infinity", QVariant(std::numeric_limits<double>::infinity()), K::NotInteger, 0},
        {"list", QVariant(QVariantList{1, 2}), K::NotInteger, 0},
    };
    for (const auto& c : cases) {
        const PageIndex p = read_page_index(c.answer);
        EXPECT_EQ(p.kind, c.kind) << c.name;
        if (c.kind == K::Integer) {
            EXPECT_EQ(p.value, c.value) << c.name;
        }
    }
}

TEST(PageIndexAnswer, RangeAndShownText) {
    EXPECT_TRUE(read_page_index(QVariant(0)).within(1));
    // The argument is a count, so the valid indices end one below it; negative ones do not count
    // from the end.
    EXPECT_FALSE(read_page_index(QVariant(1)).within(1));
    EXPECT_FALSE(read_page_index(QVariant(-1)).within(5));
    EXPECT_FALSE(read_page_index(QVariant(QStringLiteral("x"))).within(5));
    // The text is that of the truncated number and shows no minus sign for zero.
    EXPECT_EQ(read_page_index(QVariant(-0.5)).text(), QStringLiteral("0"));
    EXPECT_EQ(read_page_index(QVariant(-3.5)).text(), QStringLiteral("-3"));
    // 1e20 is beyond a 64-bit integer, yet it must print all its digits and be out of range rather
    // than wrap round.
    EXPECT_EQ(read_page_index(QVariant(1e20)).text(), QStringLiteral("100000000000000000000"));
    EXPECT_FALSE(read_page_index(QVariant(1e20)).within(10));
}

// A null variant or empty text means no answer yet, but the JSON text "null" is an answer of the
// wrong shape.
TEST(LngLatAnswer, EmptyMalformedAndPairs) {
    using K = LngLatAnswer::Kind;
    const std::pair<QVariant, K> cases[] = {
        {QVariant(), K::Empty},
        {QVariant::fromValue(nullptr), K::Empty},
        {QVariant(QString()), K::Empty},
        {QVariant(QStringLiteral("null")), K::Malformed},
        {QVariant(QStringLiteral("not json")), K::Malformed},
        {QVariant(QStringLiteral("[9.5]")), K::Malformed},
        {QVariant(QStringLiteral("[9.5, 45.1, 3]")), K::Malformed},
        {QVariant(QStringLiteral("[\"a\", 45.1]")), K::Malformed},
        {QVariant(QStringLiteral("{\"lng\": 9.5, \"lat\": 45.1}")), K::Malformed},
        {QVariant(12), K::Malformed},
        {QVariant(QStringLiteral("[9.5, 45.1]")), K::Ok},
    };
    for (const auto& [answer, kind] : cases)
        EXPECT_EQ(read_lnglat(answer).kind, kind) << answer.toString().toStdString();
    // Longitude comes first. Both numbers are exact in binary, so they can be compared without a
    // tolerance.
    const LngLatAnswer ok = read_lnglat(QVariant(QStringLiteral("[9.5, 45.25]")));
    EXPECT_EQ(ok.value.lng, 9.5);
    EXPECT_EQ(ok.value.lat, 45.25);
}

} // namespace
} // namespace marvane
