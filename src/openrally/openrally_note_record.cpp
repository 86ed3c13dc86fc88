/*
 * Stores a note as JSON inside its own SVG drawing and gets it back. openrally_note_record builds
 * the object and with_note_record writes it as escaped text in a metadata element.
 * note_record_of_drawing reverses this: record_text finds the element, json_depth bounds the
 * nesting, then the text is parsed and its version checked. Both directions rely on kRecordId and
 * on the element being the first child of svg, so they must change together.
 */
#include "openrally/openrally_note_record.h"

#include "roadbook/roadbook_document.h"

#include <QXmlStreamReader>

#include <algorithm>

#include <string_view>

namespace marvane {

namespace {

const QString kRecordId = QStringLiteral("marvane-note");
constexpr int kMaxRecordDepth = 32;

// What the track gives a note again when it is read back.
constexpr std::string_view kDerived[] = {"num", "idx",       "km_prog",    "km_parz",    "lat",
                                         "lon", "cap_small", "bearing_in", "bearing_out"};

QString xml_escaped(const QString& text) {
    QString out = text;
    // The ampersand has to go first; replaced later, it would escape again the ampersands of the
    // entities written for the angle brackets.
    out.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    out.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    out.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return out;
}

// The deepest nesting of arrays and objects in a JSON text, strings skipped.
int json_depth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool in_string = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            // Skips the escaped character, so a \" inside a string does not end it.
            if (c == '\\')
                ++i;
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            // Counts the level just opened: [{"a":[]}] gives 3. Brackets that do not balance are
            // left for the JSON parser to reject.
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// The text of the record's metadata element, if the SVG has one.
std::optional<QString> record_text(const QString& drawing) {
    QXmlStreamReader xml(drawing);
    int depth = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::DTD)
            return std::nullopt;
        if (token == QXmlStreamReader::EndElement)
            --depth;
        if (token != QXmlStreamReader::StartElement)
            continue;
        ++depth;
        // The record sits right below the svg element; nothing else is looked at.
        if (depth == 2 && xml.name() == u"metadata" &&
            xml.attributes().value(QLatin1String("id")) == kRecordId)
            return xml.readElementText();
        // Reached when the first child of the root is not the record, so the rest of the drawing
        // is never parsed.
        if (depth >= 2)
            return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

Json openrally_note_record(const TrackDb& db, const NoteMetrics& m) {
    Json note = roadbook_note_object(db, m);
    Json record = Json::object();
    record["marvane_note"] = kNoteRecordVersion;
    // Set from the metrics here; the loop below skips the note's own "idx" because kDerived lists
    // it.
    record["idx"] = m.idx;
    for (auto& [key, value] : note.items())
        if (std::find(std::begin(kDerived), std::end(kDerived), key) == std::end(kDerived))
            record[key] = value;
    return record;
}

QString with_note_record(const QString& svg, const Json& record) {
    const qsizetype start = svg.indexOf(QLatin1String("<svg"));
    const qsizetype end = start < 0 ? -1 : svg.indexOf(QLatin1Char('>'), start);
    // Without a complete start tag there is no place to insert, and end is -1 in both cases.
    if (end < 0)
        return svg;
    // In ASCII, escaped: a note's text may hold characters (U+FFFE...) that no XML document can.
    const QString text =
        xml_escaped(QString::fromStdString(record.dump(-1, ' ', true, Json::error_handler_t::replace)));
    return svg.left(end + 1) + QStringLiteral("<metadata id=\"%1\">").arg(kRecordId) + text +
           QStringLiteral("</metadata>") + svg.mid(end + 1);
}

std::optional<Json> note_record_of_drawing(const QString& drawing) {
    // A plain text search spares drawings without the id the XML parse.
    if (!drawing.contains(kRecordId))
        return std::nullopt;
    const auto text = record_text(drawing.trimmed());
    if (!text)
        return std::nullopt;
    const std::string utf8 = text->toStdString();
    // Measured before parsing, so deeply nested text never reaches the parser; a depth of 32 still
    // passes.
    if (json_depth(utf8) > kMaxRecordDepth)
        return std::nullopt;
    // With exceptions off, malformed text gives a discarded value, which is not an object and
    // fails the next test.
    Json record = Json::parse(utf8, nullptr, false);
    if (!record.is_object())
        return std::nullopt;
    const auto version = record.find("marvane_note");
    if (version == record.end() || !version->is_number_integer() || version->get<int>() != kNoteRecordVersion)
        return std::nullopt;
    return record;
}

} // namespace marvane
