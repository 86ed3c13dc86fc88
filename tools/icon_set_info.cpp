// Info: fuel, services, checkpoints, start and finish, speed zones.
#include "icon_set.h"

#include <QPainterPath>

namespace icon_set {
namespace {

// The 9 px pen on a radius of 42 covers 37.5 to 46.5, so the ring stays inside the 96 px image.
// bold_text sets a pen of its own, so the text comes out in its default ink whatever the ring's
// colour.
void ringed(QPainter& p, const QColor& ring, const QString& text, double size) {
    p.setPen(ink(9, ring));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(48, 48), 42, 42);
    bold_text(p, QRectF(6, 6, 84, 84), text, size);
}

void speed_zone(QPainter& p, bool end) {
    ringed(p, end ? QColor(120, 120, 120) : kRed, QStringLiteral("ZV"), 40);
    if (end) {
        QPainterPath inside;
        // The clip radius of 37 is just inside the ring's inner edge at 37.5, so the strokes below
        // end at the ring without crossing it.
        inside.addEllipse(QPointF(48, 48), 37, 37);
        p.setClipPath(inside);
        p.setPen(ink(4, kInk));
        // Draws three parallel strokes rising to the right. Each step of k moves a stroke 8 px
        // right and 8 px down, at right angles to its direction, so they lie about 11 px apart.
        for (int k = -1; k <= 1; ++k)
            p.drawLine(QPointF(8 + k * 8, 88 + k * 8), QPointF(88 + k * 8, 8 + k * 8));
        p.setClipping(false);
    }
}

void fork(QPainter& p, bool right) {
    // Mirrors the fork about x 48. For the right-hand fork the plain branch ends at x 18 and the
    // arrow at 82; for the left-hand one they end at 78 and 14.
    const double side = right ? 1 : -1;
    p.setPen(ink(9));
    p.drawLine(QPointF(48, 90), QPointF(48, 50));
    p.drawLine(QPointF(48, 50), QPointF(48 - side * 30, 14));
    // The arrow starts 2 px below the junction at y 50, so its shaft overlaps the stem.
    arrow(p, QPointF(48, 52), QPointF(48 + side * 34, 12), 9, kInk, 16);
}

} // namespace

std::vector<Icon> info_icons() {
    using S = Icon::Source;
    return {
        {"i01_rifornimento.png", S::tabler, "gas-station"},
        {"i02_controllo_passaggio.png", S::drawn, {}, +[](QPainter& p) { ringed(p, kBlue, "CP", 40); }},
        {"i03_inizio_zona_velocita.png", S::drawn, {}, +[](QPainter& p) { speed_zone(p, false); }},
        {"i04_fine_zona_velocita.png", S::drawn, {}, +[](QPainter& p) { speed_zone(p, true); }},
        {"i05_partenza.png", S::tabler, "flag"},
        {"i06_arrivo.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             // Six by four cells of 12 px make a flag from 18 to 90 across and 10 to 58 down. A
             // cell is black when row plus column is even, so the top left one is black.
             const double cell = 12;
             p.setPen(Qt::NoPen);
             for (int r = 0; r < 4; ++r)
                 for (int c = 0; c < 6; ++c) {
                     p.setBrush((r + c) % 2 ? Qt::white : kInk);
                     p.drawRect(QRectF(18 + c * cell, 10 + r * cell, cell, cell));
                 }
             // The outline closes the white cells at the edge, which would otherwise have no
             // border on a light background. The brush is off so that the rectangle does not paint
             // over the cells.
             p.setPen(ink(4));
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(18, 10, 6 * cell, 4 * cell));
             p.setPen(ink(7));
             // The pole comes last; its 7 px pen reaches from 12.5 to 19.5 and covers the flag's
             // left edge at 18.
             p.drawLine(QPointF(16, 8), QPointF(16, 90));
         }},
        {"i07_assistenza.png", S::tabler, "tool"},
        {"i08_officina.png", S::maki, "car-repair"},
        {"i09_pronto_soccorso.png", S::tabler, "first-aid-kit"},
        {"i10_ospedale.png", S::maki, "hospital"},
        {"i11_elisoccorso.png", S::tabler, "helicopter-landing"},
        {"i12_parcheggio.png", S::tabler, "parking"},
        {"i13_ristoro.png", S::tabler, "tools-kitchen-2"},
        {"i14_acqua_potabile.png", S::maki, "drinking-water"},
        {"i15_telefono.png", S::tabler, "phone"},
        {"i16_informazioni.png", S::tabler, "info-circle"},
        {"i17_controllo_orario.png", S::tabler, "clock"},
        {"i18_neutralizzazione.png", S::tabler, "clock-stop"},
        {"i19_bivacco.png", S::tabler, "tent"},
        {"i20_polizia.png", S::maki, "police"},
        {"i21_sos.png", S::tabler, "sos"},
        {"i22_waypoint.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             p.setPen(ink(8));
             p.setBrush(Qt::white);
             // Four corners starting at -90 degrees give a square standing on its point, with
             // corners at (48, 4), (92, 48), (48, 92) and (4, 48).
             p.drawPolygon(regular_polygon(QPointF(48, 48), 44, 4, -90));
             bold_text(p, QRectF(8, 8, 80, 80), QStringLiteral("WP"), 32);
         }},
        {"i23_bivio_a_sinistra.png", S::drawn, {}, +[](QPainter& p) { fork(p, false); }},
        {"i24_bivio_a_destra.png", S::drawn, {}, +[](QPainter& p) { fork(p, true); }},
        {"i25_gps.png", S::tabler, "gps"},
    };
}

} // namespace icon_set
