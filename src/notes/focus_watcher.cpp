#include "notes/focus_watcher.h"

#include <QApplication>
#include <QWidget>

namespace marvane {

EditFocusWatcher::EditFocusWatcher(QWidget* editor, std::weak_ptr<const void> alive,
                                   std::function<void()> on_leave)
    : QObject(editor), _editor(editor), _editor_class(editor->metaObject()), _alive(std::move(alive)),
      _on_leave(std::move(on_leave)) {
    connect(qApp, &QApplication::focusChanged, this, &EditFocusWatcher::_on_focus_changed);
}

void EditFocusWatcher::disarm_all(QWidget* editor) {
    if (!editor)
        return;
    const auto watchers = editor->findChildren<EditFocusWatcher*>(Qt::FindDirectChildrenOnly);
    for (EditFocusWatcher* w : watchers)
        delete w;
}

void EditFocusWatcher::_on_focus_changed(QWidget* old, QWidget* now) {
    if (old != _editor || now == _editor)
        return;
    // A focused editor reports its focus loss from its QWidget destructor, when its own class is
    // already gone (and with it its text): there is nothing left to commit.
    if (old->metaObject() != _editor_class)
        return;
    disconnect(qApp, &QApplication::focusChanged, this, &EditFocusWatcher::_on_focus_changed);
    const std::function<void()> on_leave = std::exchange(_on_leave, {});
    deleteLater();
    if (!_alive.expired() && on_leave)
        on_leave();
}

} // namespace marvane
