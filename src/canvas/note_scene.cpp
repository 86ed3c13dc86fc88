/*
 * Gathers the bearings, line styles, branches and icons of one track point into a scene, needing
 * no canvas to do so.
 */
#include "canvas/note_scene.h"

#include "track/bearing.h"

namespace marvane {

namespace {

// The fallback serves both a value that yields no integer and a code without a style. The result
// may point at fallback itself, which must therefore outlive the scene.
const LineStyle* style_of(const Json& stored, const LineStyle& fallback) {
    if (const auto code = json_to_int(stored))
        if (const LineStyle* style = road_type_style(*code))
            return style;
    return &fallback;
}

} // namespace

DiagramScene note_diagram_scene(const TrackDb& db, int idx, const LineStyle& fallback) {
    // An index outside the track returns this scene with its initial values.
    DiagramScene scene;
    if (idx < 0 || idx >= static_cast<int>(db.size()))
        return scene;
    const TrackPoint& p = db[static_cast<size_t>(idx)];
    const auto [b_in, b_out] = bearing_in_out(db, idx);
    scene.b_in = b_in;
    scene.b_out = b_out;
    scene.style_in = style_of(p.road_type_in(), fallback);
    scene.style_out = style_of(p.road_type_out(), fallback);
    if (p.bivio()) {
        scene.branches = p.bivio()->branches();
        if (!scene.branches.empty())
            scene.current_branch = scene.branches.back();
    }
    if (p.icone())
        scene.icons = *p.icone();
    return scene;
}

} // namespace marvane
