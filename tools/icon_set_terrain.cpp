// Terrain: surfaces, dunes, stones, water.
#include "icon_set.h"

#include <QPainterPath>

#include <cmath>

namespace icon_set {
namespace {

// Builds the list of terrain icons, most of them painted with QPainter calls and the rest naming a
// tabler or maki symbol. The small helpers paint one motif each, and the table's functions combine
// them with fixed coordinates on a grid about 96 units wide, centred on x = 48. Nothing here saves
// or restores the painter, so pen, brush and composition mode carry over from one call to the
// next, and each helper sets the pen it needs before drawing. Calls paint in order, so later
// shapes cover earlier ones.
const QColor kSand(222, 178, 92);
const QColor kWater(30, 110, 200);

// A dune: a crest with a steep slip face on the right, shaded.
void dune(QPainter& p, double left, double right, double base, double top) {
    // The crest sits 62% of the way across, which makes the right side the steeper one: for left 6
    // and right 90 it falls at 58.08.
    const double crest = left + (right - left) * 0.62;
    QPainterPath shape;
    shape.moveTo(left, base);
    // The second control point has the same height as the crest, so the curve arrives there level.
    // Its 10 units are fixed and do not scale with the dune's width.
    shape.cubicTo(left + (crest - left) * 0.45, base - (base - top) * 0.2, crest - 10, top, crest, top);
    shape.quadTo(crest + (right - crest) * 0.5, top + (base - top) * 0.35, right, base);
    shape.closeSubpath();
    p.setPen(ink(5));
    p.setBrush(kSand);
    p.drawPath(shape);
    QPainterPath face;
    face.moveTo(crest, top);
    // Repeats the outline's right-hand curve exactly. Change both together, or the shading will no
    // longer follow the edge.
    face.quadTo(crest + (right - crest) * 0.5, top + (base - top) * 0.35, right, base);
    face.lineTo(crest + (right - crest) * 0.1, base);
    face.closeSubpath();
    // Without an outline the shading has no ink border of its own. This pen stays set on return,
    // so a caller that draws lines next must set another.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(160, 115, 40));
    p.drawPath(face);
}

void ground(QPainter& p, double y = 80) {
    p.setPen(ink(5));
    p.drawLine(QPointF(6, y), QPointF(90, y));
}

void stone(QPainter& p, QPointF c, double r, double turn) {
    p.setPen(ink(4));
    p.setBrush(QColor(120, 120, 120));
    QPolygonF shape = regular_polygon(c, r, 7, turn);
    // Two corners are shifted by a share of the radius so the stone looks irregular at any size.
    // The corners are picked by index, so the count of 7 passed above must not drop below 6.
    shape[2] += QPointF(r * 0.15, r * 0.1);
    shape[5] -= QPointF(r * 0.1, r * 0.2);
    p.drawPolygon(shape);
}

void waves(QPainter& p, double top, int rows, double gap, const QColor& color, double width = 6) {
    p.setPen(ink(width, color));
    // The wave path is open, and drawPath would fill the area under its arcs with whatever brush
    // was left set.
    p.setBrush(Qt::NoBrush);
    for (int r = 0; r < rows; ++r) {
        QPainterPath wave;
        const double y = top + r * gap;
        wave.moveTo(8, y);
        // Four arcs of 20 units run from x = 8 to 88, bending up for even k and down for odd. A
        // quadratic curve reaches half its control offset, so the 8 gives a swing of 4 units.
        for (int k = 0; k < 4; ++k)
            wave.quadTo(8 + k * 20 + 10, y + (k % 2 ? 8 : -8), 8 + (k + 1) * 20, y);
        p.drawPath(wave);
    }
}

// Scatters dots from a seeded generator, so the same arguments give the same picture on every run.
// Centres stay inside the area, but a dot may reach beyond its edge by r.
void dots(QPainter& p, QRectF area, int count, double r, unsigned seed) {
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    for (int i = 0; i < count; ++i) {
        // Unsigned overflow wraps by definition, which the generator relies on. The shift drops
        // the lowest bits, which repeat after short cycles. With 32-bit unsigned, seed 7 becomes
        // 3429651764, shifted 13397077, so fx is 0.077 and in an area starting at 10 and 76 wide x
        // is 15.852.
        seed = seed * 1103515245u + 12345u;
        const double fx = ((seed >> 8) % 1000) / 1000.0;
        seed = seed * 1103515245u + 12345u;
        const double fy = ((seed >> 8) % 1000) / 1000.0;
        p.drawEllipse(QPointF(area.left() + fx * area.width(), area.top() + fy * area.height()), r, r);
    }
}

// The edges close in to 35% of the spread at the top for perspective: a spread of 22 gives x = 26
// and 70 at the bottom, 40.3 and 55.7 at the top.
void road(QPainter& p, double spread) {
    p.setPen(ink(6));
    p.drawLine(QPointF(48 - spread, 90), QPointF(48 - spread * 0.35, 8));
    p.drawLine(QPointF(48 + spread, 90), QPointF(48 + spread * 0.35, 8));
}

// All blades scale with h: the outer two lean out by 0.45 h and reach 0.8 h, so h = 40 puts their
// tips 18 units aside and 32 up.
void tuft(QPainter& p, double x, double base, double h) {
    p.setPen(ink(5, QColor(40, 130, 50)));
    p.drawLine(QPointF(x, base), QPointF(x - h * 0.45, base - h * 0.8));
    p.drawLine(QPointF(x, base), QPointF(x, base - h));
    p.drawLine(QPointF(x, base), QPointF(x + h * 0.45, base - h * 0.8));
}

} // namespace

// Each entry gives a file name, a source, a symbol name and, for drawn icons, a painting function.
// The unary plus turns each lambda into a plain function pointer, which works only while it
// captures nothing.
std::vector<Icon> terrain_icons() {
    using S = Icon::Source;
    return {
        {"t01_dune.png", S::drawn, {}, +[](QPainter& p) { dune(p, 6, 90, 80, 22); }},
        {"t02_dune_grandi.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             // The lower dune goes first so that the taller one overlaps it and appears nearer.
             dune(p, 30, 92, 84, 30);
             dune(p, 4, 70, 84, 8);
         }},
        {"t03_cordone_di_dune.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             dune(p, 4, 40, 70, 40);
             dune(p, 30, 66, 70, 36);
             dune(p, 56, 92, 70, 40);
             ground(p, 84);
         }},
        {"t04_sabbia.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             dots(p, QRectF(10, 44, 76, 32), 34, 3.2, 7);
             ground(p, 82);
             p.setPen(ink(5, kSand.darker(130)));
             // Qt counts arc angles in sixteenths of a degree, counterclockwise from three
             // o'clock: this starts at 20 degrees and sweeps 140, leaving an arch over the dots.
             p.drawArc(QRectF(14, 18, 68, 44), 20 * 16, 140 * 16);
         }},
        {"t05_fesh_fesh.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             dots(p, QRectF(8, 30, 80, 50), 90, 2.4, 11);
             // With a single row the gap is never applied, so 0 is fine here.
             waves(p, 20, 1, 0, kSand.darker(140), 5);
             ground(p, 84);
         }},
        {"t06_pietre.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             stone(p, {24, 66}, 12, 10);
             stone(p, {52, 70}, 9, 40);
             stone(p, {74, 62}, 13, 0);
             stone(p, {40, 44}, 8, 20);
             ground(p, 84);
         }},
        {"t07_massi.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             stone(p, {32, 52}, 26, 15);
             stone(p, {70, 62}, 18, 50);
             ground(p, 84);
         }},
        {"t08_ghiaia.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             p.setPen(ink(3));
             p.setBrush(QColor(150, 150, 150));
             // The middle row moves right by 8, half the column spacing, so its pebbles sit
             // between those above and below.
             for (int i = 0; i < 5; ++i)
                 for (int j = 0; j < 3; ++j)
                     p.drawEllipse(QPointF(16 + i * 16 + (j % 2) * 8, 46 + j * 12), 5.5, 4.5);
             ground(p, 84);
         }},
        {"t09_guado.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             road(p, 22);
             // Source mode replaces pixels, so the transparent fill erases the road between y = 36
             // and 66. Under normal blending a transparent fill would change nothing.
             p.setCompositionMode(QPainter::CompositionMode_Source);
             p.fillRect(QRectF(0, 36, 96, 30), Qt::transparent);
             // Normal blending must return before the waves, or their smoothed edges would
             // overwrite pixels instead of mixing with them.
             p.setCompositionMode(QPainter::CompositionMode_SourceOver);
             waves(p, 42, 2, 16, kWater);
         }},
        {"t10_acqua.png", S::drawn, {}, +[](QPainter& p) { waves(p, 28, 3, 20, kWater); }},
        {"t11_fango.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             p.setPen(ink(5));
             p.setBrush(QColor(110, 78, 45));
             QPainterPath puddle;
             puddle.moveTo(10, 66);
             puddle.cubicTo(10, 44, 40, 52, 52, 46);
             puddle.cubicTo(70, 40, 90, 50, 86, 66);
             puddle.cubicTo(80, 82, 20, 84, 10, 66);
             p.drawPath(puddle);
             p.setBrush(QColor(110, 78, 45));
             p.drawEllipse(QPointF(30, 26), 6, 6);
             p.drawEllipse(QPointF(62, 20), 5, 5);
         }},
        {"t12_erba.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             tuft(p, 22, 78, 40);
             tuft(p, 50, 78, 52);
             tuft(p, 76, 78, 36);
             ground(p, 80);
         }},
        {"t13_bosco.png", S::tabler, "trees"},
        {"t14_albero_isolato.png", S::tabler, "tree"},
        {"t15_cactus.png", S::tabler, "cactus"},
        {"t16_montagna.png", S::maki, "mountain"},
        {"t17_neve.png", S::tabler, "snowflake"},
        {"t18_palude.png", S::maki, "wetland"},
        {"t19_asfalto.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(70, 70, 70));
             p.drawPolygon(QPolygonF{QPointF(14, 92), QPointF(34, 4), QPointF(62, 4), QPointF(82, 92)});
             QPen dash = ink(5, Qt::white);
             // Flat caps keep the dashes at their set length; round or square ones would lengthen
             // each by half the pen width at both ends.
             dash.setCapStyle(Qt::FlatCap);
             // Dash lengths are multiples of the pen width: at width 5 this means 12 units drawn
             // and 10 left open.
             dash.setDashPattern({2.4, 2.0});
             p.setPen(dash);
             p.drawLine(QPointF(48, 90), QPointF(48, 6));
         }},
        {"t20_sterrato.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             road(p, 22);
             dots(p, QRectF(36, 14, 24, 72), 14, 2.6, 5);
         }},
        {"t21_tracce_multiple.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             p.setPen(ink(4));
             // Five tracks fan out upwards, 6 units apart at the bottom (x = 36 to 60) and 18
             // apart at the top (x = 12 to 84).
             for (int k = -2; k <= 2; ++k)
                 p.drawLine(QPointF(48 + k * 6, 90), QPointF(48 + k * 18, 8));
         }},
        {"t22_fuoripista.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             QPen pen = ink(7, QColor(211, 32, 39));
             pen.setDashPattern({1.6, 1.6});
             p.setPen(pen);
             // No brush is set here, so this open curve stays a bare line only if the painter
             // arrives without one.
             QPainterPath path;
             path.moveTo(30, 90);
             path.cubicTo(10, 60, 80, 46, 60, 8);
             p.drawPath(path);
         }},
        {"t23_cresta.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             p.setPen(ink(6));
             p.setBrush(QColor(150, 150, 150));
             p.drawPolygon(QPolygonF{QPointF(4, 80), QPointF(26, 44), QPointF(38, 54), QPointF(54, 22),
                                     QPointF(70, 46), QPointF(92, 80)});
             p.setPen(ink(4));
             // Hatching strokes start at x = 30, 41, 52, 63 and 74, each leaning right as it
             // rises.
             for (int x = 30; x <= 74; x += 11)
                 p.drawLine(QPointF(x, 80), QPointF(x + 6, 66));
         }},
        {"t24_oued.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             QPen bank = ink(5);
             // At pen width 5 the banks break into 10-unit dashes with 7-unit gaps.
             bank.setDashPattern({2.0, 1.4});
             p.setPen(bank);
             p.drawLine(QPointF(22, 8), QPointF(22, 90));
             p.drawLine(QPointF(74, 8), QPointF(74, 90));
             // The area is inset from the banks: with radius 3 the dots span at most x = 27 to 69,
             // between lines at 22 and 74.
             dots(p, QRectF(30, 12, 36, 72), 22, 3, 3);
         }},
        {"t25_salita.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             p.setPen(ink(5));
             p.setBrush(QColor(200, 200, 200));
             p.drawPolygon(QPolygonF{QPointF(6, 84), QPointF(90, 84), QPointF(90, 24)});
             // The arrow's ends lie about 5 units above the slope, nearly parallel to it; move
             // them along with the triangle's corners.
             arrow(p, QPointF(18, 70), QPointF(72, 32), 6, QColor(17, 17, 17));
         }},
        {"t26_discesa.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             p.setPen(ink(5));
             p.setBrush(QColor(200, 200, 200));
             p.drawPolygon(QPolygonF{QPointF(6, 24), QPointF(6, 84), QPointF(90, 84)});
             arrow(p, QPointF(20, 34), QPointF(74, 72), 6, QColor(17, 17, 17));
         }},
    };
}

} // namespace icon_set
