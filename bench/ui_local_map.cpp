// A map file of 30 MB (JPEG tiles, zoom 10 to 14) opened as the user opens it, in the program's web
// view: from the file chosen in the dialog to the page reporting every tile of its first screen drawn.
// Needs a display: run it under xvfb-run with QT_QPA_PLATFORM=xcb.
#include "app/mainwindow.h"
#include "map/map_page.h"
#include "tiles/corridor.h"
#include "tiles/tile_store.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "bench_dialogs.h"
#include "ui_bench_app.h"
#include "web_page_wait.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace marvane;

// 30 << 20 is 31,457,280 bytes. It is a target that make_file sizes its square from, not a limit;
// the size reached is reported as file_MB.
constexpr qint64 kFileBytes = qint64(30) << 20;

using bench_page::eval;
using bench_page::wait_until;

// Aerial-looking tiles: fields of colour with noise, as JPEG at the quality imagery servers use.
QByteArray imagery_tile(int seed) {
    QImage image(256, 256, QImage::Format_RGB32);
    // Seeding from the tile number makes the same pixels on every run, so runs open the same
    // imagery.
    QRandomGenerator random(quint32(seed) + 1);
    for (int y = 0; y < 256; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < 256; ++x) {
            // Squares of 32 pixels take base 70, 100 or 130, and the seed shifts the pattern. With
            // the noise below, channels stay between 50 (70 - 20) and 209 (130 + 20 + 59), so none
            // leaves the 0 to 255 range.
            const int base = 70 + ((x / 32 + y / 32 + seed) % 3) * 30;
            line[x] = qRgb(base + int(random.bounded(60)), base + 20 + int(random.bounded(60)),
                           base - 20 + int(random.bounded(40)));
        }
    }
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 75);
    return data;
}

// An MBTiles file of about kFileBytes: the same square at zoom 10 to 14, made wide enough at 14.
QString make_file(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("valle.mbtiles"));
    auto store = TileStore::open(path);
    std::vector<QByteArray> tiles;
    // Sixteen images are encoded once and reused in turn for every tile, which keeps building the
    // file short.
    for (int i = 0; i < 16; ++i)
        tiles.push_back(imagery_tile(i));
    const qint64 average = tiles[0].size();
    // The first tile's size stands for all. At 20,000 bytes, 31,457,280 / 20,000 * 0.67 is about
    // 1,054, whose root gives side 32; the loops include both ends, so zoom 14 gets 33 by 33
    // tiles.
    const int side = int(std::sqrt(double(kFileBytes) / average * 0.67)); // zoom 14 holds three quarters
    const double west = 7.2, north = 45.8;
    const int x0 = int(tile_column(west, 14)), y0 = int(tile_row(north, 14));
    int n = 0;
    for (int z = 10; z <= 14; ++z) {
        // Each zoom level down halves the tile numbers, so column 8519 at zoom 14 falls in column
        // 8519 >> 4 = 532 at zoom 10.
        const int shift = 14 - z;
        for (int x = x0 >> shift; x <= (x0 + side) >> shift; ++x)
            for (int y = y0 >> shift; y <= (y0 + side) >> shift; ++y)
                store->put({z, x, y}, tiles[std::size_t(n++ % 16)], 0);
    }
    // A tile's number marks its west and north edges, so the + 1 gives the far edge of the last
    // tile. With x0 8519 and side 32, 8552 / 16384 * 360 - 180 is about 7.91 degrees.
    const double east = (x0 + side + 1) / double(1 << 14) * 360.0 - 180.0;
    const double south_row = (y0 + side + 1) / double(1 << 14);
    // Inverse of the Web Mercator projection: a row fraction of 0.5 gives latitude 0, and larger
    // fractions lie further south.
    const double south = std::atan(std::sinh(M_PI * (1 - 2 * south_row))) * 180.0 / M_PI;
    store->set_metadata(QStringLiteral("name"), QStringLiteral("Valle"));
    store->set_metadata(QStringLiteral("format"), QStringLiteral("jpg"));
    store->set_metadata(QStringLiteral("minzoom"), QStringLiteral("10"));
    store->set_metadata(QStringLiteral("maxzoom"), QStringLiteral("14"));
    store->set_metadata(QStringLiteral("bounds"),
                        QStringLiteral("%1,%2,%3,%4").arg(west).arg(south).arg(east).arg(north));
    return path;
}

// Answers the file question at once with path, so the measured time holds no dialog. The path must
// be set before the open command runs.
class ChoosingDialogs final : public QuietDialogs {
public:
    QString path;
    QString open_file(QWidget*, const QString&, const QString&, const QString&) override { return path; }
};

void BM_LocalMapFirstScreen(benchmark::State& state) {
    // Declared before the window, so it is destroyed after it and the map file outlives its user.
    QTemporaryDir dir;
    const QString path = make_file(dir);
    state.counters["file_MB"] = double(QFileInfo(path).size()) / (1 << 20);
    WindowOptions options;
    options.program_dir = QStringLiteral(MARVANE_PROGRAM_DIR);
    auto dialogs = std::make_unique<ChoosingDialogs>();
    // Set before the move below, which leaves this pointer empty.
    dialogs->path = path;
    options.dialogs = std::move(dialogs);
    // No online source: the page asks nothing of the network meanwhile.
    options.tile_sources = {{QStringLiteral("none"), QStringLiteral("http://127.0.0.1:9/{z}/{x}/{y}")}};
    MainWindow window(std::move(options));
    window.resize(1500, 950);
    window.show();
    if (!wait_until(
            [&] {
                return eval(window, QStringLiteral("!!(window.map && window.map.loaded && "
                                                   "window.map.getSource('track-points'))"))
                    .toBool();
            },
            60000)) {
        state.SkipWithError("the map did not start");
        return;
    }
    for (auto _ : state) {
        // Each time from elsewhere, with no file shown.
        window.mappa_online();
        // The closing true makes the script answer with a plain value instead of the map object
        // that jumpTo returns.
        eval(window, QStringLiteral("map.jumpTo({center: [12.5, 42.3], zoom: 5}); true"));
        wait_until([&] { return eval(window, QStringLiteral("map.loaded()")).toBool(); }, 10000);
        const auto start = std::chrono::steady_clock::now();
        window.apri_mappa_locale();
        // The page's answer is compared with this opening's serial, so a report left from an
        // earlier iteration does not end the wait.
        const int serial = window._local_map_page.value(QStringLiteral("serial")).toInt();
        const bool drawn = wait_until(
            [&] { return eval(window, QStringLiteral("window.localMapLoaded()")).toInt() == serial; }, 20000);
        const auto stop = std::chrono::steady_clock::now();
        if (!drawn) {
            state.SkipWithError("the first screen did not come");
            return;
        }
        // Manual time, in seconds, leaves the reset to the online map out of the result.
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    }
    // Read once, after the last opening; -1 means that no tile list was found under either
    // property name.
    state.counters["tiles_of_first_screen"] =
        eval(window, QStringLiteral(
                         "(function () { var s = map.style; var c = (s.sourceCaches || s.tileManagers || {})"
                         "['local-map']; return c && c.getIds ? c.getIds().length : -1; })()"))
            .toDouble();
}
// A fixed count spares the trial runs that would build the file and window again.
BENCHMARK(BM_LocalMapFirstScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    UiBenchApp app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
