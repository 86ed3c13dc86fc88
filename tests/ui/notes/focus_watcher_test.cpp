/*
 * Checks when a watcher on a text editor runs its callback: once, on the first move of the focus
 * to another widget, and not after its owner is gone, after a disarm or while the editor is being
 * destroyed. Each test builds a Focusable, whose editor starts with the focus, and calls watch().
 * It then moves the focus or deletes the editor and reads the leaves counter.
 */
#include "notes/focus_watcher.h"
#include "support/window_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace marvane {
namespace {

using test::TestWindow;

// An editor and another widget to take the focus, in a shown, active window.
struct Focusable {
    QWidget top;
    QPlainTextEdit* editor = new QPlainTextEdit;
    QLineEdit* other = new QLineEdit;
    int leaves = 0;
    // Resetting this pointer plays the end of the watcher's owner.
    std::shared_ptr<const int> alive = std::make_shared<const int>(0);

    Focusable() {
        auto* v = new QVBoxLayout(&top);
        v->addWidget(editor);
        v->addWidget(other);
        top.show();
        QApplication::setActiveWindow(&top);
        editor->setFocus();
        TestWindow::settle();
    }
    QPointer<EditFocusWatcher> watch() {
        return new EditFocusWatcher(editor, alive, [this] { ++leaves; });
    }
};

TEST(EditFocusWatcher, CallsOnceWhenTheEditorLosesTheFocusThenGoes) {
    Focusable f;
    ASSERT_EQ(QApplication::focusWidget(), f.editor);
    QPointer<EditFocusWatcher> w = f.watch();
    f.editor->setFocus(); // focus staying on the editor is no leave
    f.other->setFocus();
    EXPECT_EQ(f.leaves, 1);
    f.editor->setFocus();
    f.other->setFocus();
    EXPECT_EQ(f.leaves, 1);
    // Deferred deletions wait for an event loop, which is not running here, so they are delivered
    // by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
}

TEST(EditFocusWatcher, ExpiredOwnerOrDisarmedWatcherCallsNothing) {
    Focusable f;
    f.watch();
    f.alive.reset();
    f.other->setFocus();
    EXPECT_EQ(f.leaves, 0);

    Focusable g;
    QPointer<EditFocusWatcher> w = g.watch();
    // No events run before the check below, so disarm_all itself must destroy the watcher.
    EditFocusWatcher::disarm_all(g.editor);
    EXPECT_FALSE(w);
    g.other->setFocus();
    EXPECT_EQ(g.leaves, 0);
}

TEST(EditFocusWatcher, AFocusedEditorBeingDestroyedIsNotReportedAsALeave) {
    Focusable f;
    f.watch();
    ASSERT_EQ(QApplication::focusWidget(), f.editor);
    delete f.editor; // Qt reports the focus loss from inside the editor's destructor
    EXPECT_EQ(f.leaves, 0);
}

} // namespace
} // namespace marvane
