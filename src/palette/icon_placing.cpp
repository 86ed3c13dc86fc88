// A click on a palette tile places its icon on the current note's diagram.
#include "app/mainwindow.h"
#include "canvas/vector_canvas.h"
#include "notes/note_row.h"
#include "palette/icon_placement.h"
#include "palette/palette_tile.h"

#include <QStatusBar>
#include <QToolButton>

namespace marvane {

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
    const SharedList icons = append_placed_icon(point, new_placed_icon(record->file));
    if (NoteRow* row = _note_row(note); row && row->canvasB)
        row->canvasB->set_icons(icons); // the record's own list: diagram edits are record edits
    _save_icons_for_note(*note, icons, StepName(QStringLiteral("step.place_icon"))); // keeps that very list
    statusBar()->showMessage(
        t(QStringLiteral("status.icon_added"), {{QStringLiteral("label"), shown_icon_label(*this, *record)}}),
        1200);
}

} // namespace marvane
