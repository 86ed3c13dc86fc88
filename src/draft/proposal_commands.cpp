#include "app/mainwindow.h"
#include "draft/proposal_acceptance.h"
#include "editing/edit_frame.h"
#include "map/map_page.h"
#include "map/page_scripts.h"

#include <QSettings>

namespace marvane {

namespace {

constexpr const char* kMinTurnKey = "draft/min_turn";

ProposalReviewRequest review_request(MainWindow& w, const TrackDb& db, double min_turn) {
    ProposalReviewRequest r;
    r.min_turn_deg = min_turn;
    r.compute = [&db](double deg) {
        ProposalSettings set;
        set.min_turn_deg = deg;
        return without_existing_notes(propose_notes(db, set), db, set.spacing_m);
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
    termina_muovi_punto();
    if (point_count(database_traccia) < 3) {
        aggiorna_status(t(QStringLiteral("draft.no_track")));
        return;
    }
    QSettings settings(QStringLiteral("Oskel"), QStringLiteral("Marvane"));
    const double min_turn = settings.value(QLatin1String(kMinTurnKey), 30.0).toDouble();
    // The review reads the track as it is now; nothing changes it until the review ends.
    const TrackDb& db = *database_traccia;
    const std::optional<ProposalReviewResult> review =
        dialogs().review_proposals(this, review_request(*this, db, min_turn));
    map_page().run_script(page::show_proposals("[]"));
    if (!review)
        return;
    settings.setValue(QLatin1String(kMinTurnKey), review->min_turn_deg);
    const QString status = t(QStringLiteral("draft.accepted"),
                             {{QStringLiteral("n"), QString::number(review->accepted.size())}});
    conclude_point_edit(*this, accept_proposals(*database_traccia, review->accepted, status),
                        "step.accept_proposals");
}

} // namespace marvane
