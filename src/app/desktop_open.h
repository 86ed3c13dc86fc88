#pragma once

#include "app/open_failure.h"

#include <QUrl>

namespace marvane {

class MainWindow;

// Hands url to the desktop through the window's dialogs seam. When no program takes it, a warning
// box names it and says so, instead of nothing happening. True when a program took it.
bool open_on_desktop(MainWindow& w, const QUrl& url, DesktopItem item);

} // namespace marvane
