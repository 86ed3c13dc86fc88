#include "pdf/row_image.h"

#include <QBuffer>
#include <QPainter>
#include <QPen>

namespace marvane {
namespace {

constexpr int kBorderWidth = 6;

} // namespace

// Bilinear, straight onto white: one pass instead of a scale and a copy onto white, and about
// three times quicker than QImage::scaled's area averaging for this enlargement.
QImage scaled_on_white(const QImage& image, QSize size) {
    QImage out(size, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(QRect(QPoint(0, 0), size), image);
    return out;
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

QImage frame_row_capture(QImage capture, const std::vector<int>& separator_xs) {
    if (capture.isNull())
        return capture;
    // In the widget's pixels, like the separators' places: a capture of a high-density screen has
    // more pixels than its widget.
    const QSizeF size = capture.deviceIndependentSize();
    QPainter p(&capture);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, kBorderWidth, Qt::SolidLine, Qt::SquareCap));
    p.setBrush(Qt::NoBrush);
    const int right = static_cast<int>(size.width()) - 1, bottom = static_cast<int>(size.height()) - 1;
    p.drawRect(0, 0, right, bottom);
    for (int x : separator_xs)
        p.drawLine(x, 0, x, bottom);
    return capture;
}

QImage printable_row(const QImage& framed, QSize drawn, int jpeg_quality) {
    if (framed.isNull() || drawn.isEmpty())
        return {};
    const QSize kept = framed.size().scaled(drawn, Qt::KeepAspectRatio);
    return through_jpeg(scaled_on_white(framed, kept), jpeg_quality);
}

} // namespace marvane
