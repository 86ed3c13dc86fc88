/*
 * Translates between shipped palette icons and reader elements through one constant table,
 * kMarkers, scanned in row order. For a note, icon_key turns each placed icon into a file name,
 * openrally_marker looks that up, and note_markers gathers the results; openrally_marker_icon goes
 * the other way, from a marker to its icon.
 */
#include "openrally/openrally_markers.h"

#include "canvas/icon_geometry.h"

#include <algorithm>
#include <array>

namespace marvane {

namespace {

// An empty value means the element has no text to compare, so openrally_marker_icon then matches
// on the element alone.
struct MarkerRow {
    const char* icon;
    const char* element;
    const char* value;
};

// Shipped palette icons that have a meaning for the readers.
constexpr std::array kMarkers{
    MarkerRow{"a01_pericolo_1.png", "danger", "1"},
    MarkerRow{"a02_pericolo_2.png", "danger", "2"},
    MarkerRow{"a03_pericolo_3.png", "danger", "3"},
    MarkerRow{"s01_stop.png", "stop", ""},
    MarkerRow{"i01_rifornimento.png", "fuel", ""},
    MarkerRow{"i02_controllo_passaggio.png", "checkpoint", ""},
    MarkerRow{"i03_inizio_zona_velocita.png", "dz", ""},
    MarkerRow{"i04_fine_zona_velocita.png", "fz", ""},
};

QString icon_key(const Json& record) {
    const QString file = icon_file(record);
    if (!file.isEmpty())
        return icon_file_name(file);
    if (record.is_object()) {
        const auto it = record.find("name");
        if (it != record.end() && it->is_string())
            return icon_file_name(QString::fromStdString(it->get<std::string>()));
    }
    // An empty key equals no icon in the table, so note_markers passes over such a record.
    return {};
}

} // namespace

std::optional<OpenRallyMarker> openrally_marker(const QString& icon_file_name) {
    for (const MarkerRow& row : kMarkers)
        if (icon_file_name.compare(QLatin1String(row.icon), Qt::CaseInsensitive) == 0)
            return OpenRallyMarker{QLatin1String(row.element), QLatin1String(row.value)};
    return std::nullopt;
}

std::optional<QString> openrally_marker_icon(const OpenRallyMarker& marker) {
    for (const MarkerRow& row : kMarkers) {
        // A row with a value needs the text to match too: danger with " 2 " gives
        // a02_pericolo_2.png and danger with "4" gives nothing, while dz matches whatever its text
        // is.
        const bool valued = row.value[0] != '\0';
        if (marker.element == QLatin1String(row.element) &&
            (!valued || marker.value.trimmed() == QLatin1String(row.value)))
            return QString::fromLatin1(row.icon);
    }
    return std::nullopt;
}

std::vector<QString> openrally_marker_icons() {
    std::vector<QString> names;
    for (const MarkerRow& row : kMarkers)
        names.push_back(QLatin1String(row.icon));
    return names;
}

std::vector<OpenRallyMarker> note_markers(const JsonRefList& icons) {
    std::vector<OpenRallyMarker> markers;
    for (const JsonRef& icon : icons) {
        if (!icon)
            continue;
        const auto marker = openrally_marker(icon_key(*icon));
        if (!marker)
            continue;
        // Compares elements, not values: danger 2 followed by danger 3 leaves just danger 2.
        const bool present = std::any_of(markers.begin(), markers.end(), [&](const OpenRallyMarker& m) {
            return m.element == marker->element;
        });
        if (!present)
            markers.push_back(*marker);
    }
    return markers;
}

} // namespace marvane
