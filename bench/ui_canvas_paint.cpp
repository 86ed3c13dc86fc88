// Repainting a diagram with icons, as scrolling the notes column does: with the icon cache the
// files are only checked, without it every repaint reads and rescales each image.
#include "canvas/vector_canvas.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include "ui_bench_app.h"

#include <benchmark/benchmark.h>

namespace {

// Renders one diagram canvas with three icons into an image in memory and times the repaint in two
// ways: keeping the canvas's icon cache, or giving it a new empty one before each paint. The
// constructor writes the icon files and hands their paths to the canvas, so the folder has to live
// as long as the canvas. The canvas is a widget, so a scene can be built only once the application
// exists.
struct Scene {
    QTemporaryDir dir;
    marvane::VectorCanvas canvas;
    QImage target{220, 159, QImage::Format_ARGB32_Premultiplied};

    Scene() {
        canvas.resize(220, 159);
        canvas.set_bearings(180.0, 0.0, &marvane::road_types()[1], &marvane::road_types()[4]);
        auto icons = std::make_shared<marvane::JsonRefList>();
        const char* names[] = {"t01_x.png", "P06_ferrovia.png", "s12_sign.png"};
        for (int i = 0; i < 3; ++i) {
            QImage image(256, 256, QImage::Format_ARGB32);
            image.fill(QColor::fromHsv(i * 100, 200, 200));
            const QString path = dir.filePath(QString::fromLatin1(names[i]));
            image.save(path, "PNG");
            // The icons stand side by side at the same height, with x at -80, -30 and 20.
            icons->push_back(marvane::make_ref({{"file", path.toStdString()}, {"pos", {-80 + 50 * i, -60}}}));
        }
        canvas.set_icons(icons);
    }
    void paint() {
        // Wipes the previous paint, since render() is called without the flag that draws the
        // window background. The empty region means the whole widget.
        target.fill(Qt::white);
        canvas.render(&target, QPoint(), QRegion(), QWidget::RenderFlags());
    }
};

void BM_RepaintWithIconCache(benchmark::State& state) {
    Scene scene;
    for (auto _ : state)
        scene.paint();
}
BENCHMARK(BM_RepaintWithIconCache)->Unit(benchmark::kMicrosecond);

void BM_RepaintReadingEveryIcon(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        // The new cache is set inside the timed loop, so its creation counts too, and nothing
        // loaded by the last paint is left to reuse.
        scene.canvas.set_icon_cache(std::make_shared<marvane::IconImageCache>());
        scene.paint();
    }
}
BENCHMARK(BM_RepaintReadingEveryIcon)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    UiBenchApp app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
