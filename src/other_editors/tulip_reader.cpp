/*
 * Reads a Tulip roadbook, in its present or its older form, one route entry at a time. The form is
 * settled before the loop, since it decides the names of the list, of the note flag and of the
 * tracks. An entry that is a note goes through a TulipNote, which first finds the junction of the
 * drawing and then places branches and icons around it. Unknown tracks and unreadable drawings are
 * reported while the reading goes on, and finish_import completes the result with the distances
 * gathered on the way.
 */
#include "other_editors/editor_icons.h"
#include "other_editors/editor_import.h"
#include "other_editors/import_elements.h"
#include "other_editors/imported_roadbook.h"

#include <QRegularExpression>

#include <cmath>

namespace marvane {

// A Tulip roadbook (.tlp): {"name", "desc", "instructions": [...]}, one entry per point of the
// route, those with "instruction" true being the notes, with "lat" and "long", "kmFromStart", the
// "entryTrackType" and "exitTrackType" names, and the drawings as the canvas library saves them:
// "tulipJson" {"entry", "exit", "tracks", "glyphs"} and "noteJson" {"glyphs"}. Canvas coordinates
// are pixels of a 180 x 180 canvas whose junction lies at (90, 90), y downward. The older form names
// the list "waypoints" and the flag "waypoint", keeps the note text as HTML in "notes", and used the
// track names "track", "road" and "mainRoad" for what are now "smallTrack", "track" and "tarmacRoad".

namespace {

// The fallback junction, for a drawing whose exit and entry paths both give no usable points.
constexpr QPointF kTulipCentre{90.0, 90.0};
// Tulip's main roads are about 70 px long; a row's diagram draws them about 57 px long.
constexpr double kTulipScale = 0.8;

// Knows the present names only: an older "road" or "mainRoad" has to go through
// migrated_track_name first, or it counts as unknown.
std::optional<int> tulip_road_type(const QString& name) {
    if (name == QLatin1String("dcw"))
        return 1;
    if (name == QLatin1String("tarmacRoad"))
        return 2;
    if (name == QLatin1String("track") || name == QLatin1String("smallTrack"))
        return 3;
    if (name == QLatin1String("offPiste") || name == QLatin1String("lowVisTrack"))
        return 4;
    return std::nullopt;
}

// To be applied once to a name: "road" becomes "track", and a second pass would turn that into
// "smallTrack".
QString migrated_track_name(const QString& name) {
    if (name == QLatin1String("track"))
        return QStringLiteral("smallTrack");
    if (name == QLatin1String("road"))
        return QStringLiteral("track");
    if (name == QLatin1String("mainRoad"))
        return QStringLiteral("tarmacRoad");
    return name;
}

// Looks only for names that the present form does not have. "track" exists in both forms with
// different meanings, so it proves nothing. One old name anywhere is enough to migrate the whole
// file.
bool uses_old_track_names(const Json& points) {
    for (const Json& p : elements_of(points))
        for (const char* key : {"entryTrackType", "exitTrackType"}) {
            const QString name = text_member(p, key);
            if (name == QLatin1String("road") || name == QLatin1String("mainRoad"))
                return true;
        }
    return false;
}

// The first and last point of a canvas path object ({"path": [["M", x, y], ["C", ...], ...]}), in
// canvas coordinates.
std::optional<std::pair<QPointF, QPointF>> path_ends(const Json& object) {
    const Json& path = member_of(object, "path");
    if (!path.is_array() || path.empty())
        return std::nullopt;
    // The last two values of a command are the point where it ends: ["C", 1, 2, 3, 4, 90, 20] ends
    // at (90, 20). A command without coordinates, such as ["Z"], has none, and a path that begins
    // or ends with one counts as unreadable.
    const auto point_at_end = [](const Json& cmd) -> std::optional<QPointF> {
        if (!cmd.is_array() || cmd.size() < 3)
            return std::nullopt;
        const auto x = json_to_double(cmd[cmd.size() - 2]);
        const auto y = json_to_double(cmd[cmd.size() - 1]);
        return x && y && std::isfinite(*x) && std::isfinite(*y) ? std::optional<QPointF>(QPointF(*x, *y))
                                                                : std::nullopt;
    };
    const auto first = point_at_end(path.front());
    const auto last = point_at_end(path.back());
    if (!first || !last)
        return std::nullopt;
    // A path placed by its centre: its own coordinates less pathOffset, plus left and top.
    const auto left = number_member(object, "left");
    const auto top = number_member(object, "top");
    const auto offset = point_member(object, "pathOffset");
    // Applied only when all three values are there; otherwise the path's own coordinates stand.
    // With left 100, top 55 and an offset of (90, 55) the shift is (10, 0), so a start at (90, 90)
    // moves to (100, 90).
    const QPointF shift = left && top && offset ? QPointF(*left, *top) - *offset : QPointF();
    return std::make_pair(*first + shift, *last + shift);
}

// The path objects of a track entry: {"paths": [...]}, the older {"path": {...}}, or a path itself.
const Json& first_path(const Json& track) {
    // Of several paths only the first is used, so a track gives one line.
    const Json& paths = member_of(track, "paths");
    if (paths.is_array() && !paths.empty())
        return paths.front();
    // When path is the list of commands itself, track is already the path object. A null track is
    // returned as it is, and path_ends finds nothing in it.
    const Json& path = member_of(track, "path");
    return path.is_object() ? path : track;
}

// The exit road starts at the junction and the entry road ends there, hence first for the one and
// second for the other. The exit is preferred when both can be read.
QPointF junction_centre(const Json& tulip) {
    if (const auto exit = path_ends(first_path(member_of(tulip, "exit"))))
        return exit->first;
    if (const auto entry = path_ends(first_path(member_of(tulip, "entry"))))
        return entry->second;
    return kTulipCentre;
}

QString html_to_text(QString html) {
    static const QRegularExpression breaks(QStringLiteral("<\\s*(br|/div|/p)\\s*/?>"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    // Has to come before the tags are removed, or the line breaks would go with them:
    // "Left<br>fuel" becomes two lines.
    html.replace(breaks, QStringLiteral("\n"));
    html.remove(tags);
    // The ampersand is replaced last, so that "&amp;lt;" ends as the text "&lt;" and is not turned
    // into "<" by a second replacement.
    return html.replace(QLatin1String("&nbsp;"), QLatin1String(" "))
        .replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"))
        .trimmed();
}

// Reads one note's drawing and texts into the book and the report, which it holds by reference.
// read_tulip comes before read_note, since it sets the centre that the glyphs of both are measured
// from. reset() and speed() are final only after both calls.
class TulipNote {
public:
    TulipNote(ImportedRoadbook& book, int pos, int note, const IconLookup& lookup, ImportReport& report)
        : _book(book), _pos(pos), _note(note), _lookup(lookup), _report(report) {}

    void read_tulip(const Json& tulip) {
        // Must come first, because diagram() measures branches and glyphs from this point.
        _centre = junction_centre(tulip);
        for (const Json& track : elements_of(member_of(tulip, "tracks")))
            read_branch(track);
        read_objects(member_of(tulip, "glyphs"));
    }
    void read_note(const Json& note_json, const Json& old_notes) {
        // Either list may hold the note's objects, and a missing one counts as empty.
        read_objects(member_of(note_json, "glyphs"));
        read_objects(member_of(note_json, "objects"));
        const QString html = text_member(old_notes, "text");
        if (!html.isEmpty())
            _book.add_text(_pos, html_to_text(html));
    }
    bool reset() const { return _reset; }
    // The limit of a speed sign on the note ("speed-50"), a speed zone's or a marker of its own.
    std::optional<double> speed() const { return _speed; }

private:
    // With the junction at (90, 90), a road end at (90, 20) becomes (0, -56).
    QPointF diagram(QPointF canvas) const { return (canvas - _centre) * kTulipScale; }

    void read_branch(const Json& track) {
        const auto ends = path_ends(first_path(track));
        if (!ends) {
            _report.add(_note, ImportFinding::What::drawing_unreadable, QStringLiteral("track"));
            return;
        }
        const QString type = text_member(track, "type");
        // A track without a type is drawn as type 3 silently; one with an unknown type is drawn
        // the same but reported.
        std::optional<int> road = type.isEmpty() ? std::optional<int>(3) : tulip_road_type(type);
        if (!road)
            _report.add(_note, ImportFinding::What::road_type_unknown, type);
        // Both ends are converted, so a branch that starts away from the junction keeps its place.
        _book.add_branch(_pos, diagram(ends->first), diagram(ends->second), road.value_or(3));
        ++_report.branches;
    }
    void read_objects(const Json& objects) {
        for (const Json& o : elements_of(objects)) {
            // Lower case and a search inside the name let "text", "i-text" and "Textbox" all count
            // as text. Objects of other kinds are passed over without a finding.
            const QString type = text_member(o, "type").toLower();
            if (type == QLatin1String("image"))
                read_glyph(o);
            else if (type.contains(QLatin1String("text")))
                _book.add_text(_pos, text_member(o, "text"));
        }
    }
    void read_glyph(const Json& o) {
        const QString src = text_member(o, "src");
        if (is_tulip_reset_glyph(src)) {
            _reset = true;
            return;
        }
        // A speed sign gives the note its limit and is still placed as an icon below. With several
        // signs the last one read counts.
        if (const auto limit = tulip_speed_sign(src))
            _speed = limit;
        // Left and top are taken as the icon's centre; a missing one puts it level with the
        // junction.
        const QPointF at(number_member(o, "left").value_or(_centre.x()),
                         number_member(o, "top").value_or(_centre.y()));
        // The report names only the part after the last slash: "icons/fuel.svg" is shown as
        // "fuel.svg".
        add_palette_icon(_book, _pos, _note, palette_icon_for_tulip_glyph(src), _lookup, diagram(at),
                         number_member(o, "angle").value_or(0.0), src.section(u'/', -1), _report);
    }

    ImportedRoadbook& _book;
    int _pos;
    int _note;
    const IconLookup& _lookup;
    ImportReport& _report;
    QPointF _centre = kTulipCentre;
    bool _reset = false;
    std::optional<double> _speed;
};

// A missing name gives type 3 without a finding, an unknown one gives 3 with a finding. When
// migrating, "mainRoad" becomes "tarmacRoad" and so type 2, and an unknown name is reported as the
// file has it.
int track_type(const Json& point, const char* key, bool migrate, int note, ImportReport& report) {
    QString name = text_member(point, key);
    if (name.isEmpty())
        return 3;
    if (migrate)
        name = migrated_track_name(name);
    if (const auto type = tulip_road_type(name))
        return *type;
    report.add(note, ImportFinding::What::road_type_unknown, name);
    return 3;
}

} // namespace

EditorImport read_tulip(const QByteArray& text, const QString& file_path, const IconLookup& lookup) {
    EditorImport out;
    const std::optional<Json> doc = parse_editor_document(text, out);
    if (!doc)
        return out;
    // Works for a document that is no object too: both lookups then give null, and the test below
    // refuses it.
    const bool older = !member_of(*doc, "instructions").is_array();
    const Json& points = older ? member_of(*doc, "waypoints") : member_of(*doc, "instructions");
    if (!doc->is_object() || !points.is_array())
        return import_failure("import.error.not_tulip");
    ImportReport& report = out.report;
    report.format = QStringLiteral("Tulip");
    // Tested apart from the list's name, since old track names can also stand under
    // "instructions". Either sign gives the same single finding.
    const bool migrate = uses_old_track_names(points);
    if (older || migrate)
        report.add(0, ImportFinding::What::older_form);

    ImportedRoadbook book;
    std::vector<std::pair<int, double>> stated_km;
    for (const Json& p : points) {
        const auto lat = number_member(p, "lat");
        auto lon = number_member(p, "long");
        // A longitude under "lng" is used only when "long" gives no number.
        if (!lon)
            lon = number_member(p, "lng");
        if (!lat || !lon || !valid_coordinates(*lat, *lon)) {
            report.add(0, ImportFinding::What::point_skipped);
            continue;
        }
        const int pos = book.add_point(*lat, *lon);
        // The flag's name goes with the list's name, not with the track names. An entry without
        // the flag stays a plain point of the track.
        if (!json_truthy(&member_of(p, older ? "waypoint" : "instruction")))
            continue;
        book.make_note(pos);
        const int note = ++report.notes;
        // Both types come from the entry itself; nothing is carried over from the note before.
        book.set_road_types(pos, track_type(p, "entryTrackType", migrate, note, report),
                            track_type(p, "exitTrackType", migrate, note, report));
        TulipNote reader(book, pos, note, lookup, report);
        reader.read_tulip(member_of(p, "tulipJson"));
        reader.read_note(member_of(p, "noteJson"), member_of(p, "notes"));
        const Json& notification = member_of(p, "notification");
        // Needs both reads to be done: the reset and the speed come from glyphs, while the kind,
        // radii and time come from the notification.
        apply_markers(book, pos, note,
                      {reader.reset(), text_member(notification, "type"),
                       number_member(notification, "openRadius"),
                       number_member(notification, "validationRadius"), number_member(notification, "time"),
                       reader.speed()},
                      report);
        // Kept under the note's number and compared at the end, when the whole track can be
        // measured.
        if (const auto km = number_member(p, "kmFromStart"))
            stated_km.emplace_back(note, *km);
    }
    return finish_import(book, stated_km, text_member(*doc, "name"), file_path, std::move(out));
}

} // namespace marvane
