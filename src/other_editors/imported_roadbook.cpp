/*
 * Collects an imported roadbook in a TrackDb, which take() hands over at the end. The position
 * add_point returns is the handle for the other calls; points are only appended, so it stays valid
 * until then. Positions are looked up with at(), which throws on one outside the track.
 */
#include "other_editors/imported_roadbook.h"

#include "canvas/branch_edits.h"
#include "palette/icon_placement.h"

namespace marvane {

namespace {
// The side most icons are drawn at on a row's diagram: a centre becomes the top-left anchor.
constexpr double kIconSide = 28.0;
} // namespace

int ImportedRoadbook::add_point(double lat, double lon) {
    const int pos = size();
    _db.push_back(TrackPoint::plain(pos, lat, lon));
    return pos;
}

void ImportedRoadbook::make_note(int pos) {
    set_placeholder_waypoint(_db.at(static_cast<std::size_t>(pos)));
}

void ImportedRoadbook::set_road_types(int pos, int in, int out) {
    TrackPoint& p = _db.at(static_cast<std::size_t>(pos));
    p.set_road_type_in(in);
    p.set_road_type_out(out);
}

void ImportedRoadbook::add_branch(int pos, QPointF pivot, QPointF tip, int road_type) {
    // The rt written here is a starting value; set_branch_road_type then applies the type asked
    // for.
    Json branch{{"pivot", {pivot.x(), pivot.y()}}, {"punta", {tip.x(), tip.y()}}, {"th", 2.0}, {"rt", 3}};
    set_branch_road_type(branch, road_type);
    with_branch_added(_db.at(static_cast<std::size_t>(pos)).note().bivio, make_ref(std::move(branch)));
}

void ImportedRoadbook::add_icon(int pos, const QString& file, const QString& name, QPointF centre,
                                double angle) {
    JsonRef icon = new_placed_icon(file);
    // Half of 28 is 14, so an icon centred at (0, 0) is anchored at (-14, -14).
    const double half = kIconSide / 2.0;
    (*icon)["name"] = name.toStdString();
    (*icon)["pos"] = {centre.x() - half, centre.y() - half};
    (*icon)["angle"] = angle;
    append_placed_icon(_db.at(static_cast<std::size_t>(pos)), std::move(icon));
}

void ImportedRoadbook::set_rally(int pos, const RallyFields& fields) {
    _db.at(static_cast<std::size_t>(pos)).note().rally = fields;
}

void ImportedRoadbook::add_text(int pos, const QString& text) {
    const QString line = text.trimmed();
    if (line.isEmpty())
        return;
    std::optional<QString>& testo = _db.at(static_cast<std::size_t>(pos)).note().testo;
    // The line break goes only between lines, so the first text does not begin with an empty one.
    testo = testo && !testo->isEmpty() ? *testo + u'\n' + line : line;
}

TrackDb ImportedRoadbook::take() {
    // Numbering needs the complete track, and the move empties this object, so take() is the last
    // call.
    renumber_waypoints(_db);
    return std::move(_db);
}

} // namespace marvane
