#pragma once

#include <QApplication>
#include <QMenu>

namespace marvane::test {

// The context menu now open, if any.
inline QMenu* open_menu() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

} // namespace marvane::test
