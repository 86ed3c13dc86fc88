#pragma once

#include "draft/proposal_review_request.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QSpinBox;

namespace marvane {

// The review box of proposed notes: one checkable line per proposal (all checked at first), a
// threshold that recomputes the list, and the buttons to accept all, accept the checked ones or
// cancel. Space toggles the current line, Delete unchecks it, Return accepts the checked ones.
class ProposalReview final : public QDialog {
public:
    ProposalReview(QWidget* parent, ProposalReviewRequest request);

    // The proposals the user accepted, as the box was closed.
    ProposalReviewResult result_value() const { return _result; }
    QListWidget* list() const { return _list; }
    QSpinBox* threshold() const { return _threshold; }
    // Accepts every proposal, or only the checked ones.
    void accept_with(bool all);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void recompute();
    std::vector<Proposal> checked() const;

    ProposalReviewRequest _request;
    std::vector<Proposal> _shown;
    ProposalReviewResult _result;
    QListWidget* _list = nullptr;
    QSpinBox* _threshold = nullptr;
    QLabel* _empty = nullptr;
};

} // namespace marvane
