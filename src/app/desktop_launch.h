#pragma once

#include <QUrl>

namespace marvane {

// Opens url with the desktop's program for it and tells whether that worked. Where the desktop
// opens things through xdg-open, QDesktopServices only knows that xdg-open started, not that it
// found a program; so xdg-open is run here and its exit status read. It is waited for in a local
// event loop (the window keeps painting) for a few seconds at most: on a bare window manager
// xdg-open stays until the viewer closes, and a program still running then counts as opened.
bool launch_on_desktop(const QUrl& url);

} // namespace marvane
