// Points of interest: buildings, landmarks, bridges, antennas.
#include "icon_set.h"

namespace icon_set {

// An SVG entry needs only its set and the icon's name there: "bridge" with `maki` makes rendered()
// read bridge.svg from the Maki folder. The name must therefore match a file of that set exactly,
// as one file that cannot be read ends the whole run.
std::vector<Icon> poi_icons() {
    using S = Icon::Source;
    return {
        {"p01_ponte.png", S::maki, "bridge"},
        {"p02_villaggio.png", S::maki, "village"},
        {"p03_citta.png", S::maki, "city"},
        {"p04_chiesa.png", S::tabler, "building-church"},
        {"p05_moschea.png", S::tabler, "building-mosque"},
        {"p06_torre.png", S::tabler, "tower"},
        {"p07_ferrovia.png", S::maki, "rail"},
        {"p08_antenna.png", S::tabler, "building-broadcast-tower"},
        {"p09_faro.png", S::tabler, "building-lighthouse"},
        {"p10_castello.png", S::tabler, "building-castle"},
        {"p11_rovine.png", S::tabler, "building-arch"},
        {"p12_cimitero.png", S::maki, "cemetery"},
        {"p13_diga.png", S::maki, "dam"},
        {"p14_pozzo.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             p.setPen(ink(6));
             p.setBrush(Qt::NoBrush);
             p.drawLine(QPointF(22, 14), QPointF(74, 14));
             p.drawLine(QPointF(26, 14), QPointF(26, 54));
             p.drawLine(QPointF(70, 14), QPointF(70, 54));
             p.drawLine(QPointF(48, 14), QPointF(48, 34));
             p.setBrush(kInk);
             // The bucket's top edge at y 34 is where the rope ends, so it hangs from the rope.
             p.drawRect(QRectF(42, 34, 12, 10));
             p.setBrush(QColor(150, 150, 150));
             // The wall is drawn after the posts, which end on its top edge at y 54, so its
             // filling and outline cover their round ends.
             p.drawRect(QRectF(14, 54, 68, 34));
             p.setPen(ink(3));
             // The pieces start at x 14, 31, 48 and 65, each where the one before ended, and
             // together make a single joint from 14 to 82, halfway up the wall.
             for (int x = 14; x < 82; x += 17)
                 p.drawLine(QPointF(x, 71), QPointF(x + 17, 71));
         }},
        {"p15_mulino_a_vento.png", S::tabler, "windmill"},
        {"p16_fabbrica.png", S::tabler, "building-factory"},
        {"p17_miniera.png", S::tabler, "pick"},
        {"p18_fattoria.png", S::maki, "farm"},
        {"p19_casa.png", S::tabler, "home"},
        {"p20_recinto.png", S::tabler, "fence"},
        {"p21_cancello.png", S::maki, "gate"},
        {"p22_monumento.png", S::tabler, "building-monument"},
        {"p23_traliccio.png",
         S::drawn,
         {},
         +[](QPainter& p) {
             p.setPen(ink(5));
             p.setBrush(Qt::NoBrush);
             // The two legs and the short top are one open line, so the foot of the pylon stays
             // open. The legs lean inwards, from 26 and 70 at the bottom to 44 and 52 at the top.
             p.drawPolyline(QPolygonF{QPointF(26, 90), QPointF(44, 8), QPointF(52, 8), QPointF(70, 90)});
             p.drawLine(QPointF(14, 26), QPointF(82, 26));
             p.drawLine(QPointF(22, 44), QPointF(74, 44));
             p.setPen(ink(3));
             // The upper braces cross between the two arms and end on the legs, which stand at
             // about x 40 and 56 at y 26, and 36 and 60 at y 44. If the legs or arms move, these
             // points have to move too. The lower pair ends inside the legs.
             p.drawLine(QPointF(40, 26), QPointF(60, 44));
             p.drawLine(QPointF(56, 26), QPointF(36, 44));
             p.drawLine(QPointF(35, 50), QPointF(63, 88));
             p.drawLine(QPointF(61, 50), QPointF(33, 88));
         }},
        {"p24_aeroporto.png", S::maki, "airport"},
        {"p25_galleria.png", S::tabler, "building-tunnel"},
        {"p26_sbarra.png", S::maki, "lift-gate"},
        {"p27_muro.png", S::tabler, "wall"},
        {"p28_torre_di_osservazione.png", S::maki, "observation-tower"},
    };
}

} // namespace icon_set
