/*
 * Pins down both directions of a position's text form: parse_lnglat turns an answer, given as JSON
 * text or as a list, into a position, and shortest_decimal turns a double into text. Both tests
 * are tables of inputs and expected outcomes, so a new case is one more row.
 */
#include "map/lnglat.h"

#include <QVariantList>

#include <gtest/gtest.h>

namespace marvane {
namespace {

TEST(LngLatAnswer, ReadsExactlyTwoFiniteNumbers) {
    struct Case {
        QVariant answer;
        bool ok;
    };
    const Case cases[] = {
        {QStringLiteral("[9.25, 45.5]"), true},
        {QStringLiteral("[9.25,45.5]"), true},
        {QVariant(QVariantList{9.25, 45.5}), true},
        {QVariant(), false},
        {QVariant::fromValue(nullptr), false},
        {QStringLiteral(""), false},
        {QStringLiteral("null"), false},
        {QStringLiteral("[9.25]"), false},
        {QStringLiteral("[9.25, 45.5, 0]"), false},
        {QStringLiteral("[\"9.25\", 45.5]"), false},
        {QStringLiteral("[null, 45.5]"), false},
        {QStringLiteral("{\"lng\": 9.25, \"lat\": 45.5}"), false},
        {QStringLiteral("9.25, 45.5"), false},
        {QStringLiteral("[9.25, 45.5"), false},
        {QVariant(42), false},
    };
    for (const Case& c : cases) {
        const std::optional<LngLat> p = parse_lnglat(c.answer);
        EXPECT_EQ(p.has_value(), c.ok) << c.answer.toString().toStdString();
        // A wrongly accepted case has already failed above and has no expected values to compare.
        if (p && c.ok) {
            EXPECT_EQ(p->lng, 9.25);
            EXPECT_EQ(p->lat, 45.5);
        }
    }
}

TEST(ShortestDecimal, IsPlainAndReadsBack) {
    struct Case {
        double v;
        const char* text;
    };
    const Case cases[] = {{45.5, "45.5"},       {9.25, "9.25"},    {45.0, "45"},
                          {-12.345, "-12.345"}, {1e-5, "0.00001"}, {0.1 + 0.2, "0.30000000000000004"},
                          {180.0, "180"},       {-0.0, "-0"}};
    for (const Case& c : cases)
        EXPECT_EQ(shortest_decimal(c.v).toStdString(), c.text);
    for (double v : {45.123456789012345, -179.99999999999997, 1e-300, 7.000000000000001}) {
        const QString text = shortest_decimal(v);
        EXPECT_FALSE(text.contains(QLatin1Char('e'))) << text.toStdString();
        EXPECT_EQ(text.toDouble(), v) << text.toStdString();
    }
}

} // namespace
} // namespace marvane
