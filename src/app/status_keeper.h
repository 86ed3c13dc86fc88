#pragma once

#include <QString>

class QStatusBar;

namespace marvane {

// Makes line the status bar's lasting text (the line of aggiorna_status). It stays when the bar is
// emptied, as happens whenever the mouse or the keys pass over a menu entry (its empty status tip)
// and when a timed message runs out: the line comes back at once. Timed messages still show over
// it for their time, and a new line replaces it.
void show_status_line(QStatusBar* bar, const QString& line);

} // namespace marvane
