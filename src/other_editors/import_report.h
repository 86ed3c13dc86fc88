#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace marvane {

// One thing an import could not carry over as it was, or changed on the way.
struct ImportFinding {
    enum class What {
        icon_missing,       // detail: the other editor's icon name or id
        line_dropped,       // a free line of the drawing
        curve_straightened, // a road drawn with curve handles, kept as a straight branch
        marker_not_kept,    // detail: the waypoint kind (wpm, dz...)
        road_type_unknown,  // detail: the other editor's road type; drawn as a track
        distance_differs,   // detail: "source km / Marvane km"
        point_skipped,      // a point without usable coordinates
        drawing_unreadable, // the note's drawing could not be rebuilt; detail: why
        element_unknown,    // detail: the element's kind
        setting_differs,    // detail: the setting and its value
        older_form,         // the file is in an older form of its format, read and migrated
        value_refused,      // a marker value out of range; detail: "name: value"
    };
    int note = 0; // the note's number in the new roadbook; 0 for the whole file
    What what = What::element_unknown;
    QString detail;
};

// What an import tells the user at its end.
struct ImportReport {
    QString format;   // "Rally Navigator" or "Tulip"
    int notes = 0;    // notes made
    int points = 0;   // track points made
    int branches = 0; // junction branches drawn
    int icons = 0;    // icons placed
    int texts = 0;    // notes that received a text
    int markers = 0;  // notes that received rally markers (kind, reset, radii...)
    std::vector<ImportFinding> findings;

    void add(int note, ImportFinding::What what, QString detail = {}) {
        findings.push_back({note, what, std::move(detail)});
    }
};

// The report as lines in lang: the counts first, then one line per finding (note number first).
QStringList import_report_lines(const ImportReport& report, const QString& lang);

} // namespace marvane
