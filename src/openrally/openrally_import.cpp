/*
 * Reads an OpenRally file into a track with notes, and reports what was kept, changed or left out.
 * Waypoints are first placed on the track, then NoteBuilder fills each note, either from the
 * record in its tulip or from its text, marks and drawings. Numbering, CAPs and distance checks
 * follow, as they work on the finished notes. Waypoints, records and positions are parallel lists
 * matched by file order. Kept images are only collected here, for the caller to write.
 */
#include "openrally/openrally_import.h"

#include "openrally/openrally_markers.h"
#include "openrally/openrally_note_record.h"
#include "openrally/openrally_placement.h"
#include "openrally/openrally_rally_marks.h"
#include "openrally/openrally_reader.h"
#include "roadbook/roadbook_reader.h"
#include "track/cap.h"
#include "track/metrics.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace marvane {

namespace {

constexpr double kMilesToKm = 1.609344;
constexpr double kToleranceKm = 0.05;
constexpr double kToleranceShare = 0.02;
constexpr double kIconStep = 32.0;

// The linear search keeps names in the order they were first met.
void add_once(std::vector<QString>& list, const QString& value) {
    if (std::find(list.begin(), list.end(), value) == list.end())
        list.push_back(value);
}

void count_marker(OpenRallyImportReport& report, const QString& element) {
    for (auto& [name, n] : report.markers)
        if (name == element) {
            ++n;
            return;
        }
    report.markers.emplace_back(element, 1);
}

std::vector<GpxPoint> waypoints_as_track(const std::vector<OpenRallyWpt>& wpts) {
    std::vector<GpxPoint> track;
    track.reserve(wpts.size());
    for (const OpenRallyWpt& w : wpts)
        track.push_back(GpxPoint{w.lat, w.lon});
    return track;
}

// Fills one note per call and adds to the shared track, images and report. It holds references to
// the import and the options, so both must outlive it, and point positions must be final before
// the first build.
class NoteBuilder {
public:
    NoteBuilder(OpenRallyImport& out, const OpenRallyImportOptions& options, bool statute)
        : _out(out), _options(options), _statute(statute) {}

    // Fills the note at idx from wpt k (the k-th note, from 1, in file order).
    void build(const OpenRallyWpt& wpt, const std::optional<Json>& record, int idx, int k) {
        TrackPoint& p = _out.track[static_cast<size_t>(idx)];
        if (record) {
            // The stored idx belongs to the track the record was exported from, so a copy gets the
            // point found for it in this file. The number stays 0 until renumber_waypoints runs.
            Json entry = *record;
            entry["idx"] = idx;
            entry["num"] = 0;
            _out.report.shortened_texts += apply_note_entry(_out.track, entry, _options.icons) ? 1 : 0;
            ++_out.report.rebuilt;
            // Marks are only counted on this path: the wpt's texts, marker icons and drawings are
            // not applied on top of the record.
            for (const OpenRallyMark& mark : wpt.marks)
                count_mark(mark);
            return;
        }
        set_placeholder_waypoint(p);
        bool shortened = false;
        const QString svg_text = drawing_text(wpt.notes);
        const QString text = !svg_text.isEmpty() ? svg_text : !wpt.desc.isEmpty() ? wpt.desc : wpt.cmt;
        p.note().testo = note_text(Json(text.toStdString()), &shortened);
        _out.report.shortened_texts += shortened ? 1 : 0;
        // Marker icons go in before the drawings, because place_marker_icon takes its column from
        // the number of icons already on the note; a drawing added first would shift them by one
        // step.
        for (const OpenRallyMark& mark : wpt.marks) {
            count_mark(mark);
            place_marker_icon(p, mark);
        }
        RallyFromMarks rally = rally_from_marks(wpt.marks, _statute);
        p.note().rally = rally.fields;
        for (const QString& element : rally.not_stored)
            add_once(_out.report.rally_not_stored, element);
        const bool tulip_kept = keep_drawing(p, wpt.tulip, DrawingKind::tulip, k);
        // A notes SVG that gave text is already used and not reported. Any other notes drawing is
        // tried only if the note has neither text nor a tulip image; otherwise it is listed as
        // dropped with problem none. So a tulip that fails to decode still leaves room for the
        // notes drawing.
        if (!wpt.notes.trimmed().isEmpty() && svg_text.isEmpty()) {
            if (text.isEmpty() && !tulip_kept)
                keep_drawing(p, wpt.notes, DrawingKind::notes, k);
            else
                _out.report.dropped.push_back({k, DrawingKind::notes, DrawingProblem::none});
        }
    }

private:
    void count_mark(const OpenRallyMark& mark) {
        if (is_known_rally_element(mark.element))
            count_marker(_out.report, mark.element);
        else
            add_once(_out.report.unknown, mark.element);
    }

    void place_marker_icon(TrackPoint& p, const OpenRallyMark& mark) {
        const auto icon = openrally_marker_icon({mark.element, mark.text});
        if (!icon)
            return;
        // The lookup may be unset; each icon is then reported as missing instead of being placed.
        const auto path = _options.icons ? _options.icons(*icon) : std::nullopt;
        if (!path) {
            add_once(_out.report.icons_missing, *icon);
            return;
        }
        // Icons form a row from the top left, 8 units in from -110 and -80, half the 220 by 160
        // tulip size. The first has x -102, the second -70, the third -38; at size 28 a step of 32
        // leaves a gap of 4.
        const double x = -110.0 + 8.0 + kIconStep * static_cast<double>(icon_count(p));
        add_icon(p, Json{{"file", path->toStdString()},
                         {"name", icon->toStdString()},
                         {"pos", Json::array({x, -80.0 + 8.0})},
                         {"angle", 0.0},
                         {"size", 28},
                         {"flipX", false}});
        ++_out.report.icons_placed;
    }

    // Returns true only if the note got an image. A blank drawing returns false without a report
    // entry, while one that cannot be used is listed with its problem.
    bool keep_drawing(TrackPoint& p, const QString& drawing, DrawingKind kind, int k) {
        if (drawing.trimmed().isEmpty())
            return false;
        const DrawingImage image = drawing_image(drawing);
        if (image.png.isEmpty()) {
            _out.report.dropped.push_back({k, kind, image.problem});
            return false;
        }
        const QString name = drawing_image_name(image.png);
        // The name comes from the image's hash, so a drawing repeated on several notes is stored
        // once, though each note gets its own record pointing to it.
        if (std::none_of(_out.images.begin(), _out.images.end(),
                         [&](const KeptImage& i) { return i.name == name; }))
            _out.images.push_back({name, image.png});
        const QString file = QDir(_options.image_folder).filePath(name);
        // The drawing goes under the icons, so marker icons stay visible on it.
        add_icon(
            p,
            Json{
                {"file", file.toStdString()}, {"name", name.toStdString()}, {"angle", 0.0}, {"flipX", false}},
            true);
        ++_out.report.drawings_kept;
        return true;
    }

    static size_t icon_count(const TrackPoint& p) { return p.icone() ? p.icone()->size() : 0; }

    static void add_icon(TrackPoint& p, Json record, bool first = false) {
        // The icon list may be null until the first icon, so it is created on demand.
        if (!p.icone())
            p.note().icone = std::make_shared<JsonRefList>();
        auto& list = *p.icone();
        list.insert(first ? list.begin() : list.end(), make_ref(std::move(record)));
    }

    OpenRallyImport& _out;
    const OpenRallyImportOptions& _options;
    bool _statute;
};

// The CAP of the file on every note that has one and no record of its own, towards the next note.
void set_file_caps(TrackDb& db, const std::vector<OpenRallyWpt>& wpts, const std::vector<int>& positions,
                   const std::vector<std::optional<Json>>& records) {
    const std::vector<int> notes = waypoint_indices(db);
    for (size_t k = 0; k < wpts.size(); ++k) {
        // Notes rebuilt from a record are skipped, so the file's value does not replace theirs.
        if (!wpts[k].cap || records[k])
            continue;
        const int idx = positions[k];
        // The search needs ascending indexes and finds the first note strictly after this one:
        // with notes at 4, 9 and 15, point 9 gives 15 and point 15 gives none. In that case the
        // CAP holds just the file's heading.
        const auto next = std::upper_bound(notes.begin(), notes.end(), idx);
        Cap cap = next == notes.end() ? Cap{} : cap_between(db, idx, *next).value_or(Cap{});
        cap.hdr = *wpts[k].cap;
        set_cap(db[static_cast<size_t>(idx)], cap);
    }
}

// Notes whose file distance (from the last reset, in the file's units) differs from Marvane's by
// more than both 50 m and 2 %.
void check_distances(OpenRallyImport& out, const std::vector<OpenRallyWpt>& wpts,
                     const std::vector<int>& positions, bool statute) {
    // Keyed by track point, because file order need not be the order along the track.
    std::map<int, NoteMetrics> by_idx;
    for (const NoteMetrics& m : compute_waypoint_metrics(out.track))
        by_idx[m.idx] = m;
    double reset_km = 0.0;
    for (size_t k = 0; k < wpts.size(); ++k) {
        const auto m = by_idx.find(positions[k]);
        if (m == by_idx.end())
            continue;
        const bool reset = std::any_of(wpts[k].marks.begin(), wpts[k].marks.end(),
                                       [](const OpenRallyMark& mark) { return mark.element == u"reset"; });
        // Set before the distance is looked at, so a reset counts even on a wpt without one, and a
        // note with a reset is itself measured from 0. After a reset at 12.0 km, a note at 15.3 km
        // is compared as 3.3.
        if (reset)
            reset_km = m->second.km_prog;
        if (!wpts[k].distance_km)
            continue;
        const double file_km = *wpts[k].distance_km * (statute ? kMilesToKm : 1.0);
        const double computed = m->second.km_prog - reset_km;
        const double diff = std::abs(file_km - computed);
        // The two limits meet at 2.5 km. File 1.10 against 1.00 is reported, as 0.10 exceeds both
        // 0.05 and 0.022; 10.10 against 10.00 is not, as 2 % is 0.202.
        if (diff > kToleranceKm && diff > kToleranceShare * std::max(file_km, computed))
            out.report.distances.push_back({m->second.num, file_km, computed});
    }
}

} // namespace

OpenRallyImport import_openrally(const QByteArray& bytes, const QString& file_path,
                                 const OpenRallyImportOptions& options) {
    OpenRallyImport out;
    OpenRallyFile file = read_openrally_file(bytes);
    if (!file.ok()) {
        out.error = file.error;
        return out;
    }
    // Recorded before the track is replaced, since afterwards its emptiness no longer tells where
    // the points came from.
    out.report.track_from_waypoints = file.track.empty();
    if (out.report.track_from_waypoints)
        file.track = waypoints_as_track(file.wpts);
    if (file.track.empty()) {
        out.error = GpxReadError{QStringLiteral("il file non contiene né punti di traccia né waypoint"), 0};
        return out;
    }
    std::vector<std::optional<Json>> records;
    std::vector<NoteSpot> spots;
    for (const OpenRallyWpt& w : file.wpts) {
        records.push_back(note_record_of_drawing(w.tulip));
        // The pointer into records is good only until the next push_back, so the hint is read out
        // at once.
        const Json* idx = records.back() ? &(*records.back())["idx"] : nullptr;
        const auto hint = idx ? json_to_int(*idx) : std::nullopt;
        spots.push_back({w.lat, w.lon, hint ? std::optional<int>(static_cast<int>(*hint)) : std::nullopt});
    }
    NotePlacement placement = place_notes(file.track, spots, kNoteSnapMetres);
    out.track = std::move(placement.track);
    out.report.inserted_points = out.report.track_from_waypoints ? 0 : placement.inserted;
    NoteBuilder builder(out, options, file.statute);
    for (size_t k = 0; k < file.wpts.size(); ++k)
        builder.build(file.wpts[k], records[k], placement.positions[k], static_cast<int>(k) + 1);
    // A track without wpts still gets a note at each end, while the report's note count stays 0. A
    // single point gets none.
    if (file.wpts.empty() && out.track.size() > 1) {
        set_placeholder_waypoint(out.track.front());
        set_placeholder_waypoint(out.track.back());
    }
    renumber_waypoints(out.track);
    set_file_caps(out.track, file.wpts, placement.positions, records);
    check_distances(out, file.wpts, placement.positions, file.statute);
    out.report.notes = static_cast<int>(file.wpts.size());
    out.report.statute = file.statute;
    for (const QString& name : file.unknown)
        add_once(out.report.unknown, name);
    // Only the last suffix is removed: "day.one.gpx" gives "day.one".
    out.title = !file.title.isEmpty() ? file.title : QFileInfo(file_path).completeBaseName();
    return out;
}

OpenRallyImport import_openrally_file(const QString& path, const OpenRallyImportOptions& options) {
    QFile file(path);
    OpenRallyImport failed;
    if (!file.open(QIODevice::ReadOnly)) {
        failed.error = GpxReadError{file.errorString(), 0};
        return failed;
    }
    // One byte more than the reader takes is enough to refuse the file without reading it all.
    const QByteArray bytes = file.read(kMaxOpenRallyFileBytes + 1);
    // A failed read may still return some bytes, so the error state has to be checked before they
    // are parsed.
    if (file.error() != QFileDevice::NoError) {
        failed.error = GpxReadError{file.errorString(), 0};
        return failed;
    }
    return import_openrally(bytes, path, options);
}

} // namespace marvane
