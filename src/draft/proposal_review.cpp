/*
 * Lets the user pick among proposed notes in a checkable list that follows an angle threshold.
 * Each threshold change goes through recompute, which asks the request for new proposals, rebuilds
 * the rows and tells the map. Row i of the list stands for element i of _shown, and both picking
 * and collecting the checked rows depend on that match. The result gets its accepted proposals
 * only in accept_with, so a cancelled box leaves them empty.
 */
#include "draft/proposal_review.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace marvane {

ProposalReview::ProposalReview(QWidget* parent, ProposalReviewRequest request)
    : QDialog(parent), _request(std::move(request)) {
    setWindowTitle(_request.title);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(_request.threshold_label, this));
    _threshold = new QSpinBox(this);
    _threshold->setRange(10, 150);
    _threshold->setSuffix(QStringLiteral("°"));
    // The fraction is cut off and the range then applies: 30.7 shows as 30, and 5 becomes 10.
    _threshold->setValue(static_cast<int>(_request.min_turn_deg));
    row->addWidget(_threshold);
    row->addStretch();
    layout->addLayout(row);
    _list = new QListWidget(this);
    _list->setMinimumSize(420, 320);
    layout->addWidget(_list);
    _empty = new QLabel(_request.empty, this);
    layout->addWidget(_empty);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* all = buttons->addButton(_request.accept_all, QDialogButtonBox::AcceptRole);
    QPushButton* some = buttons->addButton(_request.accept_checked, QDialogButtonBox::AcceptRole);
    buttons->addButton(_request.cancel, QDialogButtonBox::RejectRole);
    some->setDefault(true);
    layout->addWidget(buttons);
    // Both accepting buttons have the same role, so their own clicks are connected to tell all
    // from checked.
    connect(all, &QPushButton::clicked, this, [this] { accept_with(true); });
    connect(some, &QPushButton::clicked, this, [this] { accept_with(false); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected after the initial setValue, so that setting the start value does not run
    // recompute; the call at the end fills the list once.
    connect(_threshold, &QSpinBox::valueChanged, this, [this] { recompute(); });
    connect(_list, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row is -1 when the list has no current entry, as after a clear.
        if (row >= 0 && row < static_cast<int>(_shown.size()) && _request.picked)
            _request.picked(_shown[static_cast<std::size_t>(row)]);
    });
    recompute();
}

void ProposalReview::recompute() {
    _result.min_turn_deg = _threshold->value();
    // Replaced before the rows are cleared, so that row signals during the rebuild look into the
    // new proposals.
    _shown = _request.compute ? _request.compute(_result.min_turn_deg) : std::vector<Proposal>{};
    _list->clear();
    for (const Proposal& p : _shown) {
        auto* item = new QListWidgetItem(_request.line ? _request.line(p) : QString(), _list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // New rows start checked, so changing the threshold drops any unchecking done before.
        item->setCheckState(Qt::Checked);
    }
    _empty->setVisible(_shown.empty());
    // Selecting the first row also reports it as picked, before the whole list is handed to shown.
    if (!_shown.empty())
        _list->setCurrentRow(0);
    if (_request.shown)
        _request.shown(_shown);
}

std::vector<Proposal> ProposalReview::checked() const {
    std::vector<Proposal> out;
    for (int i = 0; i < _list->count() && i < static_cast<int>(_shown.size()); ++i)
        if (_list->item(i)->checkState() == Qt::Checked)
            out.push_back(_shown[static_cast<std::size_t>(i)]);
    return out;
}

void ProposalReview::accept_with(bool all) {
    // Stored before accept() closes the box, so the caller finds it there afterwards.
    _result.accepted = all ? _shown : checked();
    accept();
}

void ProposalReview::keyPressEvent(QKeyEvent* event) {
    QListWidgetItem* current = _list->currentItem();
    if (current && (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace)) {
        current->setCheckState(Qt::Unchecked);
        // Moves on so that repeated presses uncheck row after row. On the last of five rows,
        // min(5, 4) keeps it at 4.
        _list->setCurrentRow(std::min(_list->currentRow() + 1, _list->count() - 1));
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept_with(false);
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace marvane
