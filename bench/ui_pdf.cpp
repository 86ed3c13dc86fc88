// Printing the roadbook: the create PDF command on 100 and 500 notes, from the command to the
// closed file, with the memory it takes above the idle window; and its parts: capturing the rows
// (each made whole, grabbed and let go), scaling a capture, its JPEG pass, and writing the PDF.
// Qt's PDF engine (which encodes each image again as JPEG of its own quality) and the file take
// BM_WritePdfFromCaptures less 500 times BM_ScaleRow and BM_JpegRow.
#include "app/dialogs.h"
#include "app/mainwindow.h"
#include "bench_pages.h"
#include "map/map_page.h"
#include "notes/note_row.h"
#include "pdf/page_geometry.h"
#include "pdf/roadbook_pdf.h"
#include "pdf/row_image.h"
#include "pdf/widget_captures.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPageSize>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include "bench_dialogs.h"
#include "bench_icons.h"
#include "ui_bench_app.h"
#include "winding_ride.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

using namespace marvane;

class QuietProgress final : public Progress {
public:
    void set_progress(int, const QString&) override {}
    bool cancelled() const override { return false; }
};

// Dialogs that choose A4 and the benchmark's file at once.
class ChoosingDialogs final : public QuietDialogs {
public:
    explicit ChoosingDialogs(QString file) : _file(std::move(file)) {}
    QString save_file(QWidget*, const QString&, const QString&, const QString&) override { return _file; }
    std::optional<QPageLayout> print_setup(QWidget*) override {
        return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    }
    std::unique_ptr<Progress> progress(QWidget*, const QString&, const QString&, int) override {
        return std::make_unique<QuietProgress>();
    }

private:
    QString _file;
};

// Resident and peak resident memory of this process, in MB; the peak can be reset.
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

// A 20,000-point ride with `notes` notes: every note has a text, every fourth a CAP and two
// icons, every third a junction.
TrackDb ride_with_notes(int notes, const QStringList& icon_files) {
    TrackDb db = ride_with_icon_notes(20000, notes, icon_files, 80);
    for (TrackPoint& p : db)
        if (const auto num = note_number(p); num && (*num - 1) % 3 == 1)
            p.note().bivio = Bivio::from_json(Json::array(
                {Json{{"pivot", {0.0, 0.0}}, {"punta", {-60.0, -40.0}}, {"th", 4.0}, {"rt", 2}}}));
    return db;
}

struct Fixture {
    QTemporaryDir dir;
    QStringList icons = write_icons(dir);
    QString pdf = dir.filePath(QStringLiteral("roadbook.pdf"));
    std::unique_ptr<MainWindow> window;
    Fixture() {
        WindowOptions options;
        options.program_dir = QStringLiteral(MARVANE_PROGRAM_DIR);
        options.make_map_page = [](QWidget* parent, const QString&) {
            return std::make_unique<SilentMapPage>(parent);
        };
        options.dialogs = std::make_unique<ChoosingDialogs>(pdf);
        window = std::make_unique<MainWindow>(std::move(options));
        window->_sel_watch->stop();
        window->resize(1920, 1050);
        window->show();
        QApplication::processEvents();
    }
    void load(int notes) {
        if (window->_note_widgets_by_num.size() == static_cast<std::size_t>(notes))
            return;
        window->database_traccia = ride_with_notes(notes, icons);
        window->rebuild_notes_from_db();
        window->title_edit->setText(QStringLiteral("Giro delle colline"));
        QApplication::processEvents();
    }
};

// The command, from Ctrl+P to the closed file.
void crea_pdf(benchmark::State& state, Fixture& f) {
    f.load(static_cast<int>(state.range(0)));
    double above_idle = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(f.pdf);
        QApplication::processEvents();
        const double idle = status_mb("VmRSS:");
        reset_peak_memory();
        state.ResumeTiming();
        f.window->crea_pdf();
        state.PauseTiming();
        above_idle = std::max(above_idle, status_mb("VmHWM:") - idle);
        state.ResumeTiming();
    }
    state.counters["peak_mb_above_idle"] = above_idle;
    state.counters["file_mb"] = QFileInfo(f.pdf).size() / 1e6;
}

// Capturing every row as the command does: made whole, grabbed, framed and let go.
void capture_rows(benchmark::State& state, Fixture& f) {
    f.load(500);
    const std::vector<QWidget*> rows = f.window->_iter_note_widgets();
    for (auto _ : state)
        for (QWidget* row : rows)
            benchmark::DoNotOptimize(capture_note_row(row));
    state.counters["rows"] = static_cast<double>(rows.size());
}

// The grab alone, of a row that is already whole.
void grab_whole_row(benchmark::State& state, Fixture& f) {
    f.load(500);
    NoteRow* row = f.window->_note_widgets_by_num.at(1);
    row->build_widgets();
    for (auto _ : state)
        benchmark::DoNotOptimize(row->grab().toImage());
}

QImage sample_capture(Fixture& f) {
    f.load(500);
    return capture_note_row(f.window->_note_widgets_by_num.at(1));
}

QSize drawn_size(const QImage& capture) {
    const PageGeometry page = page_geometry(2479, 3508, 300);
    return fit_row(capture.size(), page.content_width, page.row_limit);
}

// The row scaled as QImage::scaled does it (area averaging), as the first version printed it.
void scale_row_area_averaging(benchmark::State& state, Fixture& f) {
    const QImage capture = sample_capture(f);
    const QSize drawn = drawn_size(capture);
    for (auto _ : state)
        benchmark::DoNotOptimize(capture.scaled(drawn, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// The row scaled as it is printed: bilinear, straight onto white.
void scale_row(benchmark::State& state, Fixture& f) {
    const QImage capture = sample_capture(f);
    const QSize drawn = drawn_size(capture);
    for (auto _ : state)
        benchmark::DoNotOptimize(scaled_on_white(capture, drawn));
}

// The JPEG pass of quality 80 on a scaled row: encoding and decoding.
void jpeg_row(benchmark::State& state, Fixture& f) {
    const QImage capture = sample_capture(f);
    const QImage scaled = scaled_on_white(capture, drawn_size(capture));
    for (auto _ : state)
        benchmark::DoNotOptimize(through_jpeg(scaled, 80));
}

// Writing the PDF from ready captures: scaling, JPEG and Qt's PDF engine, without the window.
class SameCaptures final : public RoadbookCaptures {
public:
    SameCaptures(QImage header, QImage title, QImage row, int rows)
        : _header(std::move(header)), _title(std::move(title)), _row(std::move(row)), _rows(rows) {}
    QImage header() override { return _header; }
    QImage title() override { return _title; }
    int row_count() const override { return _rows; }
    QImage row(int) override { return _row; }
    bool keep_going(int) override { return true; }

private:
    QImage _header, _title, _row;
    int _rows;
};

void write_pdf_from_captures(benchmark::State& state, Fixture& f) {
    SameCaptures captures(f.window->_grab_header_image(), f.window->_grab_title_image(), sample_capture(f),
                          static_cast<int>(state.range(0)));
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    for (auto _ : state)
        benchmark::DoNotOptimize(write_roadbook_pdf(f.pdf, a4, 300, captures));
}

} // namespace

int main(int argc, char** argv) {
    UiBenchApp app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Fixture f;
    const auto ms = [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); };
    ms(benchmark::RegisterBenchmark("BM_CreaPdf", crea_pdf, std::ref(f))->Arg(100)->Arg(500)->Iterations(2));
    ms(benchmark::RegisterBenchmark("BM_CaptureRows500", capture_rows, std::ref(f))->Iterations(2));
    ms(benchmark::RegisterBenchmark("BM_GrabWholeRow", grab_whole_row, std::ref(f)));
    ms(benchmark::RegisterBenchmark("BM_ScaleRowAreaAveraging", scale_row_area_averaging, std::ref(f)));
    ms(benchmark::RegisterBenchmark("BM_ScaleRow", scale_row, std::ref(f)));
    ms(benchmark::RegisterBenchmark("BM_JpegRow", jpeg_row, std::ref(f)));
    ms(benchmark::RegisterBenchmark("BM_WritePdfFromCaptures", write_pdf_from_captures, std::ref(f))
           ->Arg(500)
           ->Iterations(2));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
