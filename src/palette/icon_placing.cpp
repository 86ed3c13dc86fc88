// A click on a palette tile places its icon on the current note's diagram.
#include "app/mainwindow.h"
#include "canvas/icon_geometry.h"
#include "canvas/vector_canvas.h"
#include "notes/note_row.h"
#include "palette/icon_placement.h"
#include "palette/palette_tile.h"
#include "palette/icon_slots.h"

#include <QStatusBar>
#include <QToolButton>

namespace marvane {

namespace {
constexpr QSizeF kUsualCanvas(220.0, 159.0);

// The boxes of the icons already on the diagram, from the centre: as painted when the diagram
// shows them all, else a slot-sized box at each record's place.
std::vector<QRectF> placed_boxes(const TrackPoint& point, const VectorCanvas* canvas) {
    const QSizeF size = canvas ? QSizeF(canvas->size()) : kUsualCanvas;
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    const SharedList icons = point.icone();
    std::vector<QRectF> boxes;
    if (!icons)
        return boxes;
    if (canvas && canvas->_icon_rects_widget.size() == icons->size()) {
        for (const QRect& r : canvas->_icon_rects_widget)
            boxes.push_back(QRectF(r).translated(-centre));
        return boxes;
    }
    for (const JsonRef& icon : *icons)
        if (icon && icon->is_object())
            boxes.emplace_back(icon_placement(*icon, QSize(28, 28), size).anchor,
                               QSizeF(ICON_SLOT, ICON_SLOT));
    return boxes;
}
} // namespace

void MainWindow::_on_tab_icon_click(const QString& prefix, QToolButton* tile) {
    std::optional<TileRecord> record;
    if (const auto tab = _tab_btn_info.find(prefix); tab != _tab_btn_info.end())
        if (const auto found = tab->second.find(tile); found != tab->second.end())
            record = found->second;
    if (!record) {
        statusBar()->showMessage(t(QStringLiteral("status.icon_not_found")), 1500);
        return;
    }
    const std::optional<int> note = _current_note();
    if (!note) {
        statusBar()->showMessage(t(QStringLiteral("status.select_note_for_icon")), 2000);
        return;
    }
    const auto idx = _note_idx_by_num.find(*note);
    if (idx == _note_idx_by_num.end() || idx->second < 0 || idx->second >= point_count(database_traccia)) {
        statusBar()->showMessage(t(QStringLiteral("status.note_not_found")), 1500);
        return;
    }
    TrackPoint& point = (*database_traccia)[static_cast<std::size_t>(idx->second)];
    NoteRow* shown = _note_row(note);
    const VectorCanvas* canvas = shown ? shown->canvasB : nullptr;
    JsonRef icon = new_placed_icon(record->file);
    const QPointF slot =
        free_icon_slot(canvas ? QSizeF(canvas->size()) : kUsualCanvas, placed_boxes(point, canvas));
    (*icon)["pos"] = Json::array({slot.x(), slot.y()});
    const SharedList icons = append_placed_icon(point, std::move(icon));
    if (NoteRow* row = _note_row(note); row && row->canvasB)
        row->canvasB->set_icons(icons); // the record's own list: diagram edits are record edits
    _save_icons_for_note(*note, icons, StepName(QStringLiteral("step.place_icon"))); // keeps that very list
    statusBar()->showMessage(
        t(QStringLiteral("status.icon_added"), {{QStringLiteral("label"), shown_icon_label(*this, *record)}}),
        1200);
}

} // namespace marvane
