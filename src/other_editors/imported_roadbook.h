#pragma once

#include "track/track_point.h"

#include <QPointF>
#include <QString>

namespace marvane {

// The size every note row gives its diagram; imported drawings are placed in it.
inline constexpr double kDiagramWidth = 220.0;
inline constexpr double kDiagramHeight = 159.0;

// Builds the track database of an imported roadbook: points in track order, some made notes, with
// road types, branches, icons and texts. take() numbers the notes 1, 2, 3... in track order.
class ImportedRoadbook {
public:
    // Appends a plain point; its position.
    int add_point(double lat, double lon);
    // Makes the point at pos a note (numbered by take()).
    void make_note(int pos);
    void set_road_types(int pos, int in, int out);
    // A branch from pivot to tip in diagram coordinates, of road type 0..4.
    void add_branch(int pos, QPointF pivot, QPointF tip, int road_type);
    // An icon of the image file (a full path) centred at centre in diagram coordinates.
    void add_icon(int pos, const QString& file, const QString& name, QPointF centre, double angle);
    void set_rally(int pos, const RallyFields& fields);
    // Adds a line of text to the note's text.
    void add_text(int pos, const QString& text);

    int size() const { return static_cast<int>(_db.size()); }
    TrackDb take();

private:
    TrackDb _db;
};

} // namespace marvane
