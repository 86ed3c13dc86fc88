// Draws the toolbar's button images: toolbar_images <folder> writes <key>_off.png (the button up)
// and <key>_on.png (held down) for each of the nine buttons. The road-type buttons show the very
// line styles of the diagrams, drawn by the diagrams' own painting code.
#include "canvas/road_line.h"
#include "canvas/road_types.h"
#include "canvas/toolbar_config.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QSaveFile>

#include <cstdio>
#include <functional>
#include <utility>

namespace {

using marvane::road_types;

// The size the strip shows its images at (H_BAR 40: 88 x 34).
constexpr int kWidth = 88;
constexpr int kHeight = 34;
const QColor kInk(0x26, 0x32, 0x38);

using Drawing = std::function<void(QPainter&)>;

QFont bold_font(int pixel_size) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixel_size);
    font.setBold(true);
    return font;
}

// A key cap: light and raised when up, darker and sunk when held down.
void draw_key(QPainter& p, bool down) {
    const QRectF cap(1.5, 1.5, kWidth - 3.0, kHeight - 3.0);
    p.setPen(QPen(down ? QColor(0x78, 0x90, 0x9c) : QColor(0xc4, 0xc8, 0xcc), 1.0));
    p.setBrush(down ? QColor(0xcf, 0xd8, 0xdc) : QColor(0xff, 0xff, 0xff));
    p.drawRoundedRect(cap, 5, 5);
    if (down) {
        p.setPen(QPen(QColor(0x90, 0xa4, 0xae), 2.0));
        p.drawLine(QPointF(6, 3), QPointF(kWidth - 6, 3));
    }
}

void fill_arrow(QPainter& p, QPointF tip, double dx) {
    QPainterPath arrow;
    arrow.moveTo(tip);
    arrow.lineTo(tip + QPointF(dx, -7));
    arrow.lineTo(tip + QPointF(dx, -2.5));
    arrow.lineTo(tip + QPointF(dx * 2.2, -2.5));
    arrow.lineTo(tip + QPointF(dx * 2.2, 2.5));
    arrow.lineTo(tip + QPointF(dx, 2.5));
    arrow.lineTo(tip + QPointF(dx, 7));
    arrow.closeSubpath();
    p.fillPath(arrow, kInk);
}

// Two arrows mirrored about a dashed axis.
void draw_mirror(QPainter& p) {
    QPen axis(QColor(0xB7, 0x1C, 0x1C), 2.0, Qt::DashLine);
    p.setPen(axis);
    p.drawLine(QPointF(44, 5), QPointF(44, 29));
    fill_arrow(p, QPointF(22, 17), 8);
    fill_arrow(p, QPointF(66, 17), -8);
}

// A waste bin: lid with handle, body with three ribs.
void draw_bin(QPainter& p) {
    p.setPen(QPen(kInk, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(33, 9), QPointF(55, 9));
    p.drawRect(QRectF(40, 5.5, 8, 3.5));
    QPainterPath body;
    body.moveTo(35, 11);
    body.lineTo(37, 29);
    body.lineTo(51, 29);
    body.lineTo(53, 11);
    p.drawPath(body);
    for (const double x : {40.5, 44.0, 47.5})
        p.drawLine(QPointF(x, 14), QPointF(x, 26));
}

// A road of this type across the button, as a diagram draws its vectors.
Drawing road(int type) {
    return [type](QPainter& p) {
        marvane::draw_road_line(p, QPointF(14, 17), QPointF(75, 17), road_types()[static_cast<size_t>(type)]);
    };
}

// A small tulip: IN and OUT as a dirt track, a grey junction branch with its two end bars, the
// white centre circle, and a plus sign.
void draw_junction(QPainter& p) {
    const QPointF centre(34, 19);
    const marvane::LineStyle& track = road_types()[3];
    marvane::draw_road_line(p, centre, QPointF(34, 32), track);
    marvane::draw_road_line(p, centre, QPointF(34, 7), track);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(track.color));
    p.drawPolygon(QPolygonF({QPointF(34, 1.5), QPointF(29.5, 9), QPointF(38.5, 9)}));
    const QColor grey(0x9e, 0x9e, 0x9e);
    const QPointF tip(53, 7);
    const QPointF along = (tip - centre) / QLineF(centre, tip).length();
    const QPointF across(-along.y(), along.x());
    p.setPen(QPen(grey, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(centre, tip);
    for (const auto& [back, half] : {std::pair{1.5, 4.0}, std::pair{5.5, 5.0}})
        p.drawLine(tip - back * along - half * across, tip - back * along + half * across);
    p.setPen(QPen(QColor(0x22, 0x22, 0x22), 1.0));
    p.setBrush(Qt::white);
    p.drawEllipse(centre, 3.5, 3.5);
    p.setPen(QPen(QColor(0x19, 0x76, 0xD2), 3.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(64, 17), QPointF(76, 17));
    p.drawLine(QPointF(70, 11), QPointF(70, 23));
}

Drawing text(const QString& label, const QColor& color, int pixel_size) {
    return [label, color, pixel_size](QPainter& p) {
        p.setPen(color);
        p.setFont(bold_font(pixel_size));
        p.drawText(QRectF(0, 0, kWidth, kHeight), Qt::AlignCenter, label);
    };
}

// A bold T with a text cursor beside it.
void draw_text_tool(QPainter& p) {
    text(QStringLiteral("T"), kInk, 24)(p);
    p.setPen(QPen(QColor(0x19, 0x76, 0xD2), 2.0));
    p.drawLine(QPointF(56, 8), QPointF(56, 26));
    p.drawLine(QPointF(53, 8), QPointF(59, 8));
    p.drawLine(QPointF(53, 26), QPointF(59, 26));
}

Drawing drawing_of(const QString& key) {
    if (key == QLatin1String("porta_sotto_push_button"))
        return draw_mirror;
    if (key == QLatin1String("delete_push_button"))
        return draw_bin;
    if (key == QLatin1String("highway_road_type"))
        return road(1);
    if (key == QLatin1String("asphalt_road_type"))
        return road(2);
    if (key == QLatin1String("dirt_track_road_type"))
        return road(3);
    if (key == QLatin1String("off_road_type"))
        return road(4);
    if (key == QLatin1String("bivio_push_button"))
        return draw_junction;
    if (key == QLatin1String("cap_push_button"))
        return text(QStringLiteral("CAP"), QColor(0xe6, 0x00, 0x00), 17);
    return draw_text_tool;
}

QImage button_image(const Drawing& drawing, bool down) {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    draw_key(p, down);
    if (down)
        p.translate(1, 1); // the drawing sinks with the key
    drawing(p);
    return image;
}

bool write_png(const QImage& image, const QString& path) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit();
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: toolbar_images <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "toolbar_images: cannot make %s\n", argv[1]);
        return 1;
    }
    for (const QString& key : marvane::toolbar_default_keys()) {
        const Drawing drawing = drawing_of(key);
        for (const bool down : {false, true}) {
            const QString path =
                folder.filePath(key + (down ? QStringLiteral("_on.png") : QStringLiteral("_off.png")));
            if (!write_png(button_image(drawing, down), path)) {
                std::fprintf(stderr, "toolbar_images: cannot write %s\n", qPrintable(path));
                return 1;
            }
        }
    }
    return 0;
}
