#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>

namespace marvane {

// The classes of roads the roadbook tells apart, lowest first: what a minimum class keeps.
enum class RoadClass : std::uint8_t { trail, track, minor, main, motorway };

// The class of an OpenStreetMap way from its highway and surface tags; nothing for a highway value
// that is no road to ride (a platform, a road being built, an empty value). An unpaved surface
// brings an asphalt class down to a dirt track.
std::optional<RoadClass> road_class_of(std::string_view highway, std::string_view surface);

// The diagram's road type of a class: 1 motorway, 2 asphalt road, 3 dirt track, 4 trail.
int road_type_of(RoadClass cls);

// The I18N key of the class's name, as a proposal's reason shows it.
QString road_class_key(RoadClass cls);

} // namespace marvane
