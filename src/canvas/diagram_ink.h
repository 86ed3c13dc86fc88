#pragma once

#include <QColor>
#include <QImage>
#include <QPen>

namespace marvane {

// How a diagram meets the device it is painted on. The screen paints one device pixel per diagram
// pixel, with line widths in device pixels. Print and vector export paint through a scaling
// transform: there the widths must scale with the drawing, and icons need images made at the
// device's resolution. A black-and-white print turns every colour into its shade of grey.
struct DiagramInk {
    bool scaled_widths = false; // pen widths in diagram pixels, scaled by the painter's transform
    double image_scale = 1.0;   // device pixels per diagram pixel for the icon images
    bool greyscale = false;

    QColor colour(const QColor& c) const;
    // The pen with its colour inked; when widths scale, its width is in diagram pixels.
    QPen pen(QPen pen) const;
};

// The colour's shade of grey (its luminance), alpha kept.
QColor grey_of(const QColor& c);
// The image in shades of grey, its transparency kept.
QImage greyed(const QImage& image);

} // namespace marvane
