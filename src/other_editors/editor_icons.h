#pragma once

#include <QString>

#include <optional>

namespace marvane {

// The shipped palette icon (its file name) standing for an icon of another editor, where one does.

// Rally Navigator names its icons by id; the common ones are known here.
std::optional<QString> palette_icon_for_rn2_id(const QString& id);
// Tulip names its glyphs by the SVG file they come from ("./assets/svg/glyphs/danger-3.svg").
std::optional<QString> palette_icon_for_tulip_glyph(const QString& src);

// The Rally Navigator icon that marks a distance reset.
bool is_rn2_reset_icon(const QString& id);
// The Tulip glyph that marks a distance reset.
bool is_tulip_reset_glyph(const QString& src);
// The limit of a Tulip speed-limit sign ("speed-50"); none for other glyphs and end-of-limit signs.
std::optional<double> tulip_speed_sign(const QString& src);

} // namespace marvane
