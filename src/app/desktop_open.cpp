/*
 * Tries to open a url through the window's dialogs and reports a failure in the window's current
 * language.
 */
#include "app/desktop_open.h"

#include "app/mainwindow.h"

namespace marvane {

bool open_on_desktop(MainWindow& w, const QUrl& url, DesktopItem item) {
    if (w.dialogs().open_url(url))
        return true;
    w.dialogs().tell(&w, QMessageBox::Warning, open_failure_title(w.current_lang),
                     open_failure_text(w.current_lang, item, url));
    return false;
}

} // namespace marvane
