/*
 * Paints one direction diagram in layers: the IN road, the OUT vector, the junction branches, the
 * OUT selection mark, the icons and the centre. paint_diagram moves the painter's origin to the
 * canvas centre, so the helpers work in diagram coordinates, and their pens and fills go through
 * the DiagramInk so that screen and print share this code. The icon rectangles from paint_icons
 * are handed back for the hit-tests.
 */
#include "canvas/diagram_painter.h"

#include "canvas/diagram_geometry.h"
#include "canvas/junction_geometry.h"
#include "canvas/road_line.h"
#include "track/rounding.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace marvane {

namespace {
const QColor kBranchGrey(0x9e, 0x9e, 0x9e);
const QColor kWhite(0xff, 0xff, 0xff);
constexpr double kMarkRadius = 5.0;

QPen round_pen(const QColor& color, double width, const DiagramInk& ink) {
    QPen pen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // A cosmetic pen keeps its width in device pixels under any transform; ink.pen clears the flag
    // when widths must scale with the drawing.
    pen.setCosmetic(true);
    return ink.pen(pen);
}

void draw_out_vector(QPainter& painter, const OutVector& out, const LineStyle& style, const DiagramInk& ink) {
    draw_road_line(painter, QPointF(0, 0), out.tip, style, ink);
    painter.setPen(ink.pen(line_style_pen(style)));
    painter.setBrush(ink.colour(QColor::fromString(style.color)));
    painter.drawPolygon(QPolygon({out.arrowhead[0], out.arrowhead[1], out.arrowhead[2]}));
}

void draw_out_mark(QPainter& painter, const OutVector& out, const LineStyle& style, const DiagramInk& ink) {
    // Follows the road's thickness but is at least 2 wide: a thickness of 1 gives 2, and 3.5
    // rounds to 4.
    const int width = std::max(2, static_cast<int>(round_half_even(style.thickness)));
    QPen pen(QColor(0xe5, 0x39, 0x35), width);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(ink.pen(pen));
    const auto mark = out_selection_mark(out);
    painter.drawLine(mark[0], mark[1]);
}

void draw_marker(QPainter& painter, QPointF at, const QColor& pen, const QColor& fill,
                 const DiagramInk& ink) {
    painter.setPen(ink.pen(QPen(pen, 2.0)));
    painter.setBrush(ink.colour(fill));
    painter.drawEllipse(at, kMarkRadius, kMarkRadius);
}

// Marks the exact ends, not the truncated points the line is drawn between. translate_handle may
// give no point; then only the pivot and the tip are marked.
void draw_branch_highlight(QPainter& painter, const BranchEnds& ends, const DiagramInk& ink) {
    draw_marker(painter, ends.pivot, QColor(0x19, 0x76, 0xD2), kWhite, ink);
    draw_marker(painter, ends.tip, QColor(0xB7, 0x1C, 0x1C), kWhite, ink);
    if (const auto handle = translate_handle(ends))
        draw_marker(painter, *handle, QColor(0x21, 0x21, 0x21), QColor(0xFA, 0xFA, 0xFA), ink);
}

// Branches are grey whatever their road type; the type only widens them, adds the white centre
// line of a double road and lengthens the end bars.
void draw_branch(QPainter& painter, const Json& record, bool highlighted, const DiagramInk& ink) {
    const auto ends = branch_ends(record);
    if (!ends)
        return;
    const QPoint from = truncated(ends->pivot);
    const QPoint to = truncated(ends->tip);
    const double th = branch_thickness(record);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(round_pen(kBranchGrey, th, ink));
    painter.drawLine(from, to);
    // The effective type shapes the line, while the stored type goes to end_bars below. The
    // effective type indexes the table unchecked, so it must be within road_types().
    const LineStyle& type = road_types()[static_cast<size_t>(effective_branch_road_type(record))];
    if (type.lines == 2) {
        // The white line takes the type's own centre thickness, else half the branch's, and never
        // less than 1: a branch 6 wide without one gets 3, one 1.5 wide gets 1.
        painter.setPen(round_pen(kWhite, std::max(1.0, type.center_thickness.value_or(th / 2.0)), ink));
        painter.drawLine(from, to);
    }
    const auto bars = end_bars(*ends, stored_branch_road_type(record));
    if (!bars)
        return;
    painter.setPen(round_pen(kBranchGrey, 3.0, ink));
    for (const QLineF& bar : *bars)
        painter.drawLine(bar);
    if (highlighted)
        draw_branch_highlight(painter, *ends, ink);
}

void draw_branches(QPainter& painter, const DiagramScene& scene, const DiagramInk& ink) {
    for (const JsonRef& branch : scene.branches) {
        if (!branch)
            continue;
        // The scene holds the current junction as a record, not as an index into branches, so the
        // selected branch is found by comparing records.
        const bool highlighted =
            scene.branch_selected && scene.current_branch && same_record(*branch, *scene.current_branch);
        draw_branch(painter, *branch, highlighted, ink);
    }
}

void draw_centre(QPainter& painter, const DiagramInk& ink) {
    painter.setPen(ink.pen(QPen(QColor(0x22, 0x22, 0x22), 1.0)));
    painter.setBrush(ink.colour(kWhite));
    painter.drawEllipse(QPointF(0, 0), 6.0, 6.0);
}
} // namespace

std::optional<DiagramPaint> paint_diagram(QPainter& painter, const DiagramScene& scene, QSizeF size,
                                          IconImageCache& cache, const DiagramInk& ink) {
    if (!scene.b_in && !scene.b_out)
        return std::nullopt;
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double length = vector_length(size);
    // This shift is not undone here: a caller that goes on painting with the same painter must
    // save it before and restore it after.
    painter.translate(size.width() / 2.0, size.height() / 2.0);
    // The diagram is turned so that the IN always comes from straight below; only the OUT and the
    // branches vary in direction. style_in must not be null, nor style_out when both bearings are
    // set.
    draw_road_line(painter, QPointF(0, 0), QPointF(0, length), *scene.style_in, ink);
    // The OUT angle is relative to the IN, so it needs both bearings. With only one set, the IN
    // road, the icons and the centre are still painted, without OUT or branches.
    if (scene.b_in && scene.b_out) {
        const OutVector out = out_vector(out_delta(*scene.b_in, *scene.b_out), length);
        draw_out_vector(painter, out, *scene.style_out, ink);
        draw_branches(painter, scene, ink);
        // Drawn after the branches, so that none of them covers the mark.
        if (scene.out_selected)
            draw_out_mark(painter, out, *scene.style_out, ink);
    }
    DiagramPaint result;
    // True for a non-empty list, even when none of its icons could be drawn.
    result.had_icons = !scene.icons.empty();
    if (result.had_icons)
        result.icons = paint_icons(painter, scene.icons, scene.selected_icon, size, cache, ink);
    // Last, so that it covers the vectors' ends at the origin and stays visible over the icons.
    draw_centre(painter, ink);
    return result;
}

} // namespace marvane
