#pragma once

#include "canvas/diagram_painter.h"
#include "print/print_options.h"
#include "track/track_point.h"

#include <QImage>
#include <QString>

#include <optional>
#include <vector>

namespace marvane {

// One printed row: what its three boxes show.
struct PrintRow {
    int num = 0;
    double km_prog = 0.0; // as the row shows it: from the start, or from the last reset
    double km_parz = 0.0;
    double km_track = 0.0;      // from the start of the track, whatever the resets
    QString mark;               // the waypoint kind's mark ("WPM", "DZ 50"), empty without one
    bool zone = false;          // the mark opens or closes a speed zone
    bool reset = false;         // the progressive distance restarts here
    std::optional<QString> cap; // "CAP 87º  km 1.25", when the note's CAP is on
    QString text;
    DiagramScene scene;          // nothing selected
    bool green = false;          // the next note is near: the distance box is green
    bool joined_to_next = false; // the next note is nearer still: no rule between the two
};

// The roadbook as the print shows it.
struct PrintDocument {
    QString title;
    QImage logo;                         // null: none
    QString lang = QStringLiteral("it"); // of the header's words
    double km_total = 0.0;
    std::vector<PrintRow> rows;
};

// The rows of every note of the track, in note order, with the near-note marks the options ask for.
PrintDocument print_document(const TrackDb& db, const QString& title, const QImage& logo,
                             const PrintOptions& options);
// Marks each row whose next note is nearer than the options' thresholds (green box, no rule).
void mark_near_notes(std::vector<PrintRow>& rows, const PrintOptions& options);

} // namespace marvane
