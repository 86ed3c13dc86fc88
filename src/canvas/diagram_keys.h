#pragma once

class QEvent;

namespace marvane {

class MainWindow;

// Delete and Backspace while a diagram shows a selected icon or junction: they delete that
// selection, as the toolbar's delete button does, instead of reaching the point deletion's
// shortcut. True when the event was taken.
bool take_diagram_delete_key(MainWindow& w, QEvent* event);

} // namespace marvane
