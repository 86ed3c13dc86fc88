/*
 * Turns a note's rally fields into OpenRally elements and puts elements into the order the schema
 * asks for. rally_markers emits the fields in a fixed order of its own, which is not the schema's,
 * so a list meant for a file still has to go through in_schema_order. That function drops repeated
 * elements and sorts by schema_rank, the index of a name in kSchemaOrder. The order of that table
 * is therefore the order of the output.
 */
#include "openrally/openrally_rally.h"

#include <algorithm>
#include <array>

namespace marvane {

namespace {

// The element declarations of the schema, in its order.
constexpr std::array kSchemaOrder{"units",
                                  "distance",
                                  "danger",
                                  "cap",
                                  "dss",
                                  "ass",
                                  "dz",
                                  "speed",
                                  "fz",
                                  "wpm",
                                  "wpe",
                                  "wps",
                                  "wpc",
                                  "wpv",
                                  "wpp",
                                  "wpn",
                                  "tulip",
                                  "notes",
                                  "stop",
                                  "checkpoint",
                                  "neutralization",
                                  "fn",
                                  "timecontrol",
                                  "fuel",
                                  "reset",
                                  "show_coordinates",
                                  "dt",
                                  "ft",
                                  "medical",
                                  "helicopter",
                                  "police",
                                  "fire",
                                  "spectators",
                                  "media"};

} // namespace

std::vector<OpenRallyMarker> rally_markers(const RallyFields& fields) {
    std::vector<OpenRallyMarker> out;
    // Of these markers, just the kind carries the open and clear radii; the others leave them
    // unset.
    if (fields.kind)
        out.push_back({rally_kind_name(*fields.kind), QString(), fields.open, fields.clear});
    if (fields.speed)
        out.push_back({QStringLiteral("speed"), QString::number(*fields.speed)});
    if (fields.neutralization)
        out.push_back({QStringLiteral("neutralization"), QString::number(*fields.neutralization)});
    if (fields.reset)
        out.push_back({QStringLiteral("reset"), QString()});
    if (fields.show_coordinates)
        out.push_back({QStringLiteral("show_coordinates"), QString()});
    return out;
}

// The comparison is exact, case included. With the 34 names of the table, units ranks 0, speed 7
// and an unlisted name 34.
int schema_rank(const QString& element) {
    for (std::size_t i = 0; i < kSchemaOrder.size(); ++i)
        if (element == QLatin1String(kSchemaOrder[i]))
            return static_cast<int>(i);
    return static_cast<int>(kSchemaOrder.size());
}

std::vector<OpenRallyMarker> in_schema_order(std::vector<OpenRallyMarker> markers) {
    std::vector<OpenRallyMarker> once;
    // Repeats go before the sort, while the list still has the caller's order that decides which
    // one is first. For wpm, speed, wpm the second wpm is dropped, and the sort then puts speed
    // (7) ahead of wpm (9).
    for (OpenRallyMarker& m : markers)
        if (std::none_of(once.begin(), once.end(),
                         [&m](const OpenRallyMarker& o) { return o.element == m.element; }))
            once.push_back(std::move(m));
    // Stability matters for unlisted elements: they share one rank and so keep the order they were
    // given in.
    std::stable_sort(once.begin(), once.end(), [](const OpenRallyMarker& a, const OpenRallyMarker& b) {
        return schema_rank(a.element) < schema_rank(b.element);
    });
    return once;
}

} // namespace marvane
