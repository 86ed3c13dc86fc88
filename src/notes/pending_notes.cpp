// Window operations of this folder that are not built yet: each empty body is replaced by the
// real operation (in its own file) and removed from here.
#include "app/mainwindow.h"

namespace marvane {

void MainWindow::rebuild_notes_from_db() {}
void MainWindow::_refresh_notes(std::optional<int>) {}
void MainWindow::on_click_column_A(int) {}
void MainWindow::_clear_note_selection() {}
void MainWindow::_ensure_note_visible(int, bool) {}
void MainWindow::_propagate_in_from(int) {}
void MainWindow::_refresh_rows_from_idx(int) {}
const LineStyle* MainWindow::_rt(const Json&) const {
    return nullptr;
}
void MainWindow::_start_edit_text(int) {}
void MainWindow::_commit_note_text(int) {}
void MainWindow::_fit_two_lines(QPlainTextEdit*) {}
std::optional<int> MainWindow::_current_note() const {
    return {};
}

} // namespace marvane
