// The window's side of the diagram selection: which note's OUT vector and which note's junction
// are shown selected.
#include "app/mainwindow.h"
#include "canvas/selection_texts.h"
#include "canvas/vector_canvas.h"
#include "notes/note_row.h"

#include <QStatusBar>

namespace marvane {

namespace {
// Milliseconds after which the junction message disappears. The other messages here pass no
// timeout and stay until they are replaced or cleared.
constexpr int kBivioStatusMs = 1200;

// The diagram of a note's row; nullptr when the note has no row.
VectorCanvas* canvas_of(const MainWindow& w, std::optional<int> num) {
    // num is empty when nothing is selected, which the click handlers pass on without checking
    // first.
    NoteRow* row = w._note_row(num);
    return row ? row->canvasB : nullptr;
}
} // namespace

void MainWindow::clear_vector_selection() {
    if (!_selected_vector_num)
        return;
    // The row may be gone by now. The number is reset regardless, so no selection outlives its
    // canvas.
    if (VectorCanvas* canvas = canvas_of(*this, _selected_vector_num))
        canvas->set_selected(false);
    _selected_vector_num.reset();
}

void MainWindow::clear_bivio_selection() {
    if (!_selected_bivio)
        return;
    if (VectorCanvas* canvas = canvas_of(*this, _selected_bivio))
        canvas->set_bivio_selected(false);
    _selected_bivio.reset();
}

void MainWindow::on_blank_canvas_click() {
    clear_bivio_selection();
    clear_vector_selection();
    // The current note stays current after a blank click, and the message names it when there is
    // one.
    statusBar()->showMessage(_current_note_num
                                 ? t(QStringLiteral("status.note_no_selection"),
                                     {{QStringLiteral("n"), QString::number(*_current_note_num)}})
                                 : t(QStringLiteral("status.no_note_selected")));
}

void MainWindow::on_click_vector_out(int num) {
    // Runs before the new number is stored. A second click on the same note therefore turns its
    // flag off here and on again below.
    if (VectorCanvas* previous = canvas_of(*this, _selected_vector_num))
        previous->set_selected(false);
    // Clears the junction flag on all diagrams rather than just the one in _selected_bivio,
    // because a canvas can be flagged without being recorded there: add_branch_to_note selects a
    // junction and does not set that member itself.
    for (const auto& [n, row] : _note_widgets_by_num) {
        if (row && row->canvasB)
            row->canvasB->set_bivio_selected(false);
    }
    _selected_bivio.reset();
    _selected_vector_num = num;
    if (VectorCanvas* canvas = canvas_of(*this, num))
        canvas->set_selected(true);
    statusBar()->showMessage(t(out_selected_status(num)));
}

// Does not touch _selected_vector_num, so unlike an OUT click this leaves the other kind of
// selection as it was.
void MainWindow::on_click_bivio(int num) {
    if (VectorCanvas* previous = canvas_of(*this, _selected_bivio))
        previous->set_bivio_selected(false); // repaints
    _selected_bivio = num;
    if (VectorCanvas* canvas = canvas_of(*this, num))
        canvas->set_bivio_selected(true);
    statusBar()->showMessage(t(bivio_selected_status(num)), kBivioStatusMs);
}

} // namespace marvane
