#include "pdf/row_image.h"

#include <QBuffer>
#include <QPainter>
#include <QPen>

namespace marvane {
namespace {

constexpr int kBorderWidth = 6;

QImage on_white(const QImage& image) {
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter p(&opaque);
    p.drawImage(0, 0, image);
    return opaque;
}

QImage through_jpeg(const QImage& image, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPG", quality))
        return image; // no JPEG writer: the row is still printed, as it is
    QImage decoded;
    return decoded.loadFromData(bytes, "JPG") ? decoded : image;
}

} // namespace

QImage frame_row_capture(QImage capture, const std::vector<int>& separator_xs) {
    if (capture.isNull())
        return capture;
    capture.setDevicePixelRatio(1.0); // the frame is drawn in the capture's own pixels
    QPainter p(&capture);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, kBorderWidth, Qt::SolidLine, Qt::SquareCap));
    p.setBrush(Qt::NoBrush);
    const int right = capture.width() - 1, bottom = capture.height() - 1;
    p.drawRect(0, 0, right, bottom);
    for (int x : separator_xs)
        p.drawLine(x, 0, x, bottom);
    return capture;
}

QImage printable_row(const QImage& framed, QSize drawn, int jpeg_quality) {
    if (framed.isNull() || drawn.isEmpty())
        return {};
    QImage scaled = framed.scaled(drawn, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (scaled.hasAlphaChannel())
        scaled = on_white(scaled);
    return through_jpeg(scaled, jpeg_quality);
}

} // namespace marvane
