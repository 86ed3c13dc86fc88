// The direction diagrams of a roadbook read from arbitrary bytes, painted offscreen: junction
// branches, road types and placed icons as the file gives them must never crash the painting.
#include "canvas/diagram_painter.h"
#include "canvas/icon_image_cache.h"
#include "canvas/road_types.h"
#include "roadbook/roadbook_reader.h"
#include "track/bearing.h"
#include "track/metrics.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

namespace {

using namespace marvane;

struct Painting {
    std::unique_ptr<QGuiApplication> app;
    QTemporaryDir icons;
    QString icon_file;
};

Painting& painting() {
    static Painting p;
    return p;
}

// An icon file every icon name resolves to, so that the icon records are drawn.
void make_icon(Painting& p) {
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(Qt::darkGreen);
    p.icon_file = p.icons.filePath(QStringLiteral("t01_curva.png"));
    image.save(p.icon_file);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Painting& p = painting();
    p.app = std::make_unique<QGuiApplication>(*argc, *argv);
    make_icon(p);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Painting& p = painting();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString icon = p.icon_file;
    const RoadbookRead r = parse_roadbook(bytes, QStringLiteral("giro.json"),
                                          [&icon](const QString&) { return std::optional<QString>(icon); });
    if (r.outcome != RoadbookRead::Outcome::opened)
        return 0;
    const TrackDb& db = r.content.track;
    IconImageCache cache;
    cache.set_readable_folders({p.icons.path()});
    QImage canvas(220, 160, QImage::Format_ARGB32_Premultiplied);
    int painted = 0;
    for (const NoteMetrics& m : compute_waypoint_metrics(db)) {
        if (++painted > 8)
            break; // a few diagrams show every kind of record; more only cost time
        const TrackPoint& point = db[static_cast<std::size_t>(m.idx)];
        DiagramScene scene;
        std::tie(scene.b_in, scene.b_out) = bearing_in_out(db, m.idx);
        if (const LineStyle* s = road_type_style(road_type_code(point.road_type_in())))
            scene.style_in = s;
        if (const LineStyle* s = road_type_style(road_type_code(point.road_type_out())))
            scene.style_out = s;
        scene.out_selected = m.num % 2 == 0;
        if (point.bivio())
            scene.branches = point.bivio()->branches();
        if (!scene.branches.empty()) {
            scene.current_branch = scene.branches.back();
            scene.branch_selected = true;
        }
        if (point.icone())
            scene.icons = *point.icone();
        scene.selected_icon = scene.icons.empty() ? std::nullopt : std::optional<int>(0);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        paint_diagram(painter, scene, canvas.size(), cache);
    }
    return 0;
}
