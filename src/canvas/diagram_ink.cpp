/*
 * Adapts colours, pens and images to the device a diagram is painted on; pens go through colour(),
 * which turns grey only for a greyscale ink.
 */
#include "canvas/diagram_ink.h"

namespace marvane {

QColor grey_of(const QColor& c) {
    const int g = qGray(c.rgb());
    return QColor(g, g, g, c.alpha());
}

QImage greyed(const QImage& image) {
    // One 32-bit format with plain alpha lets each scan line be read as QRgb, whatever the source
    // format.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const int g = qGray(line[x]);
            line[x] = qRgba(g, g, g, qAlpha(line[x]));
        }
    }
    return out;
}

QColor DiagramInk::colour(const QColor& c) const {
    return greyscale ? grey_of(c) : c;
}

QPen DiagramInk::pen(QPen pen) const {
    pen.setColor(colour(pen.color()));
    if (scaled_widths)
        pen.setCosmetic(false);
    return pen;
}

} // namespace marvane
