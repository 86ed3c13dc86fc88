// The OpenRally export of a long roadbook: 100,000 points, 500 notes, each with text, CAP, a
// junction and a danger icon, drawn as SVG and as PNG.
#include "canvas/icon_image_cache.h"
#include "openrally/openrally_document.h"
#include "track/cap.h"
#include "winding_ride.h"

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace marvane;

constexpr int kPoints = 100000;
constexpr int kNotes = 500;

// Notes are spread evenly: the step is 99,999 / 499 = 200 in whole numbers, so the last one lands
// on point 99,800, inside the track. All the waypoints are set and numbered before any note is
// filled in.
TrackDb long_roadbook(const QString& icon_path) {
    TrackDb db = straight_ride(kPoints);
    const int step = (kPoints - 1) / (kNotes - 1);
    for (int k = 0; k < kNotes; ++k)
        set_placeholder_waypoint(db[static_cast<std::size_t>(k * step)]);
    renumber_waypoints(db);
    // Each CAP runs to the following note, so the loop stops one short and the last note keeps
    // just its placeholder.
    for (int k = 0; k + 1 < kNotes; ++k) {
        TrackPoint& p = db[static_cast<std::size_t>(k * step)];
        p.note().testo = QStringLiteral("Nota %1: bivio a destra, pista").arg(k);
        set_cap(p, *cap_between(db, k * step, (k + 1) * step));
        // The values cycle from 0 to 4 along the ride.
        p.set_road_type_out(k % 5);
        p.note().bivio =
            Bivio::of(make_ref(Json::parse(R"({"pivot": [0.0, 0.0], "punta": [-30.0, 12.5], "th": 6.0})")));
        p.note().icone = std::make_shared<JsonRefList>(JsonRefList{make_ref(Json::object(
            {{"file", icon_path.toStdString()}, {"pos", {20.0, 20.0}}, {"angle", 15.0}, {"flipX", false}}))});
    }
    return db;
}

// Both formats share this body. The notes carry the icon's path, so the temporary folder has to
// outlive the loop.
void export_roadbook(benchmark::State& state, DrawingFormat format) {
    QTemporaryDir dir;
    const QString icon = dir.filePath(QStringLiteral("a02_pericolo_2.png"));
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::red);
    image.save(icon);
    const TrackDb db = long_roadbook(icon);
    // One cache serves all iterations, so later ones start with whatever the first left in it.
    IconImageCache cache;
    qint64 bytes = 0;
    for (auto _ : state) {
        const auto doc = openrally_document(db, QStringLiteral("Tappa"), format, cache);
        // A failed export counts as 0 bytes and shows as 0 MB.
        bytes = doc ? doc->size() : 0;
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_OpenRallyExportSvg(benchmark::State& state) {
    export_roadbook(state, DrawingFormat::svg);
}
void BM_OpenRallyExportPng(benchmark::State& state) {
    export_roadbook(state, DrawingFormat::png);
}
BENCHMARK(BM_OpenRallyExportSvg)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenRallyExportPng)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    // This must come before QGuiApplication, which picks its platform while being constructed; a
    // value already set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // fonts for the note texts
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
