/*
 * Turns the text of an imported drawing into PNG bytes, or into the lines of text it contains. The
 * source is first classified as a data address, bare SVG markup or something unusable. SVG is then
 * checked and rendered onto a white canvas of fixed size, while a raster image keeps its own size.
 * A DrawingProblem travels along with the result, so the caller learns why no image came back.
 */
#include "openrally/openrally_drawing_image.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QUrl>
#include <QXmlStreamReader>

namespace marvane {

namespace {

constexpr int kMaxSourceSide = 8192;

// bytes and svg count only while problem is none; the failing paths return them empty and false.
struct Source {
    QByteArray bytes;
    bool svg = false;
    DrawingProblem problem = DrawingProblem::none;
};

// The bytes a data address carries, and whether they are SVG.
Source data_address(const QString& text) {
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0)
        return {{}, false, DrawingProblem::not_image};
    const QString header = text.left(comma).toLower();
    const QString payload = text.mid(comma + 1);
    Source source;
    // The header is in lower case by now, so data:image/SVG+xml is recognised too.
    source.svg = header.contains(QLatin1String("svg"));
    if (header.endsWith(QLatin1String(";base64"))) {
        QByteArray compact = payload.toLatin1();
        // Decoding stops at any character outside the alphabet, so blanks and line breaks from
        // wrapped text have to go first.
        compact.replace(' ', "").replace('\n', "").replace('\r', "").replace('\t', "");
        // Four characters carry three bytes, so the size is estimated before anything is decoded:
        // 8000 characters count as 6000 bytes.
        if (compact.size() / 4 * 3 > kMaxDrawingBytes)
            return {{}, false, DrawingProblem::too_large};
        auto decoded = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return {{}, false, DrawingProblem::not_image};
        source.bytes = std::move(*decoded);
    } else {
        source.bytes = QByteArray::fromPercentEncoding(payload.toUtf8());
    }
    // The real size is tested again because percent-encoded data has had no test yet, and the
    // base64 estimate ignores a last incomplete group: 10 characters count as 6 bytes but can
    // decode to 7.
    if (source.bytes.size() > kMaxDrawingBytes)
        return {{}, false, DrawingProblem::too_large};
    return source;
}

// Every href of the SVG points inside it ("#...") or is a data address; no DTD.
bool self_contained_svg(const QByteArray& svg, DrawingProblem& problem) {
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::DTD) {
            problem = DrawingProblem::external_reference;
            return false;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        for (const QXmlStreamAttribute& a : xml.attributes()) {
            const QStringView value = a.value().trimmed();
            // name() leaves out the prefix, so xlink:href is tested as well as href. A value such
            // as #arrow passes, while picture.png is refused.
            if (a.name() == u"href" && !value.startsWith(u'#') && !value.startsWith(u"data:")) {
                problem = DrawingProblem::external_reference;
                return false;
            }
        }
    }
    // A parse error also ends the loop above, so it has to be told apart from a normal end here.
    if (xml.hasError()) {
        problem = DrawingProblem::bad_svg;
        return false;
    }
    return true;
}

QByteArray png_bytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", kDrawingPngQuality);
    return bytes;
}

QImage blank_canvas() {
    QImage canvas(kKeptDrawingSize, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    return canvas;
}

// Scales the source to the largest size that fits the canvas and centres it. On a canvas of 400 x
// 300, a source of 100 x 100 would become 300 x 300 with its left edge at 50.
QRectF fitted(QSizeF source) {
    const QSizeF size = source.scaled(QSizeF(kKeptDrawingSize), Qt::KeepAspectRatio);
    return {(kKeptDrawingSize.width() - size.width()) / 2.0,
            (kKeptDrawingSize.height() - size.height()) / 2.0, size.width(), size.height()};
}

std::optional<QImage> render_svg(const QByteArray& svg, DrawingProblem& problem) {
    if (!self_contained_svg(svg, problem))
        return std::nullopt;
    QSvgRenderer renderer(svg);
    // Without a default size there are no proportions to fit to the canvas, so such an SVG counts
    // as bad even if it parsed.
    if (!renderer.isValid() || renderer.defaultSize().isEmpty()) {
        problem = DrawingProblem::bad_svg;
        return std::nullopt;
    }
    QImage canvas = blank_canvas();
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    renderer.render(&painter, fitted(renderer.defaultSize()));
    return canvas;
}

// The raster image on white at its own size; a PNG without transparency is kept as it is (most
// drawings are, and encoding hundreds again would cost most of the import).
std::optional<QByteArray> raster_png(const QByteArray& bytes, DrawingProblem& problem) {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    // The size is asked for before decoding, so an image known to be too large is refused before
    // its pixels are read.
    const QSize size = reader.size();
    if (size.width() > kMaxSourceSide || size.height() > kMaxSourceSide) {
        problem = DrawingProblem::too_large;
        return std::nullopt;
    }
    // The format must be asked for before read(): once the image has been read, the reader may
    // report none.
    const bool png = reader.format() == "png";
    const QImage image = reader.read();
    if (image.isNull()) {
        problem = DrawingProblem::not_image;
        return std::nullopt;
    }
    if (png && !image.hasAlphaChannel())
        return bytes;
    QImage flat(image.size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and transparent parts will show whatever lies beneath,
    // so the white must come before the drawing.
    flat.fill(Qt::white);
    // The painter is a temporary that ends with this statement, so it has let go of the image
    // before that is encoded.
    QPainter(&flat).drawImage(0, 0, image);
    return png_bytes(flat);
}

Source drawing_source(const QString& drawing) {
    const QString text = drawing.trimmed();
    if (text.isEmpty())
        return {{}, false, DrawingProblem::empty};
    if (text.startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
        return data_address(text);
    if (text.startsWith(QLatin1Char('<'))) {
        if (text.size() > kMaxDrawingBytes)
            return {{}, false, DrawingProblem::too_large};
        return {text.toUtf8(), true, DrawingProblem::none};
    }
    return {{}, false, DrawingProblem::not_image};
}

} // namespace

// On success the bytes are PNG whichever way the drawing came; on failure they are empty and the
// problem says why.
DrawingImage drawing_image(const QString& drawing) {
    const Source source = drawing_source(drawing);
    if (source.problem != DrawingProblem::none)
        return {{}, source.problem};
    DrawingProblem problem = DrawingProblem::none;
    if (!source.svg) {
        auto png = raster_png(source.bytes, problem);
        return png ? DrawingImage{std::move(*png), problem} : DrawingImage{{}, problem};
    }
    const auto image = render_svg(source.bytes, problem);
    return image ? DrawingImage{png_bytes(*image), problem} : DrawingImage{{}, problem};
}

// Gives one line for each text element that is not blank. Raster drawings, unusable ones and SVG
// with a DTD give an empty string.
QString drawing_text(const QString& drawing) {
    const Source source = drawing_source(drawing);
    if (!source.svg || source.problem != DrawingProblem::none)
        return {};
    QXmlStreamReader xml(source.bytes);
    QStringList lines;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::DTD)
            return {};
        if (xml.isStartElement() && xml.name() == u"text") {
            // Text in nested elements such as tspan is included, and runs of white space shrink to
            // one blank. The reader then stands at the end of this text element, so the loop goes
            // on with what follows it.
            const QString line = xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
            if (!line.isEmpty())
                lines << line;
        }
    }
    // An error anywhere in the markup discards the lines already gathered, so a partial text is
    // not returned.
    return xml.hasError() ? QString() : lines.join(QLatin1Char('\n'));
}

QString drawing_image_name(const QByteArray& png) {
    // The name depends on the bytes alone, so equal images get equal names. Sixteen hex digits
    // keep the first 64 bits of the hash.
    const QByteArray hash = QCryptographicHash::hash(png, QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("drawing_") + QString::fromLatin1(hash) + QStringLiteral(".png");
}

} // namespace marvane
