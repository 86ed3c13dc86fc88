// The roadbook print for holders: 100 and 500 notes on a 100,000-point ride, A5, from the track to
// the closed PDF file, with the file's size and the memory it takes; and its parts: making the
// rows from the track, and painting the pages without a file (a PDF writer on a null device).
#include "canvas/icon_image_cache.h"
#include "print/print_document.h"
#include "print/print_layout.h"
#include "print/print_painter.h"
#include "print/roadbook_print.h"
#include "winding_ride.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

using namespace marvane;

constexpr int kPoints = 100000;

// Three small icons, as a roadbook uses a handful of them many times.
QStringList write_three_icons(const QTemporaryDir& dir) {
    QStringList files;
    const char* names[] = {"a02_pericolo_2.png", "a05_dosso.png", "i01_rifornimento.png"};
    for (int i = 0; i < 3; ++i) {
        QImage img(96, 84, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setBrush(QColor::fromHsv(i * 100, 220, 230));
        p.drawEllipse(4, 4, 88, 76);
        p.end();
        files << dir.filePath(QString::fromLatin1(names[i]));
        img.save(files.back());
    }
    return files;
}

double status_mb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stod(line.substr(std::string(field).size())) / 1024.0;
    return 0;
}
void reset_peak_memory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

struct Ride {
    QTemporaryDir dir;
    TrackDb db;
    explicit Ride(int notes) { db = ride_with_icon_notes(kPoints, notes, write_three_icons(dir), 60); }
};

PrintOptions a5() {
    return PrintOptions();
}

void BM_PrintToFile(benchmark::State& state) {
    const Ride ride(static_cast<int>(state.range(0)));
    const QString path = ride.dir.filePath(QStringLiteral("roadbook.pdf"));
    const double before = status_mb("VmRSS:");
    reset_peak_memory();
    for (auto _ : state) {
        IconImageCache cache; // a fresh cache: the icon files are read and scaled each time
        const PrintDocument doc = print_document(ride.db, QStringLiteral("Tappa"), QImage(), a5());
        const PrintOutcome outcome = write_roadbook_print(path, doc, a5(), cache);
        benchmark::DoNotOptimize(outcome.pages);
    }
    state.counters["MB"] = static_cast<double>(QFileInfo(path).size()) / 1e6;
    state.counters["peak_MB_above"] = status_mb("VmHWM:") - before;
}
BENCHMARK(BM_PrintToFile)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PrintRowsFromTrack(benchmark::State& state) {
    const Ride ride(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const PrintDocument doc = print_document(ride.db, QStringLiteral("Tappa"), QImage(), a5());
        benchmark::DoNotOptimize(doc.rows.size());
    }
}
BENCHMARK(BM_PrintRowsFromTrack)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(5);

// Painting the pages into Qt's PDF engine, the bytes kept in memory.
void BM_PrintPaintPages(benchmark::State& state) {
    const Ride ride(static_cast<int>(state.range(0)));
    const PrintDocument doc = print_document(ride.db, QStringLiteral("Tappa"), QImage(), a5());
    const PrintLayout layout = layout_print(a5(), static_cast<int>(doc.rows.size()));
    IconImageCache cache;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(kPrintDpi);
        writer.setPageSize(QPageSize(QPageSize::A5));
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        const PrintPainter pages(doc, a5(), layout, cache);
        for (size_t i = 0; i < layout.pages.size(); ++i) {
            if (i > 0)
                writer.newPage();
            pages.paint_page(painter, static_cast<int>(i));
        }
        painter.end();
        benchmark::DoNotOptimize(buffer.size());
    }
}
BENCHMARK(BM_PrintPaintPages)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // fonts for the text
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
