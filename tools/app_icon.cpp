// Draws the program's icon for the desktop menu: app_icon <file.png> <size> writes a square PNG of
// size pixels: a roadbook page with a tulip (the junction diagram) and the CAP arrow.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

void draw_icon(QPainter& p, double s) {
    p.setRenderHint(QPainter::Antialiasing);
    // The page: white with a dark frame, on a rounded amber tile.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf2, 0xa9, 0x00));
    p.drawRoundedRect(QRectF(0.04 * s, 0.04 * s, 0.92 * s, 0.92 * s), 0.16 * s, 0.16 * s);
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(0x26, 0x32, 0x38), 0.025 * s));
    p.drawRoundedRect(QRectF(0.18 * s, 0.12 * s, 0.64 * s, 0.76 * s), 0.04 * s, 0.04 * s);
    // The tulip: the road in from below, a dot at the junction, the way out turning right, a side road.
    const QPointF junction(0.46 * s, 0.52 * s);
    QPen road(QColor(0x26, 0x32, 0x38), 0.06 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(road);
    p.drawLine(QPointF(0.46 * s, 0.80 * s), junction);
    p.drawLine(junction, QPointF(0.32 * s, 0.36 * s));
    QPainterPath out(junction);
    out.quadTo(QPointF(0.50 * s, 0.34 * s), QPointF(0.66 * s, 0.26 * s));
    p.setPen(QPen(QColor(0xd3, 0x2f, 0x2f), 0.07 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(out);
    // The arrow head of the way out.
    QPainterPath head;
    head.moveTo(0.71 * s, 0.23 * s);
    head.lineTo(0.59 * s, 0.22 * s);
    head.lineTo(0.66 * s, 0.33 * s);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd3, 0x2f, 0x2f));
    p.drawPath(head);
    p.setBrush(QColor(0x26, 0x32, 0x38));
    p.drawEllipse(QPointF(0.46 * s, 0.80 * s), 0.05 * s, 0.05 * s);
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: app_icon <file.png> <size>\n");
        return 2;
    }
    const int size = QString::fromLocal8Bit(argv[2]).toInt();
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "app_icon: size must be 16..1024\n");
        return 2;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        draw_icon(p, size);
    }
    if (!image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "app_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
