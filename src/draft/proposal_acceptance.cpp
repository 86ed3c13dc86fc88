/*
 * Turns proposals from the review into waypoints on the track and formats proposals for showing,
 * as coordinates for the map and as translated text for the list. Proposals point into the track
 * by index, so the functions that take the track check each index against its current size and
 * pass over those outside it. Only accept_proposals changes the track; its outcome tells the
 * caller what to refresh, while the two formatters just build their text.
 */
#include "draft/proposal_acceptance.h"

#include "app/i18n.h"
#include "editing/waypoint_edits.h"
#include "track/waypoint_walk.h"

#include <cmath>

namespace marvane {

EditOutcome accept_proposals(TrackDb& db, const std::vector<Proposal>& accepted, const QString& status) {
    int made = 0;
    int first = -1;
    for (const Proposal& p : accepted) {
        if (p.idx < 0 || p.idx >= static_cast<int>(db.size()) ||
            is_waypoint(db[static_cast<std::size_t>(p.idx)]))
            continue;
        set_placeholder_waypoint(db[static_cast<std::size_t>(p.idx)]);
        init_road_types_for_new_waypoint(db, p.idx);
        propagate_in_from(db, p.idx);
        // Keeps the lowest index made, whatever order the proposals come in: 40, 12, 25 gives 40,
        // 12, 12. It becomes the position of the outcome.
        first = first < 0 ? p.idx : std::min(first, p.idx);
        ++made;
    }
    // With nothing made the outcome stays unchanged and silent, so conclude_point_edit records no
    // step and shows no text.
    if (made == 0)
        return EditOutcome::silent();
    renumber_waypoints(db);
    EditOutcome out = EditOutcome::done(status, first);
    // done() sets only the general change flag; without this one apply_point_edit would not
    // recount the notes.
    out.waypoints_changed = true;
    return out;
}

QByteArray proposal_points_json(const TrackDb& db, const std::vector<Proposal>& proposals) {
    Json points = Json::array();
    for (const Proposal& p : proposals)
        if (p.idx >= 0 && p.idx < static_cast<int>(db.size())) {
            const TrackPoint& t = db[static_cast<std::size_t>(p.idx)];
            // Longitude goes first. With no valid proposal the text is "[]", the same that
            // proponi_note sends to clear the map.
            points.push_back({t.lon_trackpoint, t.lat_trackpoint});
        }
    return QByteArray::fromStdString(points.dump());
}

QString proposal_line(const Proposal& p, const QString& lang) {
    const char* key = "draft.reason.crossing";
    switch (p.reason) {
    case Proposal::Reason::turn:
        // A positive turn reads as right; the sign is lost later, when the degrees are printed.
        key = p.turn > 0 ? "draft.reason.turn_right" : "draft.reason.turn_left";
        break;
    case Proposal::Reason::hairpin:
        key = p.turn > 0 ? "draft.reason.hairpin_right" : "draft.reason.hairpin_left";
        break;
    case Proposal::Reason::after_straight:
        key = p.turn > 0 ? "draft.reason.bend_right" : "draft.reason.bend_left";
        break;
    case Proposal::Reason::crossing:
    case Proposal::Reason::road_junction:
        break;
    }
    if (p.reason == Proposal::Reason::road_junction && p.road)
        return translate(lang, QStringLiteral("draft.line_meeting"),
                         {{QStringLiteral("km"), QString::number(p.km, 'f', 2)},
                          {QStringLiteral("reason"),
                           translate(lang, QStringLiteral("draft.reason.road"),
                                     {{QStringLiteral("road"), translate(lang, road_class_key(*p.road))}})}});
    if (p.reason == Proposal::Reason::crossing)
        return translate(lang, QStringLiteral("draft.line_meeting"),
                         {{QStringLiteral("km"), QString::number(p.km, 'f', 2)},
                          {QStringLiteral("reason"), translate(lang, QLatin1String(key))}});
    return translate(lang, QStringLiteral("draft.line"),
                     {{QStringLiteral("km"), QString::number(p.km, 'f', 2)},
                      {QStringLiteral("reason"), translate(lang, QLatin1String(key))},
                      {QStringLiteral("deg"), QString::number(std::lround(std::abs(p.turn)))}});
}

} // namespace marvane
