#pragma once

#include "canvas/diagram_painter.h"

#include <QSize>
#include <QString>

namespace marvane {

class IconImageCache;

// How the drawings of a digital roadbook are embedded: SVG text, or a PNG data address
// ("data:image/png;base64,...").
enum class DrawingFormat { svg, png };

// The sizes of the drawings, those of a note row's diagram and text column.
inline constexpr QSize kTulipDrawingSize{220, 160};
inline constexpr QSize kNotesDrawingSize{260, 160};

// A note's direction diagram, painted by the same code as the screen, on white.
QString tulip_drawing(const DiagramScene& scene, DrawingFormat format, IconImageCache& cache);
// A note's text wrapped and centred on white (as glyph outlines in SVG); empty text draws nothing.
QString notes_drawing(const QString& text, DrawingFormat format);

} // namespace marvane
