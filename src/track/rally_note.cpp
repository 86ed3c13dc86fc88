/*
 * Answers questions about rally kinds from one constant table, and builds the fields and the
 * distance-column mark of a note on top of it. The lookups by kind go through row_of, which
 * indexes the table with the enum value, while the lookup by name scans it. with_kind fills in the
 * radii from the same rows, and rally_mark combines a row's mark with the note's speed.
 */
#include "track/rally_note.h"

#include <array>

namespace marvane {

namespace {

struct KindRow {
    RallyKind kind;
    const char* name;
    const char* mark;
    bool validated;
    RallyRadii radii;
};

// Radii as cross-country rules usually set them: a visible waypoint is validated within 200 m, a
// masked or eclipsed one within 90 m, a safety one within 30 m; the reader shows the way from
// 1000 m (800 m for masked kinds). Starts, ends, zones and controls are validated within 90 m.
const std::array<KindRow, 14> kKinds{{
    {RallyKind::wpm, "wpm", "WPM", true, {800, 90}},
    {RallyKind::wpv, "wpv", "WPV", true, {1000, 200}},
    {RallyKind::wps, "wps", "WPS", true, {1000, 30}},
    {RallyKind::wpe, "wpe", "WPE", true, {800, 90}},
    {RallyKind::wpc, "wpc", "WPC", true, {800, 90}},
    {RallyKind::wpn, "wpn", "WPN", true, {800, 90}},
    {RallyKind::wpp, "wpp", "WPP", true, {800, 90}},
    {RallyKind::dss, "dss", "DSS", false, {std::nullopt, 90}},
    {RallyKind::ass, "ass", "ASS", false, {std::nullopt, 90}},
    {RallyKind::dz, "dz", "DZ", false, {std::nullopt, 90}},
    {RallyKind::fz, "fz", "FZ", false, {std::nullopt, 90}},
    {RallyKind::dt, "dt", "DT", false, {std::nullopt, 90}},
    {RallyKind::ft, "ft", "FT", false, {std::nullopt, 90}},
    {RallyKind::checkpoint, "checkpoint", "CP", true, {std::nullopt, 90}},
}};

// The enum value is the array index, with no bounds check, so the rows of kKinds must stay in the
// order of RallyKind. A row out of place would give one kind the name, mark and radii of another.
const KindRow& row_of(RallyKind kind) {
    return kKinds[static_cast<std::size_t>(kind)];
}

} // namespace

const std::vector<RallyKind>& rally_kinds() {
    // Built from the table on the first call and kept, so the returned reference stays valid and
    // the list follows the row order.
    static const std::vector<RallyKind> kinds = [] {
        std::vector<RallyKind> out;
        for (const KindRow& row : kKinds)
            out.push_back(row.kind);
        return out;
    }();
    return kinds;
}

QString rally_kind_name(RallyKind kind) {
    return QString::fromLatin1(row_of(kind).name);
}

std::optional<RallyKind> rally_kind_from_name(const QString& name) {
    // The match is exact and case-sensitive: "wpm" is found, "WPM" is not and gives no kind.
    for (const KindRow& row : kKinds)
        if (name == QLatin1String(row.name))
            return row.kind;
    return std::nullopt;
}

QString rally_kind_mark(RallyKind kind) {
    return QString::fromLatin1(row_of(kind).mark);
}

bool is_validated_waypoint(RallyKind kind) {
    return row_of(kind).validated;
}

RallyRadii default_radii(RallyKind kind) {
    return row_of(kind).radii;
}

bool radius_in_range(int metres) {
    return metres >= kMinRadius && metres <= kMaxRadius;
}

bool speed_in_range(int kmh) {
    return kmh >= kMinSpeed && kmh <= kMaxSpeed;
}

bool neutralization_in_range(int seconds) {
    return seconds >= kMinNeutralization && seconds <= kMaxNeutralization;
}

RallyFields with_kind(RallyFields fields, std::optional<RallyKind> kind) {
    fields.kind = kind;
    // Both radii are overwritten, including values set by hand, so a change from wpv to dss leaves
    // open empty and clear at 90. Without a kind both become empty.
    const RallyRadii usual = kind ? default_radii(*kind) : RallyRadii{};
    fields.open = usual.open;
    fields.clear = usual.clear;
    return fields;
}

QString rally_mark(const RallyFields& fields) {
    QString mark = fields.kind ? rally_kind_mark(*fields.kind) : QString();
    // A speed shows only alone or with a dz. A wpm note with speed 50 still reads just "WPM",
    // though the field stays in the record.
    const bool shows_speed = fields.speed && (!fields.kind || *fields.kind == RallyKind::dz);
    if (shows_speed && fields.kind)
        mark += QStringLiteral(" ") + QString::number(*fields.speed);
    else if (shows_speed)
        mark = QString::number(*fields.speed) + QStringLiteral(" km/h");
    return mark;
}

} // namespace marvane
