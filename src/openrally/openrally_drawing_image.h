#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

namespace marvane {

// The largest embedded drawing read, decoded.
inline constexpr qsizetype kMaxDrawingBytes = 8 * 1024 * 1024;
// The size SVG drawings of other editors are kept at: twice a row's diagram, for sharp prints.
inline constexpr QSize kKeptDrawingSize{440, 320};
// PNG drawings are written with lighter zlib compression: a drawing of a few flat colours gets
// little from more, and five hundred of them encode in a fraction of the time.
inline constexpr int kDrawingPngQuality = 70;

// Why a drawing was not kept.
enum class DrawingProblem { none, empty, not_image, too_large, external_reference, bad_svg };

// A drawing as a PNG on white: an opaque PNG as it is, other images at their own size, SVG drawn at
// kKeptDrawingSize, fitted and centred.
struct DrawingImage {
    QByteArray png;
    DrawingProblem problem = DrawingProblem::none;
};

// Reads an OpenRally drawing: a data address (PNG, JPEG, GIF, WebP, or SVG in base64 or
// percent-encoded), or SVG text. SVG with a DTD or a reference outside itself is refused.
DrawingImage drawing_image(const QString& drawing);

// The text of an SVG drawing's text elements, one line per element; empty for anything else.
QString drawing_text(const QString& drawing);

// The program's name for a kept drawing: "drawing_" + 16 hex digits of the image's hash + ".png".
QString drawing_image_name(const QByteArray& png);

} // namespace marvane
