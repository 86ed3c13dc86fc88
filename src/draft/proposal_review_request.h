#pragma once

#include "draft/note_proposals.h"

#include <QString>

#include <functional>
#include <vector>

namespace marvane {

// What the review of proposed notes needs: the proposals for a threshold (recomputed as the user
// changes it), how one reads in the list, and what to do when one is picked in the list.
struct ProposalReviewRequest {
    std::function<std::vector<Proposal>(double min_turn_deg)> compute;
    std::function<QString(const Proposal&)> line;
    std::function<void(const std::vector<Proposal>&)> shown; // the list now shown (the map draws it)
    std::function<void(const Proposal&)> picked;             // the current entry changed
    double min_turn_deg = 30.0;
    // Texts of the box, in the user's language.
    QString title, threshold_label, accept_all, accept_checked, cancel, empty;
};

// How the review ended: the proposals accepted and the threshold last used.
struct ProposalReviewResult {
    std::vector<Proposal> accepted;
    double min_turn_deg = 30.0;
};

} // namespace marvane
