/*
 * Walks from the focused widget up through its parents until it meets an editor, because the focus
 * may lie on a widget inside one. The nearest editor decides: a read-only one gives false at once.
 */
#include "app/text_focus.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace marvane {

bool text_editor_has_focus() {
    QWidget* focus = QApplication::focusWidget();
    for (QWidget* w = focus; w; w = w->parentWidget()) {
        if (auto* line = qobject_cast<QLineEdit*>(w))
            return !line->isReadOnly();
        if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
            return !plain->isReadOnly();
        if (auto* rich = qobject_cast<QTextEdit*>(w))
            return !rich->isReadOnly();
        if (qobject_cast<QAbstractSpinBox*>(w))
            return true;
    }
    return false;
}

} // namespace marvane
