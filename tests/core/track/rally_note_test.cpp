/*
 * Checks the rally fields a note can carry: the kinds and their element names, the radii that come
 * with a kind, the short mark built from kind and speed, and when the fields count as empty. Open,
 * clear, speed and kind are optional, so an unset value differs from a zero throughout.
 */
#include "track/rally_note.h"

#include <gtest/gtest.h>

namespace marvane {
namespace {

TEST(RallyNote, EveryKindHasItsElementNameBothWays) {
    const std::vector<QString> names{
        QStringLiteral("wpm"), QStringLiteral("wpv"),       QStringLiteral("wps"), QStringLiteral("wpe"),
        QStringLiteral("wpc"), QStringLiteral("wpn"),       QStringLiteral("wpp"), QStringLiteral("dss"),
        QStringLiteral("ass"), QStringLiteral("dz"),        QStringLiteral("fz"),  QStringLiteral("dt"),
        QStringLiteral("ft"),  QStringLiteral("checkpoint")};
    // The sizes are compared first so that the loop stays inside both lists. The order is fixed as
    // well: a new kind needs its name here at the same position.
    ASSERT_EQ(rally_kinds().size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(rally_kind_name(rally_kinds()[i]), names[i]);
        EXPECT_EQ(rally_kind_from_name(names[i]), rally_kinds()[i]);
    }
    EXPECT_FALSE(rally_kind_from_name(QStringLiteral("speed")));
    EXPECT_FALSE(rally_kind_from_name(QString()));
}

TEST(RallyNote, ChoosingAKindGivesItsUsualRadiiAndKeepsTheRest) {
    struct Case {
        RallyKind kind;
        std::optional<int> open, clear;
    };
    const Case cases[] = {{RallyKind::wpm, 800, 90},
                          {RallyKind::wpv, 1000, 200},
                          {RallyKind::wps, 1000, 30},
                          {RallyKind::dss, std::nullopt, 90},
                          {RallyKind::dz, std::nullopt, 90}};
    // The radii 5 and 6 are no kind's usual values, so a leftover would show. For dss and dz the
    // old open radius has to go, not stay at 5.
    RallyFields before;
    before.open = 5;
    before.clear = 6;
    before.speed = 40;
    before.reset = true;
    for (const Case& c : cases) {
        const RallyFields after = with_kind(before, c.kind);
        EXPECT_EQ(after.kind, c.kind);
        EXPECT_EQ(after.open, c.open) << rally_kind_name(c.kind).toStdString();
        EXPECT_EQ(after.clear, c.clear) << rally_kind_name(c.kind).toStdString();
        EXPECT_EQ(after.speed, 40);
        EXPECT_TRUE(after.reset);
    }
    // Taking the kind away removes the radii it brought along, while the speed stays.
    const RallyFields none = with_kind(with_kind(before, RallyKind::wpm), std::nullopt);
    EXPECT_FALSE(none.kind);
    EXPECT_FALSE(none.open);
    EXPECT_FALSE(none.clear);
    EXPECT_EQ(none.speed, 40);
}

TEST(RallyNote, MarkOfTheDistanceColumn) {
    struct Case {
        std::optional<RallyKind> kind;
        std::optional<int> speed;
        const char* mark;
    };
    // A speed is added to DZ and stands alone as km/h when there is no kind; WPV with 70 shows
    // just its own name.
    const Case cases[] = {
        {RallyKind::wpm, std::nullopt, "WPM"}, {RallyKind::dz, 50, "DZ 50"},
        {RallyKind::dz, std::nullopt, "DZ"},   {RallyKind::fz, std::nullopt, "FZ"},
        {RallyKind::checkpoint, {}, "CP"},     {std::nullopt, 30, "30 km/h"},
        {RallyKind::wpv, 70, "WPV"},           {std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        RallyFields f;
        f.kind = c.kind;
        f.speed = c.speed;
        EXPECT_EQ(rally_mark(f), QString::fromLatin1(c.mark));
    }
}

TEST(RallyNote, EmptyOnlyWithoutAnyField) {
    EXPECT_TRUE(RallyFields{}.empty());
    RallyFields f;
    // Being set is what counts, not the value: a neutralization of 0 already makes the fields
    // non-empty.
    f.neutralization = 0;
    EXPECT_FALSE(f.empty());
    f = {};
    f.show_coordinates = true;
    EXPECT_FALSE(f.empty());
}

} // namespace
} // namespace marvane
