/*
 * Routes Delete and Backspace to the diagram's selection before the window's shortcuts see them.
 * The same key passes through twice: first as a shortcut override, which is only claimed, then as
 * the key press that deletes.
 */
#include "canvas/diagram_keys.h"

#include "app/mainwindow.h"
#include "app/text_focus.h"
#include "canvas/note_diagrams.h"

#include <QKeyEvent>

namespace marvane {

namespace {
bool is_delete_key(const QKeyEvent& key) {
    // The keypad's Delete carries the keypad modifier, which must not count as a modifier here.
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    return mods == Qt::NoModifier && (key.key() == Qt::Key_Delete || key.key() == Qt::Key_Backspace);
}
} // namespace

bool take_diagram_delete_key(MainWindow& w, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!is_delete_key(*key) || text_editor_has_focus() || !has_diagram_selection(w))
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Accepted, the key is not a shortcut: it comes back as a key press, taken below.
        event->accept();
        return true;
    }
    // A held key is still taken, but deletes just once.
    if (!key->isAutoRepeat())
        w._on_toolbar_click(QStringLiteral("delete_push_button"));
    return true;
}

} // namespace marvane
