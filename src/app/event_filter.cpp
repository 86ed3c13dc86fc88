#include "app/mainwindow.h"
#include "canvas/diagram_keys.h"
#include "notes/note_row.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QToolButton>

namespace marvane {
namespace {

bool is_inside(QObject* target, const QWidget* container) {
    for (QObject* o = target; o; o = o->parent())
        if (o == container)
            return true;
    return false;
}

bool is_inside_tool_button(QObject* target) {
    for (QObject* o = target; o; o = o->parent())
        if (qobject_cast<QToolButton*>(o))
            return true;
    return false;
}

// The note whose text editor holds target, if any.
std::optional<int> note_of_text_editor(QObject* target) {
    for (QObject* o = target; o; o = o->parent())
        if (auto* row = qobject_cast<NoteRow*>(o))
            return row->widgets_built() && is_inside(target, row->desc_edit())
                       ? std::optional<int>(row->num())
                       : std::nullopt;
    return std::nullopt;
}

} // namespace

bool MainWindow::_start_edit_on_click(QObject* target) {
    // A click on a note's text edits it: the letters typed next go into the text, never to the
    // window's one-key commands (A, W, T...). The click then reaches the editor, which puts the
    // cursor where it was, so typing never replaces the whole text unasked.
    const auto num = note_of_text_editor(target);
    NoteRow* row = num ? _note_row(num) : nullptr;
    if (!row || !row->desc_edit()->isReadOnly())
        return false;
    clear_vector_selection();
    clear_bivio_selection();
    _start_edit_text(*num);
    return true;
}

bool MainWindow::eventFilter(QObject* obj, QEvent* event) {
    const QEvent::Type type = event->type();
    if (take_diagram_delete_key(*this, event))
        return true;
    if (obj == logo && type == QEvent::Resize) {
        _fit_logo();
        return QMainWindow::eventFilter(obj, event);
    }
    if (obj == right && type == QEvent::Resize)
        _place_header_line();
    if (type == QEvent::MouseButtonDblClick) {
        // A double click on a note's text edits it, as the toolbar's text command does.
        if (const auto num = note_of_text_editor(obj)) {
            NoteRow* row = _note_row(num);
            if (row && row->desc_edit()->isReadOnly())
                _start_edit_text(*num);
        }
        return QMainWindow::eventFilter(obj, event);
    }
    if (type == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        _start_edit_on_click(obj);
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return QMainWindow::eventFilter(obj, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::RightButton && web && is_inside(obj, web)) {
        const QPoint global = mouse->globalPosition().toPoint();
        if (type == QEvent::MouseButtonPress) {
            _map_rc_press = global;
            return false;
        }
        const std::optional<QPoint> pressed = std::exchange(_map_rc_press, std::nullopt);
        if (pressed) {
            const QPoint d = global - *pressed;
            if (d.x() * d.x() + d.y() * d.y() <= 16) {
                _menu_mappa(web->mapFromGlobal(global));
                return true;
            }
        }
        return false;
    }
    if (type != QEvent::MouseButtonPress || is_inside_tool_button(obj))
        return QMainWindow::eventFilter(obj, event);
    if (right && is_inside(obj, right)) {
        clear_vector_selection();
        clear_bivio_selection();
    }
    return QMainWindow::eventFilter(obj, event);
}

} // namespace marvane
