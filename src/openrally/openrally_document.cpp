/*
 * Writes the track and its notes as one GPX document with OpenRally extensions, streamed into a
 * byte array. Metadata comes first, then a waypoint for each note, then the track points. The
 * helpers share one stream writer and rely on its state: attributes belong to the tag opened last,
 * so they must be written before any content. Progress is told after each note, and a refusal
 * drops the bytes written so far.
 */
#include "openrally/openrally_document.h"

#include "canvas/note_scene.h"
#include "gpx/gpx_export.h"
#include "openrally/openrally_markers.h"
#include "openrally/openrally_rally.h"
#include "track/geodesy.h"
#include "track/metrics.h"
#include "track/rally_distances.h"
#include "track/rounding.h"

#include <QXmlStreamWriter>

#include <charconv>

namespace marvane {

namespace {

const QString kGpxNs = QStringLiteral("http://www.topografix.com/GPX/1/1");
const QString kRallyNs = QString::fromLatin1(OPENRALLY_NAMESPACE);

// Six decimals in every locale. Rounding may carry a longitude to 180, which GPX writes as -180.
QString coordinate_text(double value, bool longitude) {
    char buf[64];
    // to_chars ignores the locale and writes no terminating zero, so the length is taken from
    // res.ptr.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 6);
    const QString text = QString::fromLatin1(buf, res.ptr - buf);
    // The comparison is made on the text because the rounding happens there: 179.9999996 is below
    // 180 but prints as 180.000000. Both signs name the same meridian.
    return longitude && text == QLatin1String("180.000000") ? QStringLiteral("-180.000000") : text;
}

QString km_text(double km) {
    // QString::number uses a decimal point in any locale; 12.3 becomes 12.30.
    return QString::number(km, 'f', 2);
}

void write_position(QXmlStreamWriter& xml, const TrackPoint& p) {
    xml.writeAttribute(QStringLiteral("lat"), coordinate_text(p.lat_trackpoint, false));
    xml.writeAttribute(QStringLiteral("lon"), coordinate_text(p.lon_trackpoint, true));
}

// A marker without a value becomes an empty element, which needs no end call; one with a value is
// opened here and closed below. In both cases the tag is still open for attributes when open and
// clear are written.
void write_marker(QXmlStreamWriter& xml, const OpenRallyMarker& marker) {
    if (marker.value.isEmpty()) {
        xml.writeEmptyElement(kRallyNs, marker.element);
    } else {
        xml.writeStartElement(kRallyNs, marker.element);
    }
    if (marker.open)
        xml.writeAttribute(QStringLiteral("open"), QString::number(*marker.open));
    if (marker.clear)
        xml.writeAttribute(QStringLiteral("clear"), QString::number(*marker.clear));
    if (!marker.value.isEmpty()) {
        xml.writeCharacters(marker.value);
        xml.writeEndElement();
    }
}

void write_drawing(QXmlStreamWriter& xml, const QString& element, const QString& drawing) {
    xml.writeStartElement(kRallyNs, element);
    // The drawing goes in unescaped as CDATA; the writer itself splits the section if the text
    // contains the closing sequence.
    xml.writeCDATA(drawing);
    xml.writeEndElement();
}

// The CAP header's whole degrees, when the row shows a CAP the readers can take (0 to 360).
std::optional<int> cap_degrees(const TrackPoint& p) {
    const auto hdr = cap_hdr_value(p);
    if (!hdr)
        return std::nullopt;
    const double degrees = round_half_even(*hdr);
    // The range is tested after rounding, so 360.4 is kept as 360 and 360.6 is refused as 361.
    // Written as a negation, the test also refuses a NaN, which must not reach the cast.
    if (!(degrees >= 0.0 && degrees <= 360.0))
        return std::nullopt;
    return static_cast<int>(degrees);
}

// GPX fixes the order of child elements, so the name must come before the extensions. An empty
// title writes no name at all.
void write_metadata(QXmlStreamWriter& xml, const TrackDb& db, const QString& title) {
    xml.writeStartElement(kGpxNs, QStringLiteral("metadata"));
    if (!title.isEmpty())
        xml.writeTextElement(kGpxNs, QStringLiteral("name"), title);
    xml.writeStartElement(kGpxNs, QStringLiteral("extensions"));
    write_marker(xml, {QStringLiteral("units"), QStringLiteral("metric")});
    write_marker(xml, {QStringLiteral("distance"), km_text(total_distance_km(db))});
    xml.writeEndElement();
    xml.writeEndElement();
}

void write_note(QXmlStreamWriter& xml, const TrackDb& db, const NoteMetrics& m, double shown_km,
                DrawingFormat format, IconImageCache& cache) {
    // m.idx is the note's position in the whole track, whereas m.num is the number it is named by.
    const TrackPoint& p = db[static_cast<size_t>(m.idx)];
    const QString text = p.testo().value_or(QString());
    xml.writeStartElement(kGpxNs, QStringLiteral("wpt"));
    write_position(xml, p);
    xml.writeTextElement(kGpxNs, QStringLiteral("name"), QString::number(m.num));
    // As in the metadata, order matters: name, desc, then extensions.
    if (!text.isEmpty())
        xml.writeTextElement(kGpxNs, QStringLiteral("desc"), text);
    xml.writeStartElement(kGpxNs, QStringLiteral("extensions"));
    // The distance the row shows (from the last reset), then every element in the schema's order;
    // the note's own rally fields come before what its icons stand for.
    std::vector<OpenRallyMarker> elements{{QStringLiteral("distance"), km_text(shown_km)},
                                          {QStringLiteral("tulip"), QString()},
                                          {QStringLiteral("notes"), QString()}};
    if (const auto cap = cap_degrees(p))
        elements.push_back({QStringLiteral("cap"), QString::number(*cap)});
    if (p.rally())
        for (OpenRallyMarker& marker : rally_markers(*p.rally()))
            elements.push_back(std::move(marker));
    if (p.icone())
        for (OpenRallyMarker& marker : note_markers(*p.icone()))
            elements.push_back(std::move(marker));
    // tulip and notes entered the list with empty values merely to take their place in the order.
    // They are recognised by name here and drawn now; sending them to write_marker would give
    // empty elements. The notes drawing is written even when the note has no text.
    for (const OpenRallyMarker& e : in_schema_order(std::move(elements))) {
        if (e.element == QLatin1String("tulip"))
            write_drawing(xml, e.element, tulip_drawing(note_diagram_scene(db, m.idx), format, cache));
        else if (e.element == QLatin1String("notes"))
            write_drawing(xml, e.element, notes_drawing(text, format));
        else
            write_marker(xml, e);
    }
    xml.writeEndElement();
    xml.writeEndElement();
}

void write_track(QXmlStreamWriter& xml, const TrackDb& db, const QString& title) {
    xml.writeStartElement(kGpxNs, QStringLiteral("trk"));
    if (!title.isEmpty())
        xml.writeTextElement(kGpxNs, QStringLiteral("name"), title);
    xml.writeStartElement(kGpxNs, QStringLiteral("trkseg"));
    for (const TrackPoint& p : db) {
        // The empty element stays open for attributes until the next write, so the position that
        // follows still lands on this trkpt.
        xml.writeEmptyElement(kGpxNs, QStringLiteral("trkpt"));
        write_position(xml, p);
    }
    xml.writeEndElement();
    xml.writeEndElement();
}

} // namespace

std::optional<QByteArray> openrally_document(const TrackDb& db, const QString& title, DrawingFormat format,
                                             IconImageCache& cache, const ExportProgress& progress) {
    const std::vector<NoteMetrics> notes = compute_waypoint_metrics(db);
    // This list runs parallel to notes: the same index gives a note and the distance its row
    // shows.
    const std::vector<double> shown = shown_progress(db, notes);
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    // Both namespaces are declared before the root is opened, so that they appear on it once. GPX
    // elements then carry no prefix and the extension elements use openrally.
    xml.writeDefaultNamespace(kGpxNs);
    xml.writeNamespace(kRallyNs, QStringLiteral("openrally"));
    xml.writeStartElement(kGpxNs, QStringLiteral("gpx"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    xml.writeAttribute(QStringLiteral("creator"), QString::fromLatin1(GPX_CREATOR));
    write_metadata(xml, db, title);
    const int total = static_cast<int>(notes.size());
    for (int i = 0; i < total; ++i) {
        write_note(xml, db, notes[static_cast<size_t>(i)], shown[static_cast<size_t>(i)], format, cache);
        // The call comes after the note is written, so the first of 250 notes reports 1 of 250. A
        // refusal on the last note still discards the document; a track without notes makes no
        // call.
        if (progress && !progress(i + 1, total))
            return std::nullopt;
    }
    write_track(xml, db, title);
    // This also closes the gpx root, which has no end call of its own.
    xml.writeEndDocument();
    return bytes;
}

} // namespace marvane
