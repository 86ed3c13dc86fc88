// waypoint_nota, road_type_in and road_type_out hold any JSON a file gives, but in a two-byte code when
// the value is null or a small whole number: every value must come back as it was stored, through
// copies and moves, and only the values without a code may take memory beside the record.
#include "support/kept_values.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace marvane {
namespace {

// Every field of p but the one named, which must hold what a new record holds.
void expect_others_fresh(const TrackPoint& p, const KeptField& changed) {
    for (const KeptField& other : kept_fields()) {
        if (std::string_view(other.name) != changed.name) {
            EXPECT_TRUE(same_kept((p.*other.get)(), other.fresh)) << other.name << " changed too";
        }
    }
}

TEST(KeptFields, EveryValueReadsBackAsStoredThroughCopiesAndMoves) {
    for (const KeptField& field : kept_fields())
        for (const KeptValue& c : kept_values()) {
            SCOPED_TRACE(std::string(field.name) + " = " + c.name);
            TrackPoint p = TrackPoint::plain(3, 45.5, 9.25);
            (p.*field.set)(c.value);
            EXPECT_TRUE(same_kept((p.*field.get)(), c.value)) << kept_view((p.*field.get)());
            EXPECT_EQ(p.has_note_fields(), !c.coded) << "memory beside the record";
            expect_others_fresh(p, field);

            const TrackPoint copy = p;
            TrackPoint assigned = TrackPoint::plain(0, 0.0, 0.0);
            assigned = p;
            TrackPoint moved = TrackPoint(p);
            TrackPoint taken = std::move(moved);
            const std::vector<const TrackPoint*> copies = {&copy, &assigned, &taken};
            for (const TrackPoint* q : copies) {
                EXPECT_TRUE(same_kept((q->*field.get)(), c.value)) << kept_view((q->*field.get)());
                expect_others_fresh(*q, field);
            }
            // A copy owns its value: changing it leaves the original as it was.
            (assigned.*field.set)(Json("altro"));
            EXPECT_TRUE(same_kept((p.*field.get)(), c.value));
        }
}

// A value with a code replacing one without: what was kept beside the record is no longer read.
TEST(KeptFields, ACodedValueReplacesAKeptOne) {
    for (const KeptField& field : kept_fields())
        for (const KeptValue& c : kept_values()) {
            if (!c.coded)
                continue;
            SCOPED_TRACE(std::string(field.name) + " = " + c.name);
            TrackPoint p = TrackPoint::plain(0, 1.0, 2.0);
            (p.*field.set)(Json("sterrato"));
            (p.*field.set)(c.value);
            EXPECT_TRUE(same_kept((p.*field.get)(), c.value)) << kept_view((p.*field.get)());
            const TrackPoint copy = p;
            EXPECT_TRUE(same_kept((copy.*field.get)(), c.value));
            expect_others_fresh(copy, field);
        }
}

// The three fields kept apart at once stay apart.
TEST(KeptFields, ThreeKeptValuesAtOnceStayApart) {
    TrackPoint p = TrackPoint::plain(0, 1.0, 2.0);
    p.set_waypoint_nota("12a");
    p.set_road_type_in(2.5);
    p.set_road_type_out(Json::parse(R"({"tipo": 3})"));
    p.note().testo = QStringLiteral("bivio");
    const TrackPoint q = p;
    EXPECT_EQ(q.waypoint_nota(), "12a");
    EXPECT_EQ(q.road_type_in(), 2.5);
    EXPECT_EQ(q.road_type_out(), Json::parse(R"({"tipo": 3})"));
    EXPECT_EQ(q.testo(), QStringLiteral("bivio"));
    p.set_road_type_in(4);
    EXPECT_EQ(p.road_type_in(), 4);
    EXPECT_EQ(q.road_type_in(), 2.5);
}

TEST(JsonCode, EqualCodesAreTheSameValueStoredTheSameWay) {
    const auto values = kept_values();
    for (const KeptValue& a : values)
        for (const KeptValue& b : values) {
            if (!a.coded || !b.coded)
                continue;
            const auto ca = JsonCode::of(a.value);
            const auto cb = JsonCode::of(b.value);
            ASSERT_TRUE(ca && cb);
            EXPECT_EQ(*ca == *cb, same_kept(a.value, b.value)) << a.name << " / " << b.name;
            EXPECT_FALSE(ca->is_boxed());
        }
    for (const KeptValue& c : values)
        EXPECT_EQ(JsonCode::of(c.value).has_value(), c.coded) << c.name;
}

} // namespace
} // namespace marvane
