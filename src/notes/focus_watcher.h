#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QWidget;

namespace marvane {

// Watches the application's focus for one note editor: when the editor loses the focus to another
// widget (or to none) it calls on_leave once and goes away. It is a child of the editor, so it
// never outlives it, and it ignores the focus loss an editor reports while it is destroyed. alive
// is the owner's token: once it has expired (the owner is being torn down) the watcher does nothing.
class EditFocusWatcher final : public QObject {
    Q_OBJECT

public:
    EditFocusWatcher(QWidget* editor, std::weak_ptr<const void> alive, std::function<void()> on_leave);

    // Removes every watcher of editor without calling it, for a caller that commits the edit itself.
    static void disarm_all(QWidget* editor);

private:
    void _on_focus_changed(QWidget* old, QWidget* now);

    QWidget* _editor;
    const QMetaObject* _editor_class;
    std::weak_ptr<const void> _alive;
    std::function<void()> _on_leave;
};

} // namespace marvane
