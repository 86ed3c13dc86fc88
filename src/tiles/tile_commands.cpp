/*
 * Builds the tile cache and its scheme handler for the window and adds the menu commands that
 * empty the cache or change its size limit. _start_tile_cache has to run before any of these
 * commands, since they reach the cache through _tile_handler without testing it; it adds the
 * actions itself, after creating the handler. The limit is stored in the settings in MiB and
 * handed to the cache in bytes.
 */
#include "app/mainwindow.h"
#include "build_settings.h"
#include "map/web_map_page.h"
#include "tiles/tile_scheme_handler.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QWebEnginePage>
#include <QWebEngineProfile>

namespace marvane {

namespace {

const QString kLimitKey = QStringLiteral("map/tile_cache_mb");
constexpr int kMinLimitMb = 50;

// A source with an empty address in the build settings is left out, so the handler does not know
// it and fails the page's requests for it.
std::map<QString, QString> built_in_tile_sources() {
    std::map<QString, QString> sources;
    const std::pair<const char*, const char*> built[] = {{"satellite", build::kTilesSatellite},
                                                         {"labels", build::kTilesLabels},
                                                         {"outdoor", build::kTilesOutdoor}};
    for (const auto& [name, address] : built)
        if (*address)
            sources[QString::fromLatin1(name)] = QString::fromUtf8(address);
    return sources;
}

// The default is 2^31 bytes >> 20 = 2048. A stored value that is no number reads as 0 and is
// raised to the minimum of 50. Widening to qint64 comes before the shift, because 2048 << 20 no
// longer fits in a 32-bit int.
qint64 limit_from_settings() {
    const int mb = QSettings(QStringLiteral("Oskel"), QStringLiteral("Marvane"))
                       .value(kLimitKey, int(TileCache::kDefaultLimitBytes >> 20))
                       .toInt();
    return qint64(std::max(mb, kMinLimitMb)) << 20;
}

// The per-user cache folder (XDG_CACHE_HOME on Linux), "tiles" in it.
QString tile_cache_folder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .absoluteFilePath(QStringLiteral("tiles"));
}

} // namespace

// The page's tiles come through the program, which keeps them on disk for the next time offline.
void MainWindow::_start_tile_cache(const WindowOptions& options) {
    // Sources given in the options replace the built-in ones entirely; the two sets are not
    // merged.
    auto sources = options.tile_sources.empty()
                       ? built_in_tile_sources()
                       : std::map<QString, QString>(options.tile_sources.begin(), options.tile_sources.end());
    auto cache = std::make_unique<TileCache>(tile_cache_folder(), limit_from_settings());
    // The handler takes over the cache, and the window owns the handler as its parent.
    _tile_handler = new TileSchemeHandler(std::move(cache), std::move(sources), this);
    // With another kind of map page nothing is installed, but the handler exists all the same, so
    // the cache commands below still have their cache.
    if (auto* page = dynamic_cast<WebMapPage*>(&map_page()))
        _tile_handler->install(page->web_view()->page()->profile());
    add_tile_cache_actions();
    add_local_map_actions();
}

void MainWindow::add_tile_cache_actions() {
    menu_map->addSeparator();
    act_salva_mappa_offline = menu_map->addAction(t(QStringLiteral("action.save_offline_area")));
    // The window is the context object of these connections, so no lambda runs after it is gone.
    connect(act_salva_mappa_offline, &QAction::triggered, this, [this] { salva_mappa_offline(); });
    act_svuota_cache_mappe = menu_map->addAction(t(QStringLiteral("action.clear_tile_cache")));
    connect(act_svuota_cache_mappe, &QAction::triggered, this, [this] { svuota_cache_mappe(); });
    act_limite_cache_mappe = menu_map->addAction(t(QStringLiteral("action.tile_cache_limit")));
    connect(act_limite_cache_mappe, &QAction::triggered, this, [this] { imposta_limite_cache_mappe(); });
}

void MainWindow::svuota_cache_mappe() {
    // Rounded down, so a cache under 1 MiB is shown as 0.
    const qint64 mb = _tile_handler->cache().total_bytes() >> 20;
    if (!dialogs().choose(this, t(QStringLiteral("tiles.clear_title")),
                          t(QStringLiteral("tiles.clear_question"), {{"mb", QString::number(mb)}}),
                          t(QStringLiteral("tiles.clear_accept")), t(QStringLiteral("tiles.cancel"))))
        return;
    // A failure can be partial: the cache goes on to the remaining sources, and the reason shown
    // is the last one recorded.
    if (!_tile_handler->cache().clear()) {
        dialogs().tell(
            this, QMessageBox::Warning, t(QStringLiteral("tiles.clear_title")),
            t(QStringLiteral("tiles.clear_failed"), {{"reason", _tile_handler->cache().last_error()}}));
        return;
    }
    statusBar()->showMessage(t(QStringLiteral("tiles.cleared")), 3000);
}

void MainWindow::imposta_limite_cache_mappe() {
    TileCache& cache = _tile_handler->cache();
    const auto text =
        dialogs().ask_text(this, t(QStringLiteral("tiles.limit_title")),
                           t(QStringLiteral("tiles.limit_label"), {{"min", QString::number(kMinLimitMb)}}),
                           QString::number(cache.limit() >> 20));
    // No value means the dialog was dismissed and nothing changes; an empty text does count as an
    // answer and fails the number check below.
    if (!text)
        return;
    bool ok = false;
    const int mb = text->trimmed().toInt(&ok);
    if (!ok || mb < kMinLimitMb) {
        dialogs().tell(this, QMessageBox::Warning, t(QStringLiteral("tiles.limit_title")),
                       t(QStringLiteral("tiles.limit_invalid"), {{"min", QString::number(kMinLimitMb)}}));
        return;
    }
    // Having passed the minimum check, the number comes back unchanged from limit_from_settings at
    // the next start.
    QSettings(QStringLiteral("Oskel"), QStringLiteral("Marvane")).setValue(kLimitKey, mb);
    // Takes effect at once: going from 2048 to 500 drops the least recently used tiles during this
    // call, before the message appears.
    cache.set_limit(qint64(mb) << 20);
    statusBar()->showMessage(t(QStringLiteral("tiles.limit_set"), {{"mb", QString::number(mb)}}), 3000);
}

} // namespace marvane
