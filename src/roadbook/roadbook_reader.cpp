/*
 * Turns the text of a roadbook file into a track with its notes filled in. parse_roadbook streams
 * the text into parts, tries once more on a repaired copy if lone surrogates were the trouble,
 * then applies each note entry to the track point its idx names. Unreadable text, a document that
 * is not an object or an empty track ends the reading, while faults within a note entry are
 * skipped or counted. The outcome becomes opened as the last step.
 */
#include "roadbook/roadbook_reader.h"

#include "roadbook/lone_surrogates.h"
#include "roadbook/roadbook_rally.h"
#include "roadbook/roadbook_stream.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace marvane {

namespace {

// Gives a shared null for a missing member and for a value that is not an object, so callers can
// chain it without tests. Otherwise the reference points into object and lives no longer than
// that.
const Json& member(const Json& object, const char* key) {
    static const Json null_value;
    if (!object.is_object())
        return null_value;
    const auto it = object.find(key);
    return it == object.end() ? null_value : *it;
}

// A real is cut toward zero: with size 10, 3.9 gives 3 and -0.5 gives 0, but -1.0 and 10.0 give
// nothing. The range is tested on the real itself, before a cast that could overflow.
std::optional<int> position_in(const Json& v, int size) {
    std::optional<long long> n;
    if (v.is_number_float()) {
        const double d = v.get<double>();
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
    // Null ends here, so a note without "hide_cap_btm" counts as false.
    default:
        return false;
    }
}

QString text_of(const Json& v) {
    return v.is_string() ? QString::fromStdString(v.get_ref<const std::string&>()) : QString();
}

} // namespace

std::optional<TrackPoint> track_point_from_entry(const Json& entry, int indice) {
    if (!entry.is_object())
        return std::nullopt;
    // Members that are missing arrive as null; the choice between "lon" and "lng" is left to the
    // called function.
    return track_point_from_members(member(entry, "lat"), member(entry, "lon"), member(entry, "lng"), indice);
}

QString note_text(const Json& v, bool* shortened) {
    QString text;
    if (v.is_string()) {
        // Four bytes of UTF-8 make at least one character: more is never needed for the limit.
        const std::string& bytes = v.get_ref<const std::string&>();
        const auto taken = std::min(bytes.size(), static_cast<std::size_t>(4 * kMaxNoteTextLength + 4));
        // The part taken still decodes to more than the limit, so cut below notices it. A
        // character split at its end lies past the limit and goes with the rest.
        text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(taken));
    } else if (v.is_number()) {
        // A number becomes its JSON text, so 12 gives "12". Other types leave the text empty.
        text = QString::fromStdString(v.dump());
    }
    const bool cut = text.size() > kMaxNoteTextLength;
    // The length counts UTF-16 units. When the last unit kept would be the first half of a pair,
    // it is dropped as well, since half a pair is not a valid character.
    if (cut)
        text.truncate(text.at(kMaxNoteTextLength - 1).isHighSurrogate() ? kMaxNoteTextLength - 1
                                                                        : kMaxNoteTextLength);
    if (shortened)
        *shortened = cut;
    return text;
}

// True says that the text was shortened; false covers both a text that fitted and an entry that
// was skipped. refused_rally is added to, not set, so one counter can serve a whole file.
bool apply_note_entry(TrackDb& db, const Json& entry, const IconLookup& lookup, int* refused_rally) {
    if (!entry.is_object())
        return false;
    const auto idx = position_in(member(entry, "idx"), static_cast<int>(db.size()));
    if (!idx)
        return false;
    TrackPoint& p = db[static_cast<std::size_t>(*idx)];
    const Json& num = member(entry, "num");
    p.set_waypoint_nota(num);
    // A null number clears the waypoint instead of being stored as a JSON null.
    if (num.is_null())
        p.note().waypoint.reset();
    else
        p.note().waypoint = num;
    bool shortened = false;
    p.note().testo = note_text(member(entry, "testo"), &shortened);
    p.note().cap_hdr = member(entry, "cap_hdr");
    p.note().cap_km = member(entry, "cap_km");
    p.hide_cap_btm = truth(member(entry, "hide_cap_btm"));
    // A missing or null road type keeps what the point already has, whereas the text and the caps
    // above are overwritten even then. This matters when two entries name the same idx.
    if (const Json& rt = member(entry, "road_type_in"); !rt.is_null())
        p.set_road_type_in(rt);
    if (const Json& rt = member(entry, "road_type_out"); !rt.is_null())
        p.set_road_type_out(rt);
    const Json& bivio = member(entry, "bivio");
    if (bivio.is_null())
        p.note().bivio.reset();
    else
        p.note().bivio = Bivio::from_json(bivio);
    p.note().icone = icons_from_file(member(entry, "icons"), lookup);
    const RallyFromFile rally = rally_from_file(member(entry, "rally"));
    // Assigned when there are fields to set or old ones to clear; a point without rally data on
    // either side is left alone.
    if (rally.fields || p.rally())
        p.note().rally = rally.fields;
    if (refused_rally)
        *refused_rally += rally.refused;
    return shortened;
}

QString roadbook_title(const Json& meta, const QString& file_path) {
    // "titolo" wins over "title". An empty or non-text value falls through, at last to the file
    // name: "/rb/gara.json" gives "gara".
    for (const char* key : {"titolo", "title"})
        if (const QString title = text_of(member(meta, key)); !title.isEmpty())
            return title;
    return QFileInfo(file_path).completeBaseName();
}

int count_opened_notes(const TrackDb& db) {
    int n = 0;
    for (const TrackPoint& p : db) {
        if (!is_waypoint(p))
            continue;
        const Json v = p.waypoint_nota();
        // A waypoint numbered 0 is left out of the count, so waypoints 0, 1 and 2 count as 2.
        // Values that are not numbers are counted.
        const bool zero = v.is_number() && v.get<double>() == 0.0;
        n += zero ? 0 : 1;
    }
    return n;
}

RoadbookRead parse_roadbook(const QByteArray& text, const QString& file_path, const IconLookup& lookup) {
    RoadbookRead out;
    RoadbookStreamRead read = stream_roadbook(text);
    // Text nested too deeply is not tried again, because the repair does not change the nesting.
    if (read.failure && !read.failure->too_deep) {
        // A lone surrogate escape is the one fault read past: the rest of the file is sound.
        QByteArray repaired = text;
        // Works on a copy. When nothing was repaired, the first failure stands and no second parse
        // is made.
        if (const int texts = repair_lone_surrogates(repaired); texts > 0) {
            read = stream_roadbook(repaired);
            out.content.repaired_texts = texts;
        }
    }
    if (read.failure) {
        out.error = read.failure->message;
        out.too_deep = read.failure->too_deep;
        return out;
    }
    RoadbookParts& parts = read.parts;
    if (!parts.is_object) {
        out.error = QStringLiteral("il file non contiene un oggetto JSON");
        return out;
    }
    if (parts.track_entries == 0) {
        out.outcome = RoadbookRead::Outcome::no_track;
        return out;
    }
    RoadbookContent& c = out.content;
    c.track = std::move(parts.track);
    // Notes repeat the same few icons: each name is looked up in the folders once per reading.
    QHash<QString, std::optional<QString>> found;
    const IconLookup once = [&](const QString& name) {
        const auto it = found.constFind(name);
        // A name that was not found is remembered as well, so a missing icon is not searched for
        // again.
        return it != found.cend() ? *it : *found.insert(name, lookup ? lookup(name) : std::nullopt);
    };
    // The track has to be moved into c before this loop, since each entry writes into the point at
    // its position there.
    for (const Json& entry : parts.notes)
        c.shortened_texts += apply_note_entry(c.track, entry, once, &c.refused_rally) ? 1 : 0;
    c.title = roadbook_title(parts.meta, file_path);
    c.logo_path = text_of(member(parts.meta, "logo_path"));
    out.recovery = std::move(parts.recovery);
    out.outcome = RoadbookRead::Outcome::opened;
    return out;
}

} // namespace marvane
