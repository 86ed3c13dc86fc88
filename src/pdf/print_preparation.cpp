// What the printed roadbook is made of: the window without selections, and its captures.
#include "app/header_form.h"
#include "app/mainwindow.h"
#include "notes/note_row.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLayoutItem>
#include <QLineEdit>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace marvane {
namespace {

const char* kTileNormalStyle = "QToolButton { border: 0; padding: 0 2px; }";

// The right-hand panel over rect (in the coordinates of owner) enlarged by margin on every side,
// within the header: the title's editor reaches a little below its frame, and the capture must not
// show the first note's row.
QImage grab_from_panel(QWidget* panel, const QWidget* header, const QWidget* owner, QRect rect, int margin) {
    if (!panel || !header || !owner || rect.isEmpty())
        return {};
    const QRect header_area(header->mapTo(panel, QPoint(0, 0)), header->size());
    const QRect area =
        QRect(owner->mapTo(panel, rect.topLeft()), rect.size()).adjusted(-margin, -margin, margin, margin) &
        panel->rect() & header_area;
    if (area.isEmpty())
        return {};
    const QPixmap shot = panel->grab(area);
    return shot.isNull() ? QImage() : shot.toImage();
}

} // namespace

void MainWindow::_deselect_all_for_print() {
    _current_note_num.reset();
    termina_muovi_punto();
    clear_vector_selection();
    clear_bivio_selection();
    _clear_note_selection();
    for (auto& [prefix, tile] : _tab_selected) {
        if (tile)
            tile->setStyleSheet(QString::fromLatin1(kTileNormalStyle));
        tile = nullptr;
    }
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    setFocus();
    _clear_map_selection();
}

QImage MainWindow::_grab_header_image(int margin) {
    if (!upper_header)
        return {};
    const WholeHeaderShown whole(*this);
    return grab_from_panel(right, top_rb, upper_header->parentWidget(), upper_header->geometry(), margin);
}

QImage MainWindow::_grab_title_image(int margin) {
    if (!title_edit)
        return {};
    const WholeHeaderShown whole(*this);
    return grab_from_panel(right, top_rb, title_edit, title_edit->rect(), margin);
}

std::vector<QWidget*> MainWindow::_iter_note_widgets() const {
    std::vector<QWidget*> widgets;
    if (!note_v)
        return widgets;
    for (int i = 0; i < note_v->count(); ++i)
        if (auto* row = qobject_cast<NoteRow*>(note_v->itemAt(i)->widget()))
            widgets.push_back(row); // the rows only: the first-steps hint is no part of the roadbook
    return widgets;
}

} // namespace marvane
