// Alerts: danger levels, holes, bumps, narrow passages, steep slopes.
#include "icon_set.h"

#include <QPainterPath>

namespace icon_set {
namespace {

// A danger triangle holding n exclamation marks (1, 2 or 3).
void danger(QPainter& p, int n) {
    // The width is read from the image because the danger entries ask for 108 px instead of 96.
    // The triangle then spans 104 px, with 2 px free at each side.
    const double w = p.device()->width();
    warning_triangle(p, QRectF(2, 2, w - 4, 92), 10);
    const double gap = 17;
    // Centres the row of marks on the image. At a width of 108, one mark stands at 54, two at 45.5
    // and 62.5, and three at 37, 54 and 71.
    const double first = w / 2 - gap * (n - 1) / 2.0;
    for (int i = 0; i < n; ++i)
        exclamation(p, first + gap * i, 36, 80, 9.5);
}

// A warning triangle with a small black picture inside.
void alert_with(QPainter& p, Draw inside) {
    // The picture is drawn second, over the white filling. It starts with the triangle's red pen
    // and white brush still set, so each picture picks its own; save and restore keep those
    // choices from the caller.
    warning_triangle(p, QRectF(2, 2, 92, 92), 9);
    p.save();
    inside(p);
    p.restore();
}

// The brush has to be switched off here: drawPath also fills open paths, and a caller such as the
// a04 entry arrives with a black brush set.
void road_profile(QPainter& p, const QPainterPath& path) {
    p.setPen(ink(7));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

} // namespace

// The letter and number that open each file name are what is_palette_png looks for, so a new name
// must keep that form to be cleaned up once it is dropped. The unary plus turns a lambda without
// captures into the plain function pointer that `Draw` needs. A last number, such as 108, replaces
// the default width; SVG entries leave `draw` null.
std::vector<Icon> alert_icons() {
    using S = Icon::Source;
    return {
        {"a01_pericolo_1.png", S::drawn, {}, +[](QPainter& p) { danger(p, 1); }, 108},
        {"a02_pericolo_2.png", S::drawn, {}, +[](QPainter& p) { danger(p, 2); }, 108},
        {"a03_pericolo_3.png", S::drawn, {}, +[](QPainter& p) { danger(p, 3); }, 108},
        {"a04_buca.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             QPainterPath path;
             path.moveTo(4, 50);
             path.lineTo(30, 50);
             path.cubicTo(34, 84, 62, 84, 66, 50);
             path.lineTo(92, 50);
             p.setPen(Qt::NoPen);
             p.setBrush(kInk);
             // The pit repeats the curve of the profile but is closed along the rim at y 50, so
             // only the hollow is filled. The profile is stroked afterwards and covers the edge of
             // the filling; a change to one curve must be made to the other too.
             QPainterPath pit;
             pit.moveTo(30, 50);
             pit.cubicTo(34, 84, 62, 84, 66, 50);
             pit.closeSubpath();
             p.drawPath(pit);
             road_profile(p, path);
         }},
        {"a05_dosso.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             QPainterPath path;
             path.moveTo(4, 70);
             path.lineTo(24, 70);
             // The control points at y 24 only pull the curve up. Its top lies at 70 / 4 + 24 * 3
             // / 4 = 35.5.
             path.cubicTo(34, 24, 62, 24, 72, 70);
             path.lineTo(92, 70);
             road_profile(p, path);
         }},
        {"a06_dossi_in_serie.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             QPainterPath path;
             path.moveTo(4, 66);
             // Each pass starts where the last one ended, so the humps join without a gap. They
             // end at x 33, 62 and 91, which leaves the closing line just 1 px to reach 92.
             for (int k = 0; k < 3; ++k)
                 path.cubicTo(8 + k * 29, 34, 26 + k * 29, 34, 33 + k * 29, 66);
             path.lineTo(92, 66);
             road_profile(p, path);
         }},
        {"a07_cunetta.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             QPainterPath path;
             path.moveTo(4, 36);
             path.lineTo(26, 36);
             path.lineTo(48, 70);
             path.lineTo(70, 36);
             path.lineTo(92, 36);
             road_profile(p, path);
         }},
        {"a08_gradino.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             QPainterPath path;
             path.moveTo(4, 34);
             path.lineTo(46, 34);
             path.lineTo(46, 68);
             path.lineTo(92, 68);
             road_profile(p, path);
             // The arrow points down at the lower road. Its tip at y 54 stays clear of the road
             // line, whose 7 px pen starts at 64.5.
             arrow(p, QPointF(62, 22), QPointF(62, 54), 5, kRed, 12);
         }},
        {"a09_restringimento.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             alert_with(
                 p, +[](QPainter& q) {
                     q.setPen(ink(6));
                     // The two road edges mirror each other about x 48. The road between them
                     // narrows from 32 px (32 to 64) at the bottom to 12 px (42 to 54) at the top.
                     // drawPolyline does not fill, so the triangle's white brush has no effect
                     // here.
                     q.drawPolyline(
                         QPolygonF{QPointF(32, 86), QPointF(32, 68), QPointF(42, 56), QPointF(42, 34)});
                     q.drawPolyline(
                         QPolygonF{QPointF(64, 86), QPointF(64, 68), QPointF(54, 56), QPointF(54, 34)});
                 });
         }},
        {"a10_salita_ripida.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             alert_with(
                 p, +[](QPainter& q) {
                     q.setPen(Qt::NoPen);
                     q.setBrush(kInk);
                     // The upright side is on the right, at x 72, so the wedge climbs from left to
                     // right. The percent sign sits above its low end, and bold_text sets its own
                     // pen, so the NoPen above does not hide it.
                     q.drawPolygon(QPolygonF{QPointF(24, 82), QPointF(72, 82), QPointF(72, 42)});
                     bold_text(q, QRectF(20, 40, 40, 28), QStringLiteral("%"), 24);
                 });
         }},
        {"a11_discesa_ripida.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             alert_with(
                 p, +[](QPainter& q) {
                     q.setPen(Qt::NoPen);
                     q.setBrush(kInk);
                     // The wedge of a10 mirrored about x 48: the upright side is now at x 24, the
                     // slope falls to the right, and the text box moves right with the low end.
                     q.drawPolygon(QPolygonF{QPointF(24, 82), QPointF(72, 82), QPointF(24, 42)});
                     bold_text(q, QRectF(38, 40, 40, 28), QStringLiteral("%"), 24);
                 });
         }},
        {"a12_griglia_bestiame.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             p.setPen(ink(5));
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(10, 22, 76, 52));
             p.setPen(ink(5));
             // Draws bars at x 22, 35, 48, 61 and 74. With the frame at 10 and 86, the gaps at
             // both ends are 12 px against 13 px between bars.
             for (int x = 22; x <= 74; x += 13)
                 p.drawLine(QPointF(x, 22), QPointF(x, 74));
             p.setPen(ink(5, kInk));
             p.drawLine(QPointF(4, 88), QPointF(92, 88));
         }},
        {"a13_curva_pericolosa.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             alert_with(
                 p, +[](QPainter& q) {
                     q.setPen(ink(7));
                     q.setBrush(Qt::NoBrush);
                     QPainterPath bend;
                     bend.moveTo(40, 84);
                     bend.lineTo(40, 62);
                     bend.cubicTo(40, 48, 58, 50, 58, 38);
                     q.drawPath(bend);
                     q.setPen(Qt::NoPen);
                     q.setBrush(kInk);
                     // The arrowhead's base at y 40 lies below the end of the bend at y 38, so the
                     // two overlap and the head hides the round end of the stroke.
                     q.drawPolygon(QPolygonF{QPointF(58, 26), QPointF(66, 40), QPointF(50, 40)});
                 });
         }},
        {"a14_fossato.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             QPainterPath path;
             path.moveTo(4, 40);
             path.lineTo(34, 40);
             path.lineTo(38, 78);
             path.lineTo(58, 78);
             path.lineTo(62, 40);
             path.lineTo(92, 40);
             road_profile(p, path);
         }},
        {"a15_precipizio.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             p.setPen(ink(7));
             p.drawPolyline(QPolygonF{QPointF(4, 30), QPointF(52, 30), QPointF(56, 90)});
             p.setPen(ink(4));
             // Draws four hatch strokes, starting at y 42, 54, 66 and 78. They slant down to the
             // left from the cliff face, on the side under the road.
             for (int y = 42; y <= 84; y += 12)
                 p.drawLine(QPointF(54, y), QPointF(40, y + 8));
             arrow(p, QPointF(70, 34), QPointF(70, 80), 5, kRed, 12);
         }},
        {"a16_roccia_affiorante.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             p.setPen(ink(6));
             p.setBrush(QColor(120, 120, 120));
             p.drawPolygon(QPolygonF{QPointF(24, 66), QPointF(34, 36), QPointF(52, 28), QPointF(70, 44),
                                     QPointF(76, 66)});
             // The ground line comes after the rock so that it runs over the rock's bottom edge,
             // which lies at the same y 66.
             p.setPen(ink(7));
             p.drawLine(QPointF(4, 66), QPointF(92, 66));
             exclamation(p, 86, 8, 44, 8);
         }},
        {"a17_animali.png", S::tabler, "paw"},
        {"a18_persone.png", S::tabler, "walk"},
        {"a19_scarsa_visibilita.png", S::tabler, "eye-off"},
        {"a20_polvere.png", S::tabler, "wind"},
        {"a21_linea_elettrica_bassa.png", S::tabler, "bolt"},
        {"a22_incidente.png", S::maki, "road-accident"},
        {"a23_ostacolo.png", S::tabler, "barrier-block"},
        {"a24_passaggio_stretto.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             p.setPen(ink(7));
             p.drawLine(QPointF(34, 6), QPointF(34, 90));
             p.drawLine(QPointF(62, 6), QPointF(62, 90));
             // Both arrows point inwards. With a 7 px pen the outer edges of the walls are at x
             // 30.5 and 65.5, so the tips at 30 and 66 stop half a pixel short of them.
             arrow(p, QPointF(10, 48), QPointF(30, 48), 5, kRed, 10);
             arrow(p, QPointF(86, 48), QPointF(66, 48), 5, kRed, 10);
         }},
    };
}

} // namespace icon_set
