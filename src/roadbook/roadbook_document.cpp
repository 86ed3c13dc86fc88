/*
 * Builds the JSON document of a roadbook from the track, the computed metrics and the header data.
 * Each metrics record is joined with the track point at its idx to make one note object, and the
 * track itself is reduced to a list of coordinates. The functions build new values and leave the
 * track unchanged.
 */
#include "roadbook/roadbook_document.h"

#include "roadbook/roadbook_icons.h"
#include "roadbook/roadbook_rally.h"
#include "track/bearing.h"

namespace marvane {

namespace {

// A missing number becomes null, so the member is still present in the note.
Json optional_number(const std::optional<double>& v) {
    return v ? Json(*v) : Json();
}

Json meta_object(const RoadbookMeta& meta, int note_count) {
    Json out = Json::object();
    out["titolo"] = meta.titolo.toStdString();
    // Written as text with two decimals: 12.5 becomes "12.50".
    out["km_totali"] = QString::number(meta.km_totali, 'f', 2).toStdString();
    out["note_count"] = note_count;
    if (!meta.logo_path.trimmed().isEmpty())
        out["logo_path"] = meta.logo_path.toStdString();
    return out;
}

// Indexes the track without a range check: roadbook_document filters idx beforehand, and callers
// of roadbook_note_object must do the same.
Json note_object(const TrackDb& db, const NoteMetrics& m) {
    const TrackPoint& p = db[static_cast<std::size_t>(m.idx)];
    const BearingPair in_out = bearing_in_out(db, m.idx);
    const bool have_in_out = in_out.first && in_out.second; // both or neither
    Json out = Json::object();
    out["num"] = m.num;
    out["idx"] = m.idx;
    out["km_prog"] = m.km_prog;
    out["km_parz"] = m.km_parz;
    out["lat"] = p.lat_trackpoint;
    out["lon"] = p.lon_trackpoint;
    // A note without text gets an empty string, whereas missing cap values become null.
    out["testo"] = p.testo().value_or(QString()).toStdString();
    out["cap_hdr"] = p.cap_hdr().value_or(Json());
    out["cap_km"] = p.cap_km().value_or(Json());
    out["cap_small"] = optional_number(cap_small(db, m.idx));
    out["hide_cap_btm"] = p.hide_cap_btm.value_or(false);
    out["bearing_in"] = have_in_out ? Json(*in_out.first) : Json();
    out["bearing_out"] = have_in_out ? Json(*in_out.second) : Json();
    out["road_type_in"] = p.road_type_in();
    out["road_type_out"] = p.road_type_out();
    out["bivio"] = p.bivio() ? p.bivio()->to_json() : Json();
    out["icons"] = icons_for_file(p.icone());
    // Written only when used: a roadbook without rally fields keeps its exact text.
    if (p.rally() && !p.rally()->empty())
        out["rally"] = rally_to_file(*p.rally());
    return out;
}

Json track_array(const TrackDb& db) {
    Json out = Json::array();
    // Works on the underlying array because the JSON value itself offers no reserve; a long track
    // then fills it without repeated reallocation.
    auto& items = out.get_ref<Json::array_t&>();
    items.reserve(db.size());
    for (const TrackPoint& p : db) {
        Json point = Json::object();
        point["lat"] = p.lat_trackpoint;
        point["lon"] = p.lon_trackpoint;
        items.push_back(std::move(point));
    }
    return out;
}

} // namespace

Json roadbook_note_object(const TrackDb& db, const NoteMetrics& m) {
    return note_object(db, m);
}

Json roadbook_document(const TrackDb& db, const std::vector<NoteMetrics>& metrics, const RoadbookMeta& meta) {
    Json notes = Json::array();
    for (const NoteMetrics& m : metrics)
        if (m.idx >= 0 && m.idx < static_cast<int>(db.size()))
            notes.push_back(note_object(db, m));
    Json doc = Json::object();
    // Counts the notes really written: five records, one with idx equal to db.size(), give 4. It
    // has to come before notes is moved away on the next line.
    doc["meta"] = meta_object(meta, static_cast<int>(notes.size()));
    doc["notes"] = std::move(notes);
    doc["track"] = track_array(db);
    return doc;
}

} // namespace marvane
