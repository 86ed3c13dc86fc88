/*
 * Runs the command that proposes notes for the loaded track, from the stored threshold to the
 * finished edit. proponi_note prepares the road junctions, hands review_request's callbacks to the
 * dialog, and on acceptance makes the waypoints, draws their junctions and concludes everything as
 * one step. The callbacks let the dialog recompute, describe and map proposals without knowing the
 * window or the track.
 */
#include "app/mainwindow.h"
#include "draft/proposal_acceptance.h"
#include "editing/edit_frame.h"
#include "map/map_page.h"
#include "map/page_scripts.h"
#include "osm/junction_branches.h"
#include "osm/road_proposals.h"
#include "osm/road_settings.h"

#include <QSettings>

namespace marvane {

namespace {

constexpr const char* kMinTurnKey = "draft/min_turn";

// The callbacks keep references to the window and the track and a plain pointer to the junctions,
// so all three must outlive the request. A null roads means no road data.
ProposalReviewRequest review_request(MainWindow& w, const TrackDb& db, double min_turn,
                                     const RoadJunctions* roads) {
    ProposalReviewRequest r;
    r.min_turn_deg = min_turn;
    // The road class is read once, when the lambda is made, so each recomputation in one review
    // uses the same class and only the angle varies.
    r.compute = [&db, roads, min_class = road_min_class()](double deg) {
        ProposalSettings set;
        set.min_turn_deg = deg;
        return draft_proposals(db, set, roads, min_class);
    };
    r.line = [&w](const Proposal& p) { return proposal_line(p, w.current_lang); };
    r.shown = [&w, &db](const std::vector<Proposal>& shown) {
        w.map_page().run_script(page::show_proposals(proposal_points_json(db, shown)));
    };
    r.picked = [&w](const Proposal& p) { w.map_page().run_script(page::focus_point(p.idx)); };
    r.title = w.t(QStringLiteral("draft.title"));
    r.threshold_label = w.t(QStringLiteral("draft.threshold"));
    r.accept_all = w.t(QStringLiteral("draft.accept_all"));
    r.accept_checked = w.t(QStringLiteral("draft.accept_checked"));
    r.cancel = w.t(QStringLiteral("draft.cancel"));
    r.empty = w.t(QStringLiteral("draft.none"));
    return r;
}

} // namespace

void MainWindow::proponi_note() {
    // Ends a running move first, so that its polling cannot change the track during the review.
    termina_muovi_punto();
    // The code below dereferences the track without another test and relies on this return.
    if (point_count(database_traccia) < 3) {
        aggiorna_status(t(QStringLiteral("draft.no_track")));
        return;
    }
    QSettings settings(QStringLiteral("Oskel"), QStringLiteral("Marvane"));
    const double min_turn = settings.value(QLatin1String(kMinTurnKey), 30.0).toDouble();
    // With an extract chosen, its road junctions are proposed too and drawn on the notes accepted.
    const auto roads = roads_for_track();
    const std::optional<RoadJunctions> junctions =
        roads ? std::optional<RoadJunctions>(std::in_place, *roads, *database_traccia) : std::nullopt;
    // The review reads the track as it is now; nothing changes it until the review ends.
    const TrackDb& db = *database_traccia;
    const std::optional<ProposalReviewResult> review = dialogs().review_proposals(
        this, review_request(*this, db, min_turn, junctions ? &*junctions : nullptr));
    // Done before the result is looked at, so that a cancelled review also clears its marks from
    // the map.
    map_page().run_script(page::show_proposals("[]"));
    if (!review)
        return;
    // Reached only on acceptance; a cancelled review leaves the stored threshold as it was.
    settings.setValue(QLatin1String(kMinTurnKey), review->min_turn_deg);
    const QString status = t(QStringLiteral("draft.accepted"),
                             {{QStringLiteral("n"), QString::number(review->accepted.size())}});
    const EditOutcome outcome = accept_proposals(*database_traccia, review->accepted, status);
    // Comes after the waypoints are made and before the edit is concluded, because concluding
    // records the change and sends the track to the map.
    if (junctions) {
        std::vector<int> accepted;
        for (const Proposal& p : review->accepted)
            accepted.push_back(p.idx);
        draw_road_junctions(*database_traccia, accepted, *junctions);
    }
    conclude_point_edit(*this, outcome, "step.accept_proposals");
}

} // namespace marvane
