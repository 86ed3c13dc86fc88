// Roadbook reading from arbitrary bytes. The quick scan and the library's parser must read the same
// parts; a document that opens is written and read again, and the second reading must give the same
// records as the first.
#include "roadbook/json_text.h"
#include "roadbook/roadbook_document.h"
#include "roadbook/roadbook_icons.h"
#include "roadbook/roadbook_reader.h"
#include "roadbook/roadbook_stream.h"
#include "track/metrics.h"

#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace marvane;

void fail(const char* what, const QString& a, const QString& b) {
    std::fprintf(stderr, "%s\n  first:  %s\n  second: %s\n", what, qPrintable(a.left(2000)),
                 qPrintable(b.left(2000)));
    std::abort();
}

QString describe(const RoadbookStreamRead& r) {
    if (r.failure)
        return QStringLiteral("failure %1 %2").arg(r.failure->message).arg(r.failure->too_deep);
    const RoadbookParts& p = r.parts;
    QString out = QStringLiteral("object=%1 entries=%2 meta=%3 notes=")
                      .arg(p.is_object)
                      .arg(p.track_entries)
                      .arg(QString::fromStdString(p.meta.dump()));
    for (const Json& n : p.notes)
        out += QString::fromStdString(n.dump()) + u';';
    for (const TrackPoint& t : p.track)
        out += dump_record(t) + u';';
    return out;
}

QString describe(const TrackDb& db) {
    QString out;
    for (const TrackPoint& p : db)
        out += dump_record(p) + u'\n';
    return out;
}

// Icons resolve to a fixed folder, so that a second reading finds what the first one found.
std::optional<QString> lookup(const QString& name) {
    return name.startsWith(u't') ? std::optional<QString>(QStringLiteral("/icone/") + name) : std::nullopt;
}

// The parts as a parsed document gives them: the whole document in memory, then its members.
RoadbookStreamRead parts_of_parsed_document(const QByteArray& bytes) {
    RoadbookStreamRead out;
    const Json doc = Json::parse(bytes.cbegin(), bytes.cend());
    RoadbookParts& p = out.parts;
    p.is_object = doc.is_object();
    if (!p.is_object)
        return out;
    const auto list = [&doc](const char* key) {
        const auto it = doc.find(key);
        return it != doc.end() && it->is_array() ? *it : Json::array();
    };
    const Json track = list("track");
    p.track_entries = track.size();
    for (const Json& entry : track)
        if (auto point = track_point_from_entry(entry, static_cast<int>(p.track.size())))
            p.track.push_back(std::move(*point));
    for (const Json& entry : list("notes"))
        p.notes.push_back(entry);
    if (const auto it = doc.find("meta"); it != doc.end())
        p.meta = *it;
    return out;
}

// What the file keeps of a note: everything but its number, which the writer renumbers.
QString note_fields(const TrackPoint& p) {
    const auto j = [](const Json& v) { return QString::fromStdString(v.dump()); };
    return QStringList{p.testo().value_or(QString()),
                       j(p.cap_hdr().value_or(Json())),
                       j(p.cap_km().value_or(Json())),
                       p.hide_cap_btm.value_or(false) ? QStringLiteral("hide") : QString(),
                       j(p.road_type_in()),
                       j(p.road_type_out()),
                       j(p.bivio() ? p.bivio()->to_json() : Json()),
                       j(icons_for_file(p.icone()))}
        .join(u'|');
}

RoadbookRead write_and_read(const RoadbookRead& r) {
    const TrackDb& db = r.content.track;
    const Json doc =
        roadbook_document(db, compute_waypoint_metrics(db), {r.content.title, 0.0, r.content.logo_path});
    return parse_roadbook(QByteArray::fromStdString(json_text(doc)), QStringLiteral("giro.json"), lookup);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString quick = describe(stream_roadbook(bytes));
    const QString library = describe(stream_roadbook_by_library(bytes));
    if (quick != library)
        fail("the quick scan and the library read different parts", quick, library);
    // A document within the depth limit reads as the parsed document says.
    if (!quick.startsWith(QLatin1String("failure"))) {
        const QString parsed = describe(parts_of_parsed_document(bytes));
        if (parsed != quick)
            fail("the one-pass reading differs from the parsed document", quick, parsed);
    }

    const RoadbookRead first = parse_roadbook(bytes, QStringLiteral("giro.json"), lookup);
    if (first.outcome != RoadbookRead::Outcome::opened || first.content.track.empty())
        return 0;
    const RoadbookRead second = write_and_read(first);
    if (second.outcome != RoadbookRead::Outcome::opened)
        fail("a written roadbook does not open", first.error, second.error);
    const TrackDb& before = first.content.track;
    const TrackDb& after = second.content.track;
    if (before.size() != after.size())
        fail("the track changed length", describe(before), describe(after));
    for (const NoteMetrics& m : compute_waypoint_metrics(before)) {
        const auto i = static_cast<std::size_t>(m.idx);
        if (note_fields(before[i]) != note_fields(after[i]) || note_number(after[i]) != m.num)
            fail("a note changed on the way through the file", dump_record(before[i]), dump_record(after[i]));
    }
    // Once written, a roadbook is in its settled form: writing it again changes nothing.
    const RoadbookRead third = write_and_read(second);
    if (describe(after) != describe(third.content.track) || second.content.title != third.content.title)
        fail("a second round trip changed the records", describe(after), describe(third.content.track));
    return 0;
}
