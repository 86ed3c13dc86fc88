/*
 * Builds a GPX document by appending to one UTF-8 string, then passes it to an atomic file write.
 * gpx_document calls the helpers in output order: the waypoints, then one trk holding its name and
 * a single segment. GPX 1.1 requires wpt elements before trk, so that order must stay.
 */
#include "gpx/gpx_export.h"

#include "files/atomic_write.h"

#include <charconv>
#include <string>
#include <string_view>

namespace marvane {

namespace {

// Text content: the three characters that would otherwise read as markup.
void append_escaped(std::string& out, std::string_view text) {
    // One pass over the input, so the ampersand of an inserted entity is not escaped again. Quotes
    // stay as they are, which suits element content but not attribute values.
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
}

// Fixed point with six decimals, rounded to nearest; to_chars ignores the locale.
void append_coordinate(std::string& out, double value) {
    char buf[64];
    // For example, 45.1234567 is written as 45.123457 and 7 as 7.000000.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 6);
    out.append(buf, res.ptr);
}

void append_position(std::string& out, const TrackPoint& p) {
    out += " lat=\"";
    append_coordinate(out, p.lat_trackpoint);
    out += "\" lon=\"";
    append_coordinate(out, p.lon_trackpoint);
    out += '"';
}

// The waypoint number as written in the name: integers in decimal, text as it stands.
std::string waypoint_name(const Json& number) {
    if (number.is_string())
        return number.get<std::string>();
    if (number.is_number_float()) {
        const double d = number.get<double>();
        // A float without a fraction loses its decimal point: 3.0 gives 3, while 3.5 falls through
        // to dump.
        if (const auto n = json_to_int(number); n && static_cast<double>(*n) == d)
            return std::to_string(*n);
    }
    return number.dump();
}

void append_element(std::string& out, std::string_view name, std::string_view text) {
    out += '<';
    out += name;
    // Empty text gives the self-closing form.
    if (text.empty()) {
        out += " />";
        return;
    }
    out += '>';
    append_escaped(out, text);
    out += "</";
    out += name;
    out += '>';
}

// A waypoint is written twice, here with its name and again as a plain trkpt in append_segment, so
// the track line stays complete.
void append_waypoints(std::string& out, const TrackDb& db) {
    for (const TrackPoint& p : db) {
        if (!is_waypoint(p))
            continue;
        out += "<wpt";
        append_position(out, p);
        out += '>';
        append_element(out, "name", waypoint_name(p.waypoint_nota()));
        out += "</wpt>";
    }
}

void append_segment(std::string& out, const TrackDb& db) {
    if (db.empty()) {
        out += "<trkseg />";
        return;
    }
    out += "<trkseg>";
    for (const TrackPoint& p : db) {
        out += "<trkpt";
        append_position(out, p);
        out += " />";
    }
    out += "</trkseg>";
}

} // namespace

QByteArray gpx_document(const TrackDb& db, const QString& track_name) {
    std::string out;
    // Declaration, trkpt and wpt each take well under 128 bytes.
    out.reserve(256 + db.size() * 64);
    out += "<?xml version='1.0' encoding='utf-8'?>\n";
    out += "<gpx version=\"1.1\" creator=\"";
    out += GPX_CREATOR;
    out += "\" xmlns=\"http://www.topografix.com/GPX/1/1\">";
    append_waypoints(out, db);
    out += "<trk>";
    // toStdString yields UTF-8, matching the encoding declared above.
    append_element(out, "name", track_name.toStdString());
    append_segment(out, db);
    out += "</trk></gpx>";
    return QByteArray(out.data(), static_cast<qsizetype>(out.size()));
}

std::optional<QString> write_gpx_file(const QString& path, const TrackDb& db, const QString& track_name) {
    const QByteArray text = gpx_document(db, track_name);
    // The view borrows the bytes of text, which stays alive until the call returns.
    return write_file_atomically(path, std::string_view(text.constData(), static_cast<size_t>(text.size())));
}

} // namespace marvane
