// Road signs: stop, give way, no entry, roundabout, mandatory directions, speed limits.
#include "icon_set.h"

#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace icon_set {
namespace {

// The 12 px pen on a radius of 41 reaches 47, just inside the image's half width of 48. Three
// digits get 30 px instead of 38, and bold_text also condenses text of more than two characters:
// "50" is drawn at 38 in normal width, "100" at 30 condensed.
void limit(QPainter& p, const QString& number) {
    p.setPen(ink(12, kRed));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(48, 48), 41, 41);
    bold_text(p, QRectF(10, 10, 76, 76), number, number.size() > 2 ? 30 : 38);
}

void blue_disc(QPainter& p) {
    p.setPen(ink(3, Qt::white));
    p.setBrush(kBlue);
    p.drawEllipse(QPointF(48, 48), 45, 45);
}

// A mandatory direction: a white arrow on a blue disc, turned by degrees (0 = straight ahead).
void mandatory(QPainter& p, double degrees) {
    blue_disc(p);
    // The origin moves to the centre of the disc first, so that the rotation turns the arrow about
    // that point. Positive angles turn clockwise: 135 makes the upward arrow point to the lower
    // right, -135 to the lower left. The transform stays on the painter, so a caller that draws
    // more afterwards would draw in turned coordinates.
    p.translate(48, 48);
    p.rotate(degrees);
    arrow(p, QPointF(0, 30), QPointF(0, -30), 11, Qt::white, 18);
}

void turn(QPainter& p, bool right) {
    blue_disc(p);
    // Mirrors the bend about x 48. To the right, the stem stands at x 36 and the arrow runs from
    // 50 to 78; to the left, the stem is at 60 and the arrow runs from 46 to 18.
    const double s = right ? 1 : -1;
    QPainterPath bend;
    bend.moveTo(48 - s * 12, 78);
    bend.lineTo(48 - s * 12, 52);
    bend.quadTo(48 - s * 12, 38, 48 + s * 4, 38);
    p.setPen(ink(11, Qt::white));
    p.setBrush(Qt::NoBrush);
    p.drawPath(bend);
    // The arrow starts 2 px before the end of the bend, so that shaft and curve overlap and read
    // as one line.
    arrow(p, QPointF(48 + s * 2, 38), QPointF(48 + s * 30, 38), 11, Qt::white, 18);
}

void roundabout(QPainter& p) {
    blue_disc(p);
    p.translate(48, 48);
    // Draws the same arc and head three times, turned by 0, 120 and 240 degrees. Without save and
    // restore the rotations would add up, and the third pass would land on 360, over the first.
    for (int k = 0; k < 3; ++k) {
        p.save();
        p.rotate(120.0 * k);
        QPainterPath arc;
        // Without arcMoveTo the path would begin at the origin, and arcTo would add a line from
        // there to the arc.
        arc.arcMoveTo(QRectF(-24, -24, 48, 48), 150);
        // Qt counts arc angles anticlockwise from the right, so the sweep of -70 runs clockwise
        // from 150 degrees to 80.
        arc.arcTo(QRectF(-24, -24, 48, 48), 150, -70);
        p.setPen(ink(9, Qt::white));
        p.setBrush(Qt::NoBrush);
        p.drawPath(arc);
        // 80 degrees is where the arc ends, so this must follow any change of its start or sweep.
        // The sine is negated for y because the y axis points down; the result is about (4.2,
        // -23.6).
        const double a = 80 * std::numbers::pi / 180;
        const QPointF tip(24 * std::cos(a), -24 * std::sin(a));
        const QPointF dir(std::sin(a), std::cos(a)); // clockwise tangent
        const QPointF n(-dir.y(), dir.x());
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // `tip` is the middle of the head's base, on the end of the arc. The point of the head
        // lies 13 px further along the tangent, and the base is 22 px wide.
        p.drawPolygon(QPolygonF{tip + dir * 13, tip + n * 11, tip - n * 11});
        p.restore();
    }
}

} // namespace

std::vector<Icon> sign_icons() {
    using S = Icon::Source;
    return {
        {"s01_stop.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             p.setPen(ink(4, Qt::white));
             p.setBrush(kRed);
             // The half step of 22.5 degrees gives the octagon flat sides at top, bottom, left and
             // right; a start of 0 would stand it on a corner.
             p.drawPolygon(regular_polygon(QPointF(48, 48), 46, 8, 22.5));
             bold_text(p, QRectF(4, 4, 88, 88), QStringLiteral("STOP"), 27, Qt::white);
         }},
        {"s02_dare_precedenza.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             p.setPen(ink(11, kRed));
             p.setBrush(Qt::white);
             // The 11 px pen adds 5.5 px around the corners, so the sign spans x 1.5 to 94.5. This
             // relies on the round joins of ink(); mitred joins would run past the image at these
             // sharp corners.
             p.drawPolygon(QPolygonF{QPointF(7, 12), QPointF(89, 12), QPointF(48, 88)});
         }},
        {"s03_divieto_di_accesso.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             p.setPen(ink(3, Qt::white));
             p.setBrush(kRed);
             p.drawEllipse(QPointF(48, 48), 45, 45);
             p.setPen(Qt::NoPen);
             p.setBrush(Qt::white);
             p.drawRect(QRectF(16, 40, 64, 16));
         }},
        {"s04_divieto_di_transito.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             p.setPen(ink(12, kRed));
             p.setBrush(Qt::white);
             p.drawEllipse(QPointF(48, 48), 41, 41);
         }},
        {"s05_rotatoria.png", S::drawn, {}, +[](QPainter& p) { roundabout(p); }},
        {"s06_senso_unico.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             p.setPen(ink(3, Qt::white));
             p.setBrush(kBlue);
             p.drawRoundedRect(QRectF(4, 22, 88, 52), 5, 5);
             // Runs along y 48, the middle of the panel, which reaches from 22 to 74.
             arrow(p, QPointF(16, 48), QPointF(82, 48), 10, Qt::white, 16);
         }},
        {"s07_diritto.png", S::drawn, {}, +[](QPainter& p) { mandatory(p, 0); }},
        {"s08_obbligo_a_destra.png", S::drawn, {}, +[](QPainter& p) { turn(p, true); }},
        {"s09_obbligo_a_sinistra.png", S::drawn, {}, +[](QPainter& p) { turn(p, false); }},
        {"s10_passaggio_a_destra.png", S::drawn, {}, +[](QPainter& p) { mandatory(p, 135); }},
        {"s11_passaggio_a_sinistra.png", S::drawn, {}, +[](QPainter& p) { mandatory(p, -135); }},
        {"s12_limite_20.png", S::drawn, {}, +[](QPainter& p) { limit(p, "20"); }},
        {"s13_limite_30.png", S::drawn, {}, +[](QPainter& p) { limit(p, "30"); }},
        {"s14_limite_40.png", S::drawn, {}, +[](QPainter& p) { limit(p, "40"); }},
        {"s15_limite_50.png", S::drawn, {}, +[](QPainter& p) { limit(p, "50"); }},
        {"s16_limite_60.png", S::drawn, {}, +[](QPainter& p) { limit(p, "60"); }},
        {"s17_limite_70.png", S::drawn, {}, +[](QPainter& p) { limit(p, "70"); }},
        {"s18_limite_80.png", S::drawn, {}, +[](QPainter& p) { limit(p, "80"); }},
        {"s19_limite_90.png", S::drawn, {}, +[](QPainter& p) { limit(p, "90"); }},
        {"s20_limite_100.png", S::drawn, {}, +[](QPainter& p) { limit(p, "100"); }},
        {"s21_limite_110.png", S::drawn, {}, +[](QPainter& p) { limit(p, "110"); }},
        {"s22_limite_130.png", S::drawn, {}, +[](QPainter& p) { limit(p, "130"); }},
        {"s23_fine_limiti.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             p.setPen(ink(3, QColor(90, 90, 90)));
             p.setBrush(Qt::white);
             p.drawEllipse(QPointF(48, 48), 44, 44);
             QPainterPath inside;
             inside.addEllipse(QPointF(48, 48), 42, 42);
             // The clip radius of 42 keeps the strokes within the ring, whose inner edge is at
             // 42.5. The clip stays on the painter, so anything added after the strokes would be
             // cut off too.
             p.setClipPath(inside);
             p.setPen(ink(5, kInk));
             // Five parallel strokes, shifted by -16 to 16 px in both directions, make a band
             // across the middle.
             for (int k = -2; k <= 2; ++k)
                 p.drawLine(QPointF(6 + k * 8, 90 + k * 8), QPointF(90 + k * 8, 6 + k * 8));
         }},
        {"s24_semaforo.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             warning_triangle(p, QRectF(2, 2, 92, 92), 9);
             p.setPen(Qt::NoPen);
             p.setBrush(kInk);
             p.drawRoundedRect(QRectF(38, 32, 20, 52), 5, 5);
             const QColor lights[] = {kRed, QColor(250, 190, 20), QColor(30, 160, 60)};
             // The lamps are centred at y 41, 57 and 73 with a radius of 6, so they fill 35 to 79
             // inside the black case, which spans 32 to 84.
             for (int k = 0; k < 3; ++k) {
                 p.setBrush(lights[k]);
                 p.drawEllipse(QPointF(48, 41 + k * 16), 6, 6);
             }
         }},
        {"s25_passaggio_a_livello.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             // Each pass draws one board of the cross around the centre of the image, and the
             // restore brings back the unturned coordinates for the next. The board at -45 degrees
             // comes second and lies on top.
             for (const double turn_by : {45.0, -45.0}) {
                 p.save();
                 p.translate(48, 48);
                 p.rotate(turn_by);
                 p.setPen(ink(3, kRed));
                 p.setBrush(Qt::white);
                 p.drawRect(QRectF(-46, -9, 92, 18));
                 p.setPen(Qt::NoPen);
                 p.setBrush(kRed);
                 // Three red stripes of 14 px with gaps of 14 px between them: -38 to -24, -10 to
                 // 4 and 18 to 32, on a board from -46 to 46.
                 for (const double x : {-38.0, -10.0, 18.0})
                     p.drawRect(QRectF(x, -9, 14, 18));
                 p.restore();
             }
         }},
        {"s26_strada_senza_uscita.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             p.setPen(ink(3, Qt::white));
             p.setBrush(kBlue);
             p.drawRoundedRect(QRectF(6, 6, 84, 84), 6, 6);
             p.setPen(Qt::NoPen);
             p.setBrush(Qt::white);
             p.drawRect(QRectF(40, 34, 16, 48));
             p.setBrush(kRed);
             // The red bar ends at y 32 and the white stem starts at 34, so 2 px of blue keep them
             // apart.
             p.drawRect(QRectF(22, 18, 52, 14));
         }},
        {"s27_dogana.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             p.setPen(ink(3, Qt::white));
             p.setBrush(kBlue);
             // The width comes from the image, which the 130 at the end of this entry sets, so the
             // panel is 126 px wide. The text is centred in the same rectangle, and both must
             // change together.
             p.drawRoundedRect(QRectF(2, 26, p.device()->width() - 4, 44), 5, 5);
             bold_text(p, QRectF(2, 26, p.device()->width() - 4, 44), QStringLiteral("DOGANA"), 24,
                       Qt::white);
         },
         130},
    };
}

} // namespace icon_set
