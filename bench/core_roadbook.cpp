// Roadbook file write and read on a long track: 100,000 points, 500 notes with text, CAP, a junction
// and an icon each.
#include "palette/icon_folders.h"
#include "roadbook/json_text.h"
#include "roadbook/roadbook_document.h"
#include "roadbook/roadbook_file.h"
#include "roadbook/roadbook_stream.h"
#include "track/metrics.h"
#include "winding_ride.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace marvane;

// Times saving and loading a roadbook layer by layer: track to file, file to content, one pass
// over bytes in memory, and document to text by two different writers. Every benchmark builds the
// same track with one helper before its loop, so their times can be set side by side. The write
// benchmark also computes the metrics and the document inside its loop; the others prepare their
// input once.
constexpr int kPoints = 100000;
constexpr int kNotes = 500;

// The step is 99,999 / 499 = 200 in whole numbers, so the notes sit at 0, 200, 400 and so on up to
// 99,800. Nothing is random, so each call gives the same content.
TrackDb long_track() {
    TrackDb db = straight_ride(kPoints);
    const int step = (kPoints - 1) / (kNotes - 1);
    for (int k = 0; k < kNotes; ++k) {
        TrackPoint& p = db[static_cast<std::size_t>(k * step)];
        set_placeholder_waypoint(p);
        p.note().testo = QStringLiteral("Nota %1: bivio a destra, attenzione è").arg(k);
        // The values differ from note to note, such as 13.5 and 0.123 for note 1, so the number
        // formatting does not meet one repeated value.
        p.note().cap_hdr = Json(12.5 + k);
        p.note().cap_km = Json(0.123 * k);
        p.hide_cap_btm = true;
        p.set_road_type_out(k % 5);
        // Parsed again for each note, so the notes do not share one junction object.
        p.note().bivio = Bivio::of(
            make_ref(Json::parse(R"({"pivot": [0.0, 0.0], "punta": [-30.0, 12.5], "th": 2.0, "rt": 3})")));
        Json icon =
            Json::object({{"file", "/icons/t01_curva.png"}, {"angle", 0.0}, {"size", 28}, {"flipX", false}});
        p.note().icone = std::make_shared<JsonRefList>(JsonRefList{make_ref(icon)});
    }
    renumber_waypoints(db);
    return db;
}

// The loop covers metrics, document, text and file together. The path stays the same, so from the
// second iteration on the file already exists.
void BM_RoadbookWrite(benchmark::State& state) {
    const TrackDb db = long_track();
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("long.json"));
    for (auto _ : state) {
        const Json doc =
            roadbook_document(db, compute_waypoint_metrics(db), {QStringLiteral("Lungo"), 1300.0, {}});
        // A result that tests true is a failure.
        if (write_roadbook_file(path, doc))
            state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_RoadbookWrite)->Unit(benchmark::kMillisecond);

void BM_RoadbookRead(benchmark::State& state) {
    const TrackDb db = long_track();
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("long.json"));
    if (write_roadbook_file(path, roadbook_document(db, compute_waypoint_metrics(db), {})))
        state.SkipWithError("write failed");
    const QString program = tmp.path();
    // The lookup holds program by reference, so program must outlive the loop. Icon names are
    // resolved against the temporary folder, where no icon images are created.
    const IconLookup lookup = [&program](const QString& name) { return resolve_icon_path(name, program); };
    for (auto _ : state) {
        const RoadbookRead r = read_roadbook_file(path, lookup);
        // Comparing the track sizes catches an empty or shortened read, which would otherwise pass
        // for a fast one.
        if (r.content.track.size() != db.size())
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_RoadbookRead)->Unit(benchmark::kMillisecond);

// The one pass over the text alone, without the note fields, the icon lookups or the file read.
void BM_RoadbookStreamOnly(benchmark::State& state) {
    const TrackDb db = long_track();
    const std::string text = json_text(roadbook_document(db, compute_waypoint_metrics(db), {}));
    // Converted once, outside the loop, so the copy from the string is not timed.
    const QByteArray bytes = QByteArray::fromStdString(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(stream_roadbook(bytes));
    // The total is iterations times text size, from which the library reports bytes per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes.size());
}
BENCHMARK(BM_RoadbookStreamOnly)->Unit(benchmark::kMillisecond);

// The text form alone, for comparison with the library's own dump().
void BM_JsonTextOnly(benchmark::State& state) {
    const TrackDb db = long_track();
    const Json doc = roadbook_document(db, compute_waypoint_metrics(db), {});
    for (auto _ : state)
        benchmark::DoNotOptimize(json_text(doc));
}
BENCHMARK(BM_JsonTextOnly)->Unit(benchmark::kMillisecond);

// Uses the same document as BM_JsonTextOnly, so the two times differ only by the writer; dump(2)
// indents by two spaces.
void BM_LibraryDump(benchmark::State& state) {
    const TrackDb db = long_track();
    const Json doc = roadbook_document(db, compute_waypoint_metrics(db), {});
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.dump(2));
}
BENCHMARK(BM_LibraryDump)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
