#include "app/startup.h"

#include "map/track_transfer.h"
#include "tiles/tile_scheme_handler.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWebEngineUrlScheme>

#include <unistd.h>

namespace marvane {

namespace {

// The schemes through which the program serves the map page: the page is a local file, so it may
// read only from schemes that count as local too.
void register_page_scheme(const char* name) {
    QWebEngineUrlScheme scheme(name);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme |
                    QWebEngineUrlScheme::LocalAccessAllowed | QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(scheme);
}

} // namespace

void prepare_web_engine() {
    const bool root = ::geteuid() == 0;
    if (root || qEnvironmentVariableIntValue("MARVANE_DISABLE_SANDBOX") == 1)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Before the application object exists, as the web engine asks.
    register_page_scheme(kTileScheme);
    register_page_scheme(kPageDataScheme);
}

QString map_page_path(const QString& program_dir) {
    return QDir(program_dir).absoluteFilePath(QStringLiteral("mappa.html"));
}

QString map_page_problem(const QString& program_dir) {
    const QString path = map_page_path(program_dir);
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("Il file della mappa \"%1\" manca nella cartella del programma \"%2\".")
            .arg(info.fileName(), QDir::toNativeSeparators(program_dir));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral(
                   "Il file della mappa \"%1\" nella cartella del programma \"%2\" non si può leggere: %3")
            .arg(info.fileName(), QDir::toNativeSeparators(program_dir), f.errorString());
    return {};
}

} // namespace marvane
