#pragma once

#include "gpx/gpx_import.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace marvane {

// The largest OpenRally file read, and the deepest element nesting it may have.
inline constexpr qsizetype kMaxOpenRallyFileBytes = 64 * 1024 * 1024;
inline constexpr int kMaxOpenRallyDepth = 64;

// One OpenRally element of a wpt as the file writes it: local name, text, attributes.
struct OpenRallyMark {
    QString element;
    QString text;
    std::vector<std::pair<QString, QString>> attributes;

    // The attribute's value; empty when absent.
    QString attribute(const QString& name) const;
};

// One wpt: its position and texts, its OpenRally distance, CAP and drawings, its other marks in
// file order, and the line it starts on.
struct OpenRallyWpt {
    double lat = 0.0;
    double lon = 0.0;
    QString name, desc, cmt;
    std::optional<double> distance_km; // as written, in the file's units
    std::optional<int> cap;
    QString tulip, notes; // the drawings' text, empty when absent
    std::vector<OpenRallyMark> marks;
    qint64 line = 0;
};

// What a GPX file with OpenRally extensions holds, read element by element.
struct OpenRallyFile {
    QString title;               // metadata/name
    bool statute = false;        // metadata units say miles
    std::vector<GpxPoint> track; // every trkpt of every trk and trkseg, joined in document order
    std::vector<OpenRallyWpt> wpts;
    std::vector<QString> unknown; // OpenRally elements read nowhere, by name, once each
    std::optional<GpxReadError> error;

    bool ok() const { return !error.has_value(); }
};

// Reads the file's gpx root: metadata name and units, wpt elements with their texts and OpenRally
// elements (any namespace that starts "http://www.openrally.org"), and trk points. GPX elements are
// known by local name in whatever namespace. Unknown elements and attributes are skipped. A DTD
// (entity declarations) is refused, as are files larger than kMaxOpenRallyFileBytes, nested deeper
// than kMaxOpenRallyDepth, or with a point whose lat/lon is not a number.
OpenRallyFile read_openrally_file(const QByteArray& bytes);

} // namespace marvane
