/*
 * Turns a diagram or a note's text into an embeddable string, either bare SVG text or a base64 PNG
 * data address. Both public functions hand a painting callback to one of two back ends, which lay
 * down white, run the callback and encode the result. Text is laid out once in a fixed box, then
 * drawn as text for PNG or filled as outlines for SVG. Nothing is kept here between calls.
 */
#include "openrally/openrally_drawings.h"

#include "canvas/icon_image_cache.h"
#include "openrally/openrally_drawing_image.h"

#include <QBuffer>
#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QSvgGenerator>
#include <QTextLayout>

namespace marvane {

namespace {

constexpr int kNotesFontPt = 16;
constexpr double kNotesMargin = 8.0;

template <class Paint> QString png_drawing(QSize size, Paint paint) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the fill has to come before the callback paints.
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        paint(painter);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", kDrawingPngQuality);
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

// QSvgGenerator writes a whole document; the drawing keeps the svg element only, as readers embed it.
QString svg_element(const QByteArray& document) {
    // Cuts off the XML declaration and doctype that come before the element; a document without
    // the tag is kept whole.
    const qsizetype start = document.indexOf("<svg");
    return QString::fromUtf8(start < 0 ? document : document.mid(start)).trimmed();
}

template <class Paint> QString svg_drawing(QSize size, Paint paint) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    // A view box equal to the size makes one painter unit one SVG unit, so a callback can use the
    // same coordinates for both formats.
    generator.setViewBox(QRect(QPoint(0, 0), size));
    {
        // The block ends the painter before bytes is read, because the generator writes its
        // document when painting ends.
        QPainter painter(&generator);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
        paint(painter);
    }
    return svg_element(bytes);
}

// A note's text wrapped and centred in a box of the drawing's size.
class CentredText {
public:
    CentredText(const QString& text, QSize size) : _layout(text, notes_font()) {
        QTextOption option(Qt::AlignHCenter);
        option.setWrapMode(QTextOption::WordWrap);
        _layout.setTextOption(option);
        double height = 0.0;
        _layout.beginLayout();
        // Each line needs its width before its height is read, since the width decides where the
        // text breaks. createLine returns an invalid line once the text is used up.
        for (QTextLine line = _layout.createLine(); line.isValid(); line = _layout.createLine()) {
            line.setLineWidth(size.width() - 2.0 * kNotesMargin);
            line.setPosition(QPointF(0.0, height));
            height += line.height();
        }
        _layout.endLayout();
        // Centres the block vertically: 75 units of text in a height of 160 start at 42.5. Text
        // taller than the box gives a negative start and runs over equally at top and bottom.
        _origin = QPointF(kNotesMargin, (size.height() - height) / 2.0);
    }
    void draw(QPainter& painter) const { _layout.draw(&painter, _origin); }
    // The glyphs as outlines: an SVG reader shows them the same whatever fonts it has.
    QPainterPath outline() const {
        QPainterPath path;
        for (const QGlyphRun& run : _layout.glyphRuns()) {
            // Glyph indexes mean something only in their own run's font, which may be a fallback
            // for characters the notes font lacks.
            const QRawFont raw = run.rawFont();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype i = 0; i < glyphs.size(); ++i)
                path.addPath(raw.pathForGlyph(glyphs[i]).translated(_origin + positions[i]));
        }
        return path;
    }

private:
    static QFont notes_font() {
        QFont font;
        font.setPointSize(kNotesFontPt);
        font.setBold(true);
        return font;
    }
    QTextLayout _layout;
    QPointF _origin;
};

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
    const CentredText centred(text, kNotesDrawingSize);
    if (format == DrawingFormat::png)
        return png_drawing(kNotesDrawingSize, [&](QPainter& painter) {
            painter.setPen(Qt::black);
            centred.draw(painter);
        });
    const QPainterPath outline = centred.outline();
    return svg_drawing(kNotesDrawingSize, [&](QPainter& painter) { painter.fillPath(outline, Qt::black); });
}

} // namespace marvane
