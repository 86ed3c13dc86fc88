#pragma once

#include "draft/note_proposals.h"
#include "editing/edit_outcome.h"
#include "track/track_point.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace marvane {

// Makes the accepted proposals notes, as adding a waypoint does (road types from their neighbours,
// handed on along the track), and renumbers once. Points that are waypoints already stay as they
// are. status is the outcome's status text.
EditOutcome accept_proposals(TrackDb& db, const std::vector<Proposal>& accepted, const QString& status);

// The proposals' positions as the map page draws them: a JSON list of [lon, lat] pairs.
QByteArray proposal_points_json(const TrackDb& db, const std::vector<Proposal>& proposals);

// One line of the review list: km, reason and turn ("km 12.34 · svolta a destra 85°") in lang.
QString proposal_line(const Proposal& p, const QString& lang);

} // namespace marvane
