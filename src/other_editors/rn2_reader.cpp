/*
 * Reads a Rally Navigator route in one pass over its waypoints. Each one with valid coordinates
 * becomes a track point, and a shown one also goes through an Rn2Note, which turns its elements
 * into branches, icons, texts and road types. The exit road type of a note is carried to the next
 * as its default. What cannot be kept goes into the report and the reading goes on; only an
 * unreadable document or one without a waypoint list is refused here. Stated distances are
 * gathered on the way for finish_import.
 */
#include "other_editors/editor_icons.h"
#include "other_editors/editor_import.h"
#include "other_editors/import_elements.h"
#include "other_editors/imported_roadbook.h"

namespace marvane {

// A Rally Navigator route: {"route": {"version", "name", "waypoints": [...], "settings": {...}}}.
// Every waypoint is a point of the route; those with "show" true are the roadbook's notes. A note's
// "tulip" and "notes" hold elements by "type": Track (the entry and exit roads, with their road type
// ids), Road (a branch from the centre to "end"), Line, Icon (by id) and Text. Roads and handles are
// given from the junction at the centre; icons and texts on a 200 x 135 canvas whose junction lies at
// (100, 85), y downward.

namespace {

// Subtracted from icon positions only; road ends are already relative to the junction and are just
// scaled.
constexpr QPointF kRn2Centre{100.0, 85.0};
// The canvas is 200 x 135; this brings its drawing onto a row's diagram.
constexpr double kRn2Scale = 0.93;

std::optional<int> rn2_road_type(const Json& type_id) {
    // An id that cannot be read as an integer becomes -1, which no case lists, so it ends as
    // unknown.
    switch (json_to_int(type_id).value_or(-1)) {
    case 12: // dual carriageway
        return 1;
    case 18: // tarmac road
        return 2;
    case 17: // track
    case 4:  // small track
        return 3;
    case 15: // track barely visible
    case 16: // off track
        return 4;
    default:
        return std::nullopt;
    }
}

// The road type of a road element: its id mapped, else the fallback, reported when an id was given.
int road_type_of(const Json& road, int fallback, int note, ImportReport& report) {
    const Json& id = member_of(road, "typeId");
    if (id.is_null())
        return fallback;
    if (const auto type = rn2_road_type(id))
        return *type;
    // dump() writes an id of whatever JSON kind: the number 99 is reported as 99, a text keeps its
    // quotes.
    report.add(note, ImportFinding::What::road_type_unknown, QString::fromStdString(id.dump()));
    return fallback;
}

// An empty list of handles counts as a straight road, so it raises no finding.
bool has_handles(const Json& road) {
    const Json& h = member_of(road, "handles");
    return h.is_array() && !h.empty();
}

// Reads one note's elements into the book and the report, both held by reference, so it must not
// outlive them. set_road_types_from comes before read_tulip, which uses its values as fallbacks,
// and out_type after it. reset() is final only after read_tulip and read_notes, since a reset icon
// may stand in either list.
class Rn2Note {
public:
    Rn2Note(ImportedRoadbook& book, int pos, int note, const IconLookup& lookup, ImportReport& report)
        : _book(book), _pos(pos), _note(note), _lookup(lookup), _report(report) {}

    void read_tulip(const Json& elements) {
        for (const Json& element : elements_of(elements))
            read_element(element, true);
        // Done after the loop and also when no Track was met, so a note without a drawing still
        // gets the types carried over from the note before.
        _book.set_road_types(_pos, _in, _out);
        // One finding for the note, however many of its roads are curved.
        if (_curved)
            _report.add(_note, ImportFinding::What::curve_straightened);
    }
    void read_notes(const Json& elements) {
        for (const Json& element : elements_of(elements))
            read_element(element, false);
    }
    void set_road_types_from(int in, int out) {
        _in = in;
        _out = out;
    }
    int out_type() const { return _out; }
    bool reset() const { return _reset; }

private:
    // Track and Road are drawn only from the tulip; in the notes list they end in the last branch
    // and are reported as unknown.
    void read_element(const Json& e, bool in_tulip) {
        const QString type = text_member(e, "type");
        if (type == QLatin1String("Track") && in_tulip)
            read_track(e);
        else if (type == QLatin1String("Road") && in_tulip)
            read_road(e);
        else if (type == QLatin1String("Icon"))
            read_icon(e);
        else if (type == QLatin1String("Text"))
            _book.add_text(_pos, text_member(e, "text"));
        else if (type == QLatin1String("Line"))
            _report.add(_note, ImportFinding::What::line_dropped);
        else
            _report.add(_note, ImportFinding::What::element_unknown, type);
    }
    void read_track(const Json& e) {
        // The entry is settled first because it is the fallback for the exit. With 2 carried over,
        // a roadIn of id 17 and a roadOut without an id, both become 3.
        _in = road_type_of(member_of(e, "roadIn"), _in, _note, _report);
        _out = road_type_of(member_of(e, "roadOut"), _in, _note, _report);
        _curved |= has_handles(member_of(e, "roadIn")) || has_handles(member_of(e, "roadOut"));
    }
    void read_road(const Json& e) {
        const std::optional<QPointF> end = point_member(e, "end");
        // Without an end there is nothing to draw: the road is reported, not counted as a branch,
        // and the rest of the note is still read.
        if (!end) {
            _report.add(_note, ImportFinding::What::drawing_unreadable, QStringLiteral("Road"));
            return;
        }
        // An end of (50, -40) becomes (46.5, -37.2). A branch without a type id is drawn as type
        // 3, whatever the note's own roads are.
        _book.add_branch(_pos, QPointF(0.0, 0.0), *end * kRn2Scale, road_type_of(e, 3, _note, _report));
        _curved |= has_handles(e);
        ++_report.branches;
    }
    void read_icon(const Json& e) {
        const QString id = text_member(e, "id");
        // A reset is a marker of the note and not a picture: it is kept for apply_markers and no
        // icon is placed.
        if (is_rn2_reset_icon(id)) {
            _reset = true;
            return;
        }
        // A missing coordinate takes the junction's, so an icon without x and y lands on the
        // junction. One at (150, 85) is placed at (46.5, 0).
        const QPointF at(number_member(e, "x").value_or(kRn2Centre.x()),
                         number_member(e, "y").value_or(kRn2Centre.y()));
        add_palette_icon(_book, _pos, _note, palette_icon_for_rn2_id(id), _lookup,
                         (at - kRn2Centre) * kRn2Scale, number_member(e, "angle").value_or(0.0), id, _report);
    }

    ImportedRoadbook& _book;
    int _pos;
    int _note;
    const IconLookup& _lookup;
    ImportReport& _report;
    int _in = 3;
    int _out = 3;
    bool _curved = false;
    bool _reset = false;
};

void report_settings(const Json& settings, ImportReport& report) {
    const QString units = text_member(settings, "units");
    // Units that are not stated raise no finding.
    if (!units.isEmpty() && units != QLatin1String("metric"))
        report.add(0, ImportFinding::What::setting_differs, QStringLiteral("units: ") + units);
    if (!settings.is_object())
        return;
    // The key may hold the word anywhere and in upper or lower case, such as "totalDistance"; the
    // setting is reported with its value and not applied.
    for (const auto& [key, value] : settings.items())
        if (QString::fromStdString(key).contains(QLatin1String("istance"), Qt::CaseInsensitive))
            report.add(0, ImportFinding::What::setting_differs,
                       QString::fromStdString(key) + QStringLiteral(": ") +
                           QString::fromStdString(value.dump()));
}

} // namespace

EditorImport read_rn2(const QByteArray& text, const QString& file_path, const IconLookup& lookup) {
    EditorImport out;
    const std::optional<Json> doc = parse_editor_document(text, out);
    if (!doc)
        return out;
    // Both references point into doc, which has to live until the loop has ended.
    const Json& route = member_of(*doc, "route");
    const Json& waypoints = member_of(route, "waypoints");
    if (!route.is_object() || !waypoints.is_array())
        return import_failure("import.error.not_rn2");
    ImportReport& report = out.report;
    report.format = QStringLiteral("Rally Navigator");
    // A file without a version is read without a finding.
    if (const auto version = json_to_int(member_of(route, "version")); version && *version != 4)
        report.add(0, ImportFinding::What::older_form, QStringLiteral("version %1").arg(*version));
    report_settings(member_of(route, "settings"), report);

    ImportedRoadbook book;
    std::vector<std::pair<int, double>> stated_km;
    // Holds until the first note sets its exit. If note 1 leaves on type 2 and note 2 has no
    // Track, both roads of note 2 are of type 2.
    int previous_out = 3;
    for (const Json& wp : waypoints) {
        const auto lat = number_member(wp, "lat");
        const auto lon = number_member(wp, "lon");
        if (!lat || !lon || !valid_coordinates(*lat, *lon)) {
            report.add(0, ImportFinding::What::point_skipped);
            continue;
        }
        const int pos = book.add_point(*lat, *lon);
        // A hidden waypoint stays in the track as a plain point and leaves previous_out as it is.
        if (!json_truthy(&member_of(wp, "show")))
            continue;
        book.make_note(pos);
        // Notes are made in track order, so this count is the number take() will give. Findings
        // and stated distances rely on the two being equal.
        const int note = ++report.notes;
        Rn2Note reader(book, pos, note, lookup, report);
        reader.set_road_types_from(previous_out, previous_out);
        reader.read_tulip(member_of(member_of(wp, "tulip"), "elements"));
        reader.read_notes(member_of(member_of(wp, "notes"), "elements"));
        previous_out = reader.out_type();
        const Json& icon = member_of(wp, "waypointIcon");
        const Json& options = member_of(icon, "options");
        // Comes after both lists are read, because either can set the reset. The values stand in
        // the order of the fields of NoteMarkers.
        apply_markers(book, pos, note,
                      {reader.reset(), text_member(icon, "type"), number_member(options, "open"),
                       number_member(options, "clear"), number_member(options, "time"),
                       number_member(options, "speed")},
                      report);
        if (const auto km = number_member(wp, "distance"))
            stated_km.emplace_back(note, *km);
    }
    return finish_import(book, stated_km, text_member(route, "name"), file_path, std::move(out));
}

} // namespace marvane
