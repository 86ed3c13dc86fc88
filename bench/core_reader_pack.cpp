// The reader pack of a long roadbook: 100,000 points and 500 notes that use 200 distinct icons,
// from reading the saved file to the ZIP on its chosen name (target: 300 ms), and the same at
// 300,000 points. Then reading the saved file alone at 100,000 and 300,000 points, against the
// library's depth-checking callback parser as reference (its cost grows with the square of the
// track).
#include "files/bounded_json.h"
#include "pack/reader_pack.h"
#include "pack/reader_pack_build.h"
#include "roadbook/roadbook_document.h"
#include "roadbook/roadbook_file.h"
#include "track/metrics.h"
#include "winding_ride.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace marvane;

// Builds a synthetic ride with notes and icon images in a temporary folder, saves it with the
// roadbook writer, then times either the whole way from that file to the ZIP or only the reading.
// In the whole run the document read from the file is moved into the step that fills the pack
// folder, and that folder is then archived. The icon names in the notes must match the images
// drawn on disk, because a run passes only when the number of copied icons equals the number
// drawn. Tracks, images and saved files are made before the timed loops.
constexpr int kPoints = 100000;
constexpr int kNotes = 500;
constexpr int kIcons = 200;

// Pads the number to three digits, so 7 gives T007_Icona.PNG. The notes and the image files both
// take their names from here, which keeps them matching.
QString icon_name(int i) {
    return QStringLiteral("T%1_Icona.PNG").arg(i, 3, 10, QLatin1Char('0'));
}

// Spreads the notes at equal whole steps: 100,000 points give 99,999 / 499 = 200, so the last note
// is at index 99,800, not on the last point. With fewer than 500 points the step would be 0 and
// every note would land on the first point.
TrackDb long_track(int points = kPoints) {
    TrackDb db = straight_ride(points);
    const int step = (points - 1) / (kNotes - 1);
    for (int k = 0; k < kNotes; ++k) {
        TrackPoint& p = db[static_cast<std::size_t>(k * step)];
        set_placeholder_waypoint(p);
        p.note().testo = QStringLiteral("Nota %1: bivio a destra, attenzione è").arg(k);
        // Note k takes icons 2k and 2k + 1, modulo 200: note 0 has 0 and 1, note 99 has 198 and
        // 199, note 100 starts again at 0. The 500 notes thus hold 1,000 references, five to each
        // icon.
        auto icons = std::make_shared<JsonRefList>();
        for (int j = 0; j < 2; ++j)
            icons->push_back(make_ref(
                Json::object({{"file", ("C:/Icone/" + icon_name((2 * k + j) % kIcons)).toStdString()},
                              {"angle", 0.0},
                              {"size", 28},
                              {"flipX", false}})));
        p.note().icone = icons;
    }
    renumber_waypoints(db);
    return db;
}

// 200 icon images of a few kilobytes each, spread over subfolders as the palette keeps them.
void make_icons(const QString& folder) {
    for (int i = 0; i < kIcons; ++i) {
        // Icon i goes to subfolder i % 5, 40 images in each. The pack is given only the parent
        // folder, so it has to look below it to find them.
        const QString sub = QDir(folder).filePath(QStringLiteral("tab%1").arg(i % 5));
        QDir().mkpath(sub);
        QImage img(96, 96, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        QPainter painter(&img);
        painter.setPen(QPen(QColor::fromHsv(i % 360, 200, 200), 3));
        // Nine rings, r from 4 to 44. The height shrinks by at most 3, so the smallest radius is
        // still 1, and the widest ring stays inside the 96-pixel image.
        for (int r = 4; r < 48; r += 5)
            painter.drawEllipse(QPoint(48, 48), r, r - i % 4);
        painter.end();
        img.save(QDir(sub).filePath(icon_name(i)), "PNG");
    }
}

void BM_ReaderPack(benchmark::State& state) {
    QTemporaryDir tmp;
    const QString roadbook = tmp.filePath(QStringLiteral("long.json"));
    const TrackDb db = long_track(static_cast<int>(state.range(0)));
    // A result that tests true means the write failed. The error is set before the loop, so the
    // timed body then does not run.
    if (write_roadbook_file(roadbook,
                            roadbook_document(db, compute_waypoint_metrics(db), {"Lungo", 1300.0, {}})))
        state.SkipWithError("roadbook not written");
    make_icons(tmp.filePath(QStringLiteral("Icons")));
    const QStringList folders{tmp.filePath(QStringLiteral("Icons"))};
    const QString zip = tmp.filePath(QStringLiteral("out/lungo.zip"));
    const QString pack = pack_folder_for(zip);
    for (auto _ : state) {
        // Each iteration starts without the previous pack folder, and its removal is part of the
        // measured time. The ZIP is left in place, so later iterations archive onto a name already
        // in use.
        QDir(pack).removeRecursively();
        PackSource source = read_pack_source(roadbook);
        // Only the document is moved out of source, so source.failure can still be read below.
        const PackContents contents = fill_pack_folder(std::move(source.document), pack, folders);
        const PackArchive archive = archive_pack_folder(pack, zip);
        // Expects 200 copies, one for each distinct icon, although the notes refer to them 1,000
        // times.
        if (source.failure || contents.failure || archive.failure || contents.copied != kIcons)
            state.SkipWithError("pack not made");
    }
    state.counters["zip_MB"] = static_cast<double>(QFileInfo(zip).size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ReaderPack)->Arg(kPoints)->Arg(300000)->Unit(benchmark::kMillisecond);

// Returns an empty path when the write fails. The caller owns the folder and must keep it alive
// while it uses the path, since the folder is deleted with its object.
QString saved_roadbook(const QTemporaryDir& tmp, int points) {
    const QString roadbook = tmp.filePath(QStringLiteral("long.json"));
    const TrackDb db = long_track(points);
    if (write_roadbook_file(roadbook,
                            roadbook_document(db, compute_waypoint_metrics(db), {"Lungo", 1300.0, {}})))
        return {};
    return roadbook;
}

void BM_PackSourceRead(benchmark::State& state) {
    QTemporaryDir tmp;
    const QString roadbook = saved_roadbook(tmp, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        PackSource source = read_pack_source(roadbook);
        if (source.failure)
            state.SkipWithError("not read");
        benchmark::DoNotOptimize(source.document);
    }
}
BENCHMARK(BM_PackSourceRead)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond);

// The reference: the library's parser with a depth-checking callback, as the pack once read.
void BM_PackSourceReadByCallbackParser(benchmark::State& state) {
    QTemporaryDir tmp;
    QFile file(saved_roadbook(tmp, static_cast<int>(state.range(0))));
    if (!file.open(QIODevice::ReadOnly))
        state.SkipWithError("not written");
    // The bytes are read once, before the loop, so this times parsing alone, while
    // BM_PackSourceRead starts from the path on each pass.
    const QByteArray text = file.readAll();
    for (auto _ : state) {
        // The callback ignores the event kind and tests only the depth; returning false makes the
        // parser discard that value.
        Json doc = Json::parse(text.cbegin(), text.cend(),
                               [](int depth, Json::parse_event_t, Json&) { return depth <= kMaxJsonDepth; });
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_PackSourceReadByCallbackParser)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Replaces any platform set in the environment, and must come before the application object,
    // which reads it when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
