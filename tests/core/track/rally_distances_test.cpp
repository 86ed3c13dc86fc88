#include "track/geodesy.h"
#include "track/rally_distances.h"

#include <gtest/gtest.h>

namespace marvane {
namespace {

// Eleven points a hundredth of a degree apart along a meridian, a note on every other one.
TrackDb six_notes(const std::vector<int>& resets) {
    TrackDb db;
    for (int i = 0; i < 11; ++i)
        db.push_back(TrackPoint::plain(i, 45.0 + 0.01 * i, 9.0));
    for (int i = 0; i <= 10; i += 2)
        set_placeholder_waypoint(db[i]);
    renumber_waypoints(db);
    for (int i : resets) {
        RallyFields f;
        f.reset = true;
        db[i].note().rally = f;
    }
    return db;
}

TEST(RallyDistances, ProgressCountsFromTheLastReset) {
    const double step = haversine_km(TrackPoint::plain(0, 45.0, 9.0), TrackPoint::plain(1, 45.02, 9.0));
    struct Case {
        const char* name;
        std::vector<int> resets; // positions of the notes that reset
        std::vector<double> steps_shown;
    };
    const Case cases[] = {
        {"no reset", {}, {0, 1, 2, 3, 4, 5}},
        {"reset at the first note", {0}, {0, 1, 2, 3, 4, 5}},
        {"one reset", {4}, {0, 1, 0, 1, 2, 3}},
        {"two resets", {4, 8}, {0, 1, 0, 1, 0, 1}},
        {"reset at the last note", {10}, {0, 1, 2, 3, 4, 0}},
    };
    for (const Case& c : cases) {
        const TrackDb db = six_notes(c.resets);
        const auto metrics = compute_waypoint_metrics(db);
        const auto shown = shown_progress(db, metrics);
        ASSERT_EQ(shown.size(), c.steps_shown.size()) << c.name;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_NEAR(shown[i], c.steps_shown[i] * step, 1e-9) << c.name << ", note " << i + 1;
            // The whole-track distance and the partial distance stay as they were.
            EXPECT_NEAR(metrics[i].km_prog, static_cast<double>(i) * step, 1e-9) << c.name;
            EXPECT_NEAR(metrics[i].km_parz, i ? step : 0.0, 1e-9) << c.name;
        }
    }
}

TEST(RallyDistances, ResetOnAPlainPointIsNoRow) {
    TrackDb db = six_notes({});
    RallyFields f;
    f.reset = true;
    db[5].note().rally = f; // not a note: no row, nothing restarts
    const auto metrics = compute_waypoint_metrics(db);
    const auto shown = shown_progress(db, metrics);
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_DOUBLE_EQ(shown[i], metrics[i].km_prog);
}

} // namespace
} // namespace marvane
