#pragma once

#include <QString>

#include <optional>

namespace marvane {

// Nearest whole number, halves to even (22.5 -> 22, 23.5 -> 24).
double round_half_even(double v);
// Whole degrees followed by the degree mark ("87º"); "--º" when there is no bearing or it is not a
// finite number below 1e15 in size.
QString degrees_text(std::optional<double> bearing);
// The CAP header of a note row: "CAP 87º  km 1.25", or "CAP 87º" without a distance.
QString cap_header_text(double cap_hdr, std::optional<double> cap_km);

} // namespace marvane
