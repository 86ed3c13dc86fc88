// From OpenStreetMap's highway and surface tags to the roadbook's road classes and diagram types.
#include "osm/road_class.h"

#include <gtest/gtest.h>

namespace marvane {
namespace {

TEST(RoadClass, HighwayAndSurfaceGiveTheClassAndTheDiagramsRoadType) {
    struct Case {
        const char* highway;
        const char* surface;
        std::optional<RoadClass> cls;
        int road_type;
    };
    const Case cases[] = {
        {"motorway", "", RoadClass::motorway, 1},
        {"trunk_link", "asphalt", RoadClass::motorway, 1},
        {"primary", "", RoadClass::main, 2},
        {"secondary", "", RoadClass::main, 2},
        {"residential", "", RoadClass::minor, 2},
        {"track", "", RoadClass::track, 3},
        {"track", "asphalt", RoadClass::track, 3},
        {"path", "", RoadClass::trail, 4},
        {"bridleway", "", RoadClass::trail, 4},
        // An unpaved surface makes a dirt road of any asphalt class, and leaves trails as they are.
        {"secondary", "unpaved", RoadClass::track, 3},
        {"motorway", "gravel", RoadClass::track, 3},
        {"unclassified", "dirt", RoadClass::track, 3},
        {"path", "gravel", RoadClass::trail, 4},
        // No road to ride.
        {"construction", "", std::nullopt, 0},
        {"platform", "", std::nullopt, 0},
        {"", "", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.highway) + "/" + c.surface);
        const auto cls = road_class_of(c.highway, c.surface);
        EXPECT_EQ(cls, c.cls);
        if (cls) {
            EXPECT_EQ(road_type_of(*cls), c.road_type);
        }
    }
}

} // namespace
} // namespace marvane
