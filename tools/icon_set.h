#pragma once

#include <QColor>
#include <QPainter>
#include <QSize>
#include <QString>

#include <vector>

namespace icon_set {

// Every shipped icon is drawn on a transparent image of this height (wider for a few), so the
// palette's 35 px tiles and the diagrams' 28 px icons are both made by scaling down.
inline constexpr int kSide = 96;

// The inks the drawn icons share.
inline const QColor kInk(17, 17, 17);
inline const QColor kRed(211, 32, 39);
inline const QColor kBlue(20, 80, 170);

using Draw = void (*)(QPainter& p);

// One shipped icon: its file name in the program's Icons folder and where it comes from.
struct Icon {
    QString file;
    enum class Source { drawn, tabler, maki } source = Source::drawn;
    QString svg; // icon name in its set, for the SVG sources
    Draw draw = nullptr;
    int width = kSide;
};

// The whole shipped set, tab by tab.
std::vector<Icon> terrain_icons();
std::vector<Icon> alert_icons();
std::vector<Icon> info_icons();
std::vector<Icon> poi_icons();
std::vector<Icon> sign_icons();

// Shared drawing helpers (icon_set_draw.cpp).
QPen ink(double width = 6.0, const QColor& color = QColor(17, 17, 17));
void warning_triangle(QPainter& p, const QRectF& box, double border = 9.0);
void exclamation(QPainter& p, double cx, double top, double bottom, double width);
void bold_text(QPainter& p, const QRectF& box, const QString& text, double pixel_size,
               const QColor& color = QColor(17, 17, 17));
void arrow(QPainter& p, QPointF from, QPointF to, double width, const QColor& color, double head = 16.0);
QPolygonF regular_polygon(QPointF centre, double radius, int corners, double start_degrees);

} // namespace icon_set
