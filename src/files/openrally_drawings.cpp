/*
 * Renders a diagram or a note text into a string, either a bare svg element or a PNG as a data
 * URI. Both public functions hand drawing a paint callback, and drawing picks the backend by
 * format. The backend prepares a white, antialiased canvas of the given size before it runs the
 * callback, so one piece of painting code serves both formats.
 */
#include "files/openrally_drawings.h"

#include "canvas/icon_image_cache.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

namespace marvane {

namespace {

constexpr int kNotesFontPt = 16;
// Lighter zlib compression: five hundred drawings encode in a fraction of the time, a little larger.
constexpr int kPngQuality = 70;

template <class Paint> QString png_drawing(QSize size, Paint paint) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is encoded.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        paint(painter);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", kPngQuality);
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

// QSvgGenerator writes a whole document; the drawing keeps the svg element only, as readers embed it.
QString svg_element(const QByteArray& document) {
    // Drops the XML declaration and document type in front of the element; a document without that
    // tag is kept whole.
    const qsizetype start = document.indexOf("<svg");
    return QString::fromUtf8(start < 0 ? document : document.mid(start)).trimmed();
}

template <class Paint> QString svg_drawing(QSize size, Paint paint) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    {
        // The generator completes the document when painting ends, so the painter must be gone
        // before bytes is read.
        QPainter painter(&generator);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
        paint(painter);
    }
    return svg_element(bytes);
}

template <class Paint> QString drawing(QSize size, DrawingFormat format, Paint paint) {
    return format == DrawingFormat::svg ? svg_drawing(size, paint) : png_drawing(size, paint);
}

} // namespace

QString tulip_drawing(const DiagramScene& scene, DrawingFormat format, IconImageCache& cache) {
    return drawing(kTulipDrawingSize, format, [&](QPainter& painter) {
        paint_diagram(painter, scene, QSizeF(kTulipDrawingSize), cache);
    });
}

QString notes_drawing(const QString& text, DrawingFormat format) {
    return drawing(kNotesDrawingSize, format, [&](QPainter& painter) {
        // Empty text leaves the plain white canvas, still a valid drawing.
        if (text.isEmpty())
            return;
        QFont font;
        font.setPointSize(kNotesFontPt);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // Starting at 8,8 and 16 smaller in both directions, the rectangle keeps a margin of 8 on
        // all four sides.
        painter.drawText(QRect(QPoint(8, 8), kNotesDrawingSize - QSize(16, 16)),
                         Qt::AlignCenter | Qt::TextWordWrap, text);
    });
}

} // namespace marvane
