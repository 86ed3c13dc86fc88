/*
 * Maps OpenStreetMap highway and surface tags to the program's road classes, and the classes to a
 * diagram road type and a name key. The order of the RoadClass enum matters here: the surface rule
 * compares classes by it, and road_class_key uses the class as an index.
 */
#include "osm/road_class.h"

#include <array>
#include <utility>

namespace marvane {

namespace {

// The count has to match the rows: spare entries would be empty names paired with trail, the
// enum's zero value.
constexpr std::array<std::pair<std::string_view, RoadClass>, 22> kHighways{{
    {"motorway", RoadClass::motorway},   {"motorway_link", RoadClass::motorway},
    {"trunk", RoadClass::motorway},      {"trunk_link", RoadClass::motorway},
    {"primary", RoadClass::main},        {"primary_link", RoadClass::main},
    {"secondary", RoadClass::main},      {"secondary_link", RoadClass::main},
    {"tertiary", RoadClass::minor},      {"tertiary_link", RoadClass::minor},
    {"unclassified", RoadClass::minor},  {"residential", RoadClass::minor},
    {"living_street", RoadClass::minor}, {"service", RoadClass::minor},
    {"road", RoadClass::minor},          {"track", RoadClass::track},
    {"path", RoadClass::trail},          {"bridleway", RoadClass::trail},
    {"footway", RoadClass::trail},       {"cycleway", RoadClass::trail},
    {"steps", RoadClass::trail},         {"pedestrian", RoadClass::trail},
}};

// Compared exactly; a surface not listed, or none at all, leaves the class as the highway tag
// gives it.
constexpr std::array<std::string_view, 12> kUnpaved{"unpaved", "dirt",      "gravel",      "fine_gravel",
                                                    "ground",  "earth",     "sand",        "grass",
                                                    "mud",     "compacted", "pebblestone", "rock"};

} // namespace

std::optional<RoadClass> road_class_of(std::string_view highway, std::string_view surface) {
    for (const auto& [name, cls] : kHighways) {
        if (name != highway)
            continue;
        // Only classes above track are lowered: residential on gravel becomes track, while a path
        // on gravel stays a trail.
        for (std::string_view unpaved : kUnpaved)
            if (surface == unpaved && cls > RoadClass::track)
                return RoadClass::track;
        return cls;
    }
    return std::nullopt;
}

int road_type_of(RoadClass cls) {
    switch (cls) {
    case RoadClass::motorway:
        return 1;
    case RoadClass::main:
    case RoadClass::minor:
        return 2;
    case RoadClass::track:
        return 3;
    case RoadClass::trail:
        break;
    }
    return 4;
}

QString road_class_key(RoadClass cls) {
    // In the enum's order, so a class added there needs its key at the same position here.
    static const std::array<const char*, 5> keys{"osm.class.trail", "osm.class.track", "osm.class.minor",
                                                 "osm.class.main", "osm.class.motorway"};
    return QString::fromLatin1(keys[static_cast<std::size_t>(cls)]);
}

} // namespace marvane
