/*
 * Turns the JSON text of a roadbook into a track with notes, a title and a logo path.
 * parse_roadbook drives the work: it builds the whole track, lays each notes entry on the point
 * its idx names, then reads meta. The small readers turn missing or mistyped members into null,
 * empty or nullopt, so bad details are passed over, while text that does not parse or a root that
 * is no object ends as failed.
 */
#include "files/roadbook_reader.h"

#include <QFileInfo>

#include <cmath>

namespace marvane {

namespace {

// Falls back to a shared null value, so lookups can be nested without checking each step. The
// reference points into object and must not outlive it.
const Json& member(const Json& object, const char* key) {
    static const Json null_value;
    if (!object.is_object())
        return null_value;
    const auto it = object.find(key);
    return it == object.end() ? null_value : *it;
}

// A list member; absent, null or any other kind of value counts as empty.
const Json& list_member(const Json& object, const char* key) {
    static const Json empty = Json::array();
    const Json& v = member(object, key);
    return v.is_array() ? v : empty;
}

// Values that convert but are infinite or NaN are dropped too, so they never reach a track point.
std::optional<double> coordinate(const Json& v) {
    const auto d = json_to_double(v);
    return d && std::isfinite(*d) ? d : std::nullopt;
}

// A position from 0 to size - 1. Floats are cut toward zero: with size 5, 4.9 gives 4, -0.5 gives
// 0 and 5.0 gives nothing.
std::optional<int> position_in(const Json& v, int size) {
    std::optional<long long> n;
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // The range is tested before the cast, because converting a double that long long cannot
        // hold is undefined.
        if (std::isfinite(d) && d > -1.0 && d < size)
            n = static_cast<long long>(std::trunc(d));
    } else {
        n = json_to_int(v);
    }
    if (!n || *n < 0 || *n >= size)
        return std::nullopt;
    return static_cast<int>(*n);
}

// Python's truth value of a JSON value.
bool truth(const Json& v) {
    switch (v.type()) {
    case Json::value_t::boolean:
        return v.get<bool>();
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return v.get<long long>() != 0;
    case Json::value_t::number_float:
        return v.get<double>() != 0.0;
    case Json::value_t::string:
    case Json::value_t::array:
    case Json::value_t::object:
        return !v.empty();
    default:
        return false;
    }
}

// Numbers keep their JSON spelling, so 12 reads as 12 and 1.5 as 1.5; values that are neither text
// nor number read as empty.
QString note_text(const Json& v) {
    if (v.is_string())
        return QString::fromStdString(v.get_ref<const std::string&>());
    if (v.is_number())
        return QString::fromStdString(v.dump());
    return {};
}

QString text_of(const Json& v) {
    return v.is_string() ? QString::fromStdString(v.get_ref<const std::string&>()) : QString();
}

// Points are numbered by db.size(), not by their place in the file, so skipped entries leave no
// gap: if the second of three is unusable, the third gets index 1.
TrackDb track_from_entries(const Json& entries) {
    TrackDb db;
    db.reserve(entries.size());
    for (const Json& entry : entries)
        if (auto p = track_point_from_entry(entry, static_cast<int>(db.size())))
            db.push_back(std::move(*p));
    return db;
}

// nlohmann's messages start with "[json.exception.parse_error.101] ": the rest is what a user reads.
QString parse_failure_text(const char* what) {
    const QString text = QString::fromUtf8(what);
    const qsizetype end = text.startsWith(u'[') ? text.indexOf(QLatin1String("] ")) : -1;
    // The 2 skips the bracket and the space after it.
    return end < 0 ? text : text.mid(end + 2);
}

} // namespace

std::optional<TrackPoint> track_point_from_entry(const Json& entry, int indice) {
    if (!entry.is_object())
        return std::nullopt;
    // A lon that is present but unusable rejects the entry, even when lng holds a good value.
    const Json& lon = member(entry, "lon");
    const auto lat_value = coordinate(member(entry, "lat"));
    const auto lon_value = coordinate(lon.is_null() ? member(entry, "lng") : lon);
    if (!lat_value || !lon_value)
        return std::nullopt;
    return TrackPoint::plain(indice, *lat_value, *lon_value);
}

void apply_note_entry(TrackDb& db, const Json& entry, const IconLookup& lookup) {
    if (!entry.is_object())
        return;
    const auto idx = position_in(member(entry, "idx"), static_cast<int>(db.size()));
    if (!idx)
        return;
    TrackPoint& p = db[static_cast<std::size_t>(*idx)];
    const Json& num = member(entry, "num");
    // waypoint_nota takes num even when it is null, while waypoint is then reset.
    p.waypoint_nota = num;
    if (num.is_null())
        p.waypoint.reset();
    else
        p.waypoint = num;
    p.testo = note_text(member(entry, "testo"));
    p.cap_hdr = member(entry, "cap_hdr");
    p.cap_km = member(entry, "cap_km");
    p.hide_cap_btm = truth(member(entry, "hide_cap_btm"));
    // Unlike the fields above, a road type that is absent or null leaves the point's value alone,
    // so a second entry for the same idx does not erase it.
    if (const Json& rt = member(entry, "road_type_in"); !rt.is_null())
        p.road_type_in = rt;
    if (const Json& rt = member(entry, "road_type_out"); !rt.is_null())
        p.road_type_out = rt;
    const Json& bivio = member(entry, "bivio");
    if (bivio.is_null())
        p.bivio.reset();
    else
        p.bivio = Bivio::from_json(bivio);
    p.icone = icons_from_file(member(entry, "icons"), lookup);
}

QString roadbook_title(const Json& meta, const QString& file_path) {
    for (const char* key : {"titolo", "title"})
        if (const QString title = text_of(member(meta, key)); !title.isEmpty())
            return title;
    // Only the last suffix is dropped: giro.v2.json gives giro.v2.
    return QFileInfo(file_path).completeBaseName();
}

int count_opened_notes(const TrackDb& db) {
    int n = 0;
    for (const TrackPoint& p : db) {
        const Json& v = p.waypoint_nota;
        // Integer 0 and 0.0 both count as zero; the type test comes first because get would throw
        // on text.
        const bool zero = v.is_number() && v.get<double>() == 0.0;
        n += !v.is_null() && !zero ? 1 : 0;
    }
    return n;
}

RoadbookRead parse_roadbook(const QByteArray& text, const QString& file_path, const IconLookup& lookup) {
    // outcome starts as failed, so the early error returns need to set only the text.
    RoadbookRead out;
    Json doc;
    try {
        doc = Json::parse(text.cbegin(), text.cend());
    } catch (const Json::exception& e) {
        out.error = parse_failure_text(e.what());
        return out;
    }
    if (!doc.is_object()) {
        out.error = QStringLiteral("il file non contiene un oggetto JSON");
        return out;
    }
    const Json& track = list_member(doc, "track");
    // Judged on the raw list, before unusable entries are dropped.
    if (track.empty()) {
        out.outcome = RoadbookRead::Outcome::no_track;
        return out;
    }
    RoadbookContent& c = out.content;
    c.track = track_from_entries(track);
    // Notes must wait for the complete track, since idx is checked against its final size.
    for (const Json& entry : list_member(doc, "notes"))
        apply_note_entry(c.track, entry, lookup);
    const Json& meta = member(doc, "meta");
    c.title = roadbook_title(meta, file_path);
    c.logo_path = text_of(member(meta, "logo_path"));
    out.outcome = RoadbookRead::Outcome::opened;
    return out;
}

} // namespace marvane
