#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace marvane {

// A map position as the page reports it: [lng, lat] in decimal degrees.
struct LngLat {
    double lng = 0.0;
    double lat = 0.0;
};

// The page's answer "[lng, lat]" (JSON text, or an already converted list of two numbers); nullopt
// for null, empty text, bad JSON, anything but exactly two finite numbers.
std::optional<LngLat> parse_lnglat(const QVariant& answer);

// The shortest plain decimal text that reads back to v (45.5, 9.25, 0.00001; never an exponent,
// which some viewers do not read in addresses).
QString shortest_decimal(double v);

} // namespace marvane
