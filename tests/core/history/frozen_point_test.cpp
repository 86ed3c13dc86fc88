// The history's frozen copy of a record: a plain point keeps its road type codes in the handle's own
// word, any other record a copy shared by the handle's copies. What is thawed must be what was frozen,
// kind of number included, and a frozen record must match exactly the records that hold the same.
#include "history/frozen_point.h"
#include "support/kept_values.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace marvane {
namespace {

// A plain point, or a note with a text, holding value in field.
TrackPoint holding(const KeptField& field, const Json& value, bool note) {
    TrackPoint p = TrackPoint::plain(4, 44.25, 10.5);
    if (note)
        p.note().testo = QStringLiteral("curva");
    (p.*field.set)(value);
    return p;
}

TEST(FrozenPoint, EveryKeptValueThawsAsItWasFrozen) {
    for (const bool note : {false, true})
        for (const KeptField& field : kept_fields())
            for (const KeptValue& c : kept_values()) {
                SCOPED_TRACE(std::string(field.name) + " = " + c.name + (note ? ", a note" : ""));
                const TrackPoint p = holding(field, c.value, note);
                const FrozenPoint f = freeze(p);
                const TrackPoint back = thaw(f, 9);
                EXPECT_EQ(back.indice, 9);
                EXPECT_EQ(back.lat_trackpoint, 44.25);
                EXPECT_EQ(back.lon_trackpoint, 10.5);
                for (const KeptField& each : kept_fields())
                    EXPECT_TRUE(same_kept((back.*each.get)(), (p.*each.get)()))
                        << each.name << ": " << kept_view((back.*each.get)());
                EXPECT_EQ(back.testo(), p.testo());
                EXPECT_TRUE(same_record(f, back));
            }
}

// The history finds its changes by same_record: one frozen value against every other stored value.
TEST(FrozenPoint, MatchesOnlyRecordsHoldingTheSameValueStoredTheSameWay) {
    const auto values = kept_values();
    for (const bool note : {false, true})
        for (const KeptField& field : kept_fields())
            for (const KeptValue& was : values) {
                const FrozenPoint f = freeze(holding(field, was.value, note));
                for (const KeptValue& now : values)
                    EXPECT_EQ(same_record(f, holding(field, now.value, note)),
                              same_kept(was.value, now.value))
                        << field.name << ": " << was.name << " frozen, " << now.name << " now"
                        << (note ? ", a note" : "");
            }
}

TEST(FrozenPoint, OnlyPlainPointsWithCodedRoadTypesLeaveTheRecordUnshared) {
    for (const KeptField& field : kept_fields())
        for (const KeptValue& c : kept_values()) {
            const bool plain = c.coded && (std::string(field.name) != "waypoint_nota" || c.value.is_null());
            EXPECT_EQ(freeze(holding(field, c.value, false)).rest.record() == nullptr, plain)
                << field.name << " = " << c.name;
        }
}

TEST(FrozenRest, PlainCodesComeBackAtTheEdgesOfTheirRange) {
    const std::vector<JsonCode> codes = {
        JsonCode(), *JsonCode::of(Json(std::int64_t{-8192})), *JsonCode::of(Json(std::int64_t{8191})),
        *JsonCode::of(Json(std::uint64_t{16383})), JsonCode::signed_number(0)};
    for (const JsonCode in : codes)
        for (const JsonCode out : codes) {
            const FrozenRest r = FrozenRest::plain(in, out);
            EXPECT_EQ(r.record(), nullptr);
            EXPECT_EQ(r.use_count(), 0);
            EXPECT_EQ(r.road_in(), in) << in.value().dump();
            EXPECT_EQ(r.road_out(), out) << out.value().dump();
        }
}

TrackPoint note_record(const char* text) {
    TrackPoint p = TrackPoint::plain(0, 1.0, 2.0);
    p.note().testo = QString::fromUtf8(text);
    p.set_road_type_in(Json("sterrato"));
    return p;
}

// Copies of a handle share one record, counted; the record lives while any copy does.
TEST(FrozenRest, CopiesShareOneRecordUntilTheLastGoes) {
    auto a = std::make_unique<FrozenRest>(FrozenRest::shared(note_record("uno")));
    const TrackPoint* record = a->record();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(a->use_count(), 1);

    FrozenRest b = *a;
    EXPECT_EQ(b.record(), record);
    EXPECT_EQ(a->use_count(), 2);
    FrozenRest c = std::move(b);
    EXPECT_EQ(b.record(), nullptr) << "a moved-from handle is a plain point";
    EXPECT_EQ(b.road_in(), JsonCode::signed_number(0));
    EXPECT_EQ(c.record(), record);
    EXPECT_EQ(c.use_count(), 2);

    b = c; // onto a plain point
    EXPECT_EQ(c.use_count(), 3);
    const FrozenRest& same = b;
    b = same; // onto itself
    b = std::move(b);
    EXPECT_EQ(b.record(), record);
    EXPECT_EQ(c.use_count(), 3);

    a.reset();
    EXPECT_EQ(c.use_count(), 2);
    b = FrozenRest::shared(note_record("due")); // another record over a shared one
    EXPECT_EQ(c.use_count(), 1);
    EXPECT_EQ(b.record()->testo(), QStringLiteral("due"));
    c = std::move(b);
    EXPECT_EQ(c.use_count(), 1);
    EXPECT_EQ(c.record()->testo(), QStringLiteral("due"));
    EXPECT_EQ(c.record()->road_type_in(), "sterrato");
}

// A vector of frozen points grows, is copied and is cut as the history's copy is.
TEST(FrozenRest, RecordsSurviveTheGrowingCopyingAndErasingOfTheirList) {
    std::vector<FrozenPoint> list;
    for (int i = 0; i < 300; ++i) {
        TrackPoint p = TrackPoint::plain(i, i, -i);
        if (i % 3 == 0)
            p.note().testo = QString::number(i);
        else
            p.set_road_type_out(Json(std::uint64_t(i)));
        list.push_back(freeze(p));
    }
    std::vector<FrozenPoint> copy = list;
    list.erase(list.begin() + 10, list.begin() + 250);
    list.clear();
    list.shrink_to_fit();
    for (int i = 0; i < 300; ++i) {
        const TrackPoint back = thaw(copy[static_cast<std::size_t>(i)], i);
        EXPECT_EQ(back.lat_trackpoint, i);
        if (i % 3 == 0) {
            EXPECT_EQ(back.testo(), QString::number(i));
            EXPECT_EQ(copy[static_cast<std::size_t>(i)].rest.use_count(), 1);
        } else {
            EXPECT_TRUE(same_kept(back.road_type_out(), Json(std::uint64_t(i))));
        }
    }
}

} // namespace
} // namespace marvane
