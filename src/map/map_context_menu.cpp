// The map's own right-click menu: hands the clicked position to outside viewers or the clipboard.
#include "app/desktop_open.h"
#include "app/mainwindow.h"
#include "build_settings.h"
#include "map/cursor_kml.h"
#include "map/lnglat.h"
#include "map/page_scripts.h"
#include "map/viewer_addresses.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMenu>
#include <QStatusBar>
#include <QTemporaryFile>

namespace marvane {
namespace {

// The KML file is left behind on purpose: the viewer reads it after we have moved on.
QString write_cursor_kml(const LngLat& p) {
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/rb_cursor_XXXXXX.kml"));
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    const QByteArray kml = cursor_kml(p);
    if (file.write(kml) != kml.size() || !file.flush()) {
        file.remove();
        return {};
    }
    return file.fileName();
}

} // namespace

void MainWindow::_menu_mappa(const QPoint& pos) {
    _last_ctx_pos = pos;
    // Shown without a nested event loop: the right-button release that opens it is still being
    // delivered, and the page keeps working while the menu is up.
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("MapContextMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const std::pair<const char*, const char*> entries[] = {{"map.open_earth", "earth"},
                                                           {"map.open_wayback", "wayback"},
                                                           {"map.open_gmaps", "gmaps"},
                                                           {"map.copy_coords", "copy"}};
    for (const auto& [key, what] : entries) {
        const QString target = QString::fromLatin1(what);
        connect(menu->addAction(t(QString::fromLatin1(key))), &QAction::triggered, this,
                [this, target] { _open_external(target); });
    }
    menu->popup(web->mapToGlobal(pos));
}

void MainWindow::_open_external(const QString& what) {
    const QString script =
        _last_ctx_pos ? page::read_lnglat_at(_last_ctx_pos->x(), _last_ctx_pos->y()) : page::read_cursor();
    QPointer<MainWindow> self(this);
    map_page().run_script(script, [self, what](const QVariant& answer) {
        if (self)
            self->_on_ext_coords(answer, what);
    });
}

void MainWindow::_on_ext_coords(const QVariant& answer, const QString& what) {
    const std::optional<LngLat> p = parse_lnglat(answer);
    if (!p)
        return;
    if (what == QLatin1String("wayback")) {
        open_on_desktop(*this, wayback_url(QString::fromUtf8(build::kWaybackHost), *p), DesktopItem::address);
    } else if (what == QLatin1String("gmaps")) {
        open_on_desktop(*this, gmaps_url(QString::fromUtf8(build::kGmapsHost), *p), DesktopItem::address);
    } else if (what == QLatin1String("earth")) {
        const QString kml = write_cursor_kml(*p);
        if (!kml.isEmpty())
            open_on_desktop(*this, QUrl::fromLocalFile(kml), DesktopItem::file);
    } else if (what == QLatin1String("copy")) {
        const QString text = copy_coordinates_text(*p);
        if (QClipboard* clipboard = QApplication::clipboard())
            clipboard->setText(text);
        statusBar()->showMessage(t(QStringLiteral("status.coords_copied"), {{QStringLiteral("text"), text}}),
                                 3000);
    }
}

} // namespace marvane
