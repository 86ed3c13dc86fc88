// Opening OpenRally files: another editor's 1.5 MB roadbook of 140 notes with 280 PNG drawings, and
// Marvane's own export of 500 notes over 100,000 points read back editable.
#include "canvas/icon_image_cache.h"
#include "openrally/openrally_document.h"
#include "openrally/openrally_import.h"
#include "track/cap.h"
#include "winding_ride.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

namespace {

using namespace marvane;

// Returns the drawing as a data URL with the PNG inside. Every call advances the shared generator,
// so successive drawings differ.
QString png_address(QRandomGenerator& random) {
    QImage image(200, 130, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is encoded, so the drawing is complete
        // by then.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < 5; ++i) {
            painter.setPen(QPen(QColor::fromRgb(random.generate()), 1 + random.bounded(3)));
            painter.drawLine(random.bounded(200), random.bounded(130), random.bounded(200),
                             random.bounded(130));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format has to be named, because a buffer has no file extension to tell it from.
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

// 140 wpts on a 14,000-point track, each with a tulip and a notes image, text in desc.
QByteArray other_editor_file() {
    // The fixed seed keeps the file from changing between runs of the same build, so timings can
    // be compared.
    QRandomGenerator random(7);
    const TrackDb ride = winding_ride(14000);
    QString text = QStringLiteral(
        "<?xml version=\"1.0\"?>\n<gpx xmlns=\"http://www.topografix.com/GPX/1/1\" "
        "version=\"1.1\" xmlns:o=\"http://www.openrally.org/xmlschemas/GpxExtensions/v1.0.3\">\n");
    for (int k = 0; k < 140; ++k) {
        // The notes sit on every hundredth point, the last on 13,900 of 14,000.
        const TrackPoint& p = ride[static_cast<size_t>(k * 100)];
        // The number k + 1 fills both places marked %3, in the name and in the description.
        // Distances grow by 0.6 per note, so the eleventh note has 6.00. The base64 text cannot
        // contain the sequence that closes a CDATA section.
        text += QStringLiteral(
                    "<wpt lat=\"%1\" lon=\"%2\"><name>%3</name><desc>Nota %3</desc><extensions>"
                    "<o:distance>%4</o:distance><o:danger>2</o:danger>"
                    "<o:tulip><![CDATA[%5]]></o:tulip><o:notes><![CDATA[%6]]></o:notes></extensions></wpt>\n")
                    .arg(p.lat_trackpoint, 0, 'f', 6)
                    .arg(p.lon_trackpoint, 0, 'f', 6)
                    .arg(k + 1)
                    .arg(k * 0.6, 0, 'f', 2)
                    .arg(png_address(random), png_address(random));
    }
    text += QStringLiteral("<trk><trkseg>\n");
    // Track points are written with the same six decimals as the notes, so each note coincides
    // exactly with a point of the track.
    for (const TrackPoint& p : ride)
        text += QStringLiteral("<trkpt lat=\"%1\" lon=\"%2\"/>\n")
                    .arg(p.lat_trackpoint, 0, 'f', 6)
                    .arg(p.lon_trackpoint, 0, 'f', 6);
    text += QStringLiteral("</trkseg></trk></gpx>\n");
    return text.toUtf8();
}

// Builds the roadbook in memory and exports it once, to serve as input for the import.
QByteArray own_export() {
    constexpr int kPoints = 100000;
    constexpr int kNotes = 500;
    TrackDb db = straight_ride(kPoints);
    const int step = (kPoints - 1) / (kNotes - 1);
    for (int k = 0; k < kNotes; ++k)
        set_placeholder_waypoint(db[static_cast<std::size_t>(k * step)]);
    renumber_waypoints(db);
    // The last note has no successor to take a CAP from, so it keeps its placeholder without text
    // or junction.
    for (int k = 0; k + 1 < kNotes; ++k) {
        TrackPoint& p = db[static_cast<std::size_t>(k * step)];
        p.note().testo = QStringLiteral("Nota %1: bivio a destra, pista").arg(k);
        set_cap(p, *cap_between(db, k * step, (k + 1) * step));
        // The junction is parsed anew for each note, so no two notes start out with the same
        // object.
        p.note().bivio =
            Bivio::of(make_ref(Json::parse(R"({"pivot": [0.0, 0.0], "punta": [-30.0, 12.5], "th": 6.0})")));
    }
    IconImageCache cache;
    // The dereference needs the export to have succeeded; there is no fallback for an empty
    // result.
    return *openrally_document(db, QStringLiteral("Tappa"), DrawingFormat::svg, cache);
}

// Every iteration imports the same bytes from scratch. The note count comes from the last import's
// report, so the printed counter shows whether the notes were recognised.
void import_file(benchmark::State& state, const QByteArray& bytes) {
    const OpenRallyImportOptions options{{}, QStringLiteral("/tmp/images")};
    int notes = 0;
    for (auto _ : state) {
        const OpenRallyImport read = import_openrally(bytes, QStringLiteral("tappa.gpx"), options);
        notes = read.report.notes;
        benchmark::DoNotOptimize(notes);
    }
    state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
    state.counters["notes"] = notes;
}

void BM_OpenRallyImportOtherEditor(benchmark::State& state) {
    // The library may call a benchmark function more than once; being static, the file is
    // generated only the first time, and before the timed loop.
    static const QByteArray bytes = other_editor_file();
    import_file(state, bytes);
}
void BM_OpenRallyImportOwnExport(benchmark::State& state) {
    static const QByteArray bytes = own_export();
    import_file(state, bytes);
}
// The iteration count is fixed at five, so the library does not search for one by itself.
BENCHMARK(BM_OpenRallyImportOtherEditor)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenRallyImportOwnExport)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    // The offscreen default lets the program run without a display, and has to be in place before
    // the application object exists.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // fonts for the drawings
    // Qt has already taken its own options out of argc and argv, so the benchmark library parses
    // what is left.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
