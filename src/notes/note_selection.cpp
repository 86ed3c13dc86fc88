// Which note is selected, and bringing a note's row into view.
#include "app/mainwindow.h"
#include "map/page_scripts.h"
#include "notes/note_row.h"

#include <QCoreApplication>
#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace marvane {
namespace {

// Rows added in the same pass of the event loop have no place yet, and the scroll area learns the
// new height only through posted events: lay the rows out and update its range now.
void bring_layout_up_to_date(QScrollArea& scroll) {
    if (QLayout* layout = scroll.widget()->layout())
        layout->activate();
    QEvent relayout(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(&scroll, &relayout);
}

} // namespace

void MainWindow::on_click_column_A(int num) {
    const auto it = _note_idx_by_num.find(num);
    if (it == _note_idx_by_num.end())
        return;
    // The note becomes current through the map: the selection watch picks the new point up.
    map_page().run_script(page::focus_point(it->second));
}

NoteRow* MainWindow::_note_row(std::optional<int> num) const {
    if (!num)
        return nullptr;
    const auto it = _note_widgets_by_num.find(*num);
    return it == _note_widgets_by_num.end() ? nullptr : it->second.data();
}

void MainWindow::_clear_note_selection() {
    for (const auto& [num, row] : _note_widgets_by_num)
        if (row)
            row->set_selected(false);
}

void MainWindow::_ensure_note_visible(int num, bool highlight) {
    NoteRow* found = _note_row(num);
    if (!note_scroll || !found)
        return;
    if (highlight) {
        _clear_note_selection();
        found->set_selected(true);
    }
    // A rebuild may run before the scroll does: the row is watched, not held.
    QPointer<NoteRow> row = found;
    QPointer<QScrollArea> scroll = note_scroll;
    QTimer::singleShot(0, this, [row, scroll] {
        if (!row || !scroll || !scroll->widget() || !scroll->viewport())
            return;
        bring_layout_up_to_date(*scroll);
        QScrollBar* bar = scroll->verticalScrollBar();
        const int y = row->mapTo(scroll->widget(), QPoint(0, 0)).y();
        const double centred = y + row->height() / 2.0 - scroll->viewport()->height() / 2.0;
        bar->setValue(std::clamp(static_cast<int>(std::trunc(centred)), 0, std::max(0, bar->maximum())));
    });
}

std::optional<int> MainWindow::_current_note() const {
    if (_current_note_num && *_current_note_num != 0)
        return _current_note_num;
    if (_recent_note_num && *_recent_note_num != 0)
        return _recent_note_num;
    return std::nullopt;
}

} // namespace marvane
