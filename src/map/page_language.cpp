#include "map/page_language.h"

#include "app/mainwindow.h"
#include "map/page_scripts.h"

#include <QWebEngineView>

namespace marvane {

void MainWindow::_send_page_language() {
    map_page().run_script(page::set_language(current_lang, t(QStringLiteral("map.offline_notice")),
                                             t(QStringLiteral("hint.start"))));
}

void send_language_on_page_load(MainWindow& w) {
    if (auto* view = qobject_cast<QWebEngineView*>(w.web))
        QObject::connect(view, &QWebEngineView::loadFinished, &w, [&w](bool ok) {
            if (ok)
                w._send_page_language();
        });
    w._send_page_language();
}

} // namespace marvane
