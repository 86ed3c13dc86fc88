#pragma once

#include <QImage>
#include <QSize>

#include <vector>

namespace marvane {

// A row's capture as the roadbook prints it: framed by a black 6-pixel border, with a black
// 6-pixel line down each column separator (x in the row's coordinates).
QImage frame_row_capture(QImage capture, const std::vector<int>& separator_xs);

// The image smoothly scaled to size, on white where it was transparent.
QImage scaled_on_white(const QImage& image, QSize size);
// The image encoded as JPEG of the given quality and decoded again; as it was if it cannot be.
QImage through_jpeg(const QImage& image, int quality);

// The framed capture at its drawn size (smoothly scaled, keeping its aspect ratio), on white
// where it was transparent, and passed once through JPEG of the given quality.
QImage printable_row(const QImage& framed, QSize drawn, int jpeg_quality = 80);

} // namespace marvane
