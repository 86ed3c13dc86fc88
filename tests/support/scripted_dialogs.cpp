/*
 * Plays the user's part in the window's dialogs from a script that a test fills in. Most dialog
 * methods first append to asked, then take the front of their own answer queue, and an empty queue
 * stands for a dismissed dialog. The script is shared with the test and with the progress boxes
 * handed out, so the test can queue more answers or read the records at any time. Answers are
 * consumed in the order queued, which must therefore match the order in which the window asks.
 */
#include "support/scripted_dialogs.h"

namespace marvane::test {
namespace {

// A progress box without a widget: it logs its steps to the shared script and reports Cancel once
// the scripted count is reached. Holding the shared_ptr keeps the script alive as long as the box.
class ScriptedProgress final : public Progress {
public:
    explicit ScriptedProgress(std::shared_ptr<DialogScript> script) : _s(std::move(script)) {}
    void set_progress(int done, const QString& label) override {
        _s->progress_shown.emplace_back(done, label);
        // Runs before the cancel check, so a hook that sets cancel_progress_at takes effect in
        // this same step.
        if (_s->during_progress)
            _s->during_progress(done);
        // Once set, the flag stays set: with cancel_progress_at 3, done 2 leaves it false, 3 sets
        // it, and a later 1 does not clear it.
        _cancelled = _cancelled || (_s->cancel_progress_at && done >= *_s->cancel_progress_at);
    }
    bool cancelled() const override { return _cancelled; }

private:
    std::shared_ptr<DialogScript> _s;
    bool _cancelled = false;
};

} // namespace

int DialogScript::count(const QString& kind) const {
    int n = 0;
    for (const auto& a : asked)
        n += a.kind == kind ? 1 : 0;
    return n;
}

// Searches from the newest entry back; null when nothing of that kind was asked. The pointer goes
// into asked, so the next recorded dialog may invalidate it.
const DialogScript::Asked* DialogScript::last(const QString& kind) const {
    for (auto it = asked.rbegin(); it != asked.rend(); ++it)
        if (it->kind == kind)
            return &*it;
    return nullptr;
}

QMessageBox::StandardButton ScriptedDialogs::ask(QWidget*, QMessageBox::Icon icon, const QString& title,
                                                 const QString& text, QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton default_button) {
    _s->asked.push_back({QStringLiteral("ask"), title, text, QString(), icon, default_button});
    // The fallback is No even if the caller did not offer that button. Queued answers are not
    // checked against buttons either.
    if (_s->answers.empty())
        return buttons.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel : QMessageBox::No;
    const auto answer = _s->answers.front();
    _s->answers.pop_front();
    return answer;
}

void ScriptedDialogs::tell(QWidget*, QMessageBox::Icon icon, const QString& title, const QString& text) {
    _s->asked.push_back({QStringLiteral("tell"), title, text, QString(), icon, QMessageBox::NoButton});
}

bool ScriptedDialogs::choose(QWidget*, const QString& title, const QString& text, const QString&,
                             const QString&) {
    _s->asked.push_back(
        {QStringLiteral("choose"), title, text, QString(), QMessageBox::Information, QMessageBox::NoButton});
    if (_s->choices.empty())
        return false;
    const bool c = _s->choices.front();
    _s->choices.pop_front();
    return c;
}

int ScriptedDialogs::choose_among(QWidget*, const QString& title, const QString& text,
                                  const QStringList& button_texts) {
    // The button texts go into filter as one string, such as "Save|Discard", and the queued pick
    // is returned without a range check.
    _s->asked.push_back({QStringLiteral("choose_among"), title, text, button_texts.join(u'|'),
                         QMessageBox::Question, QMessageBox::NoButton});
    if (_s->picks.empty())
        return -1;
    const int pick = _s->picks.front();
    _s->picks.pop_front();
    return pick;
}

QString ScriptedDialogs::open_file(QWidget*, const QString& title, const QString& dir,
                                   const QString& filter) {
    // The start folder is recorded as text. Answers come from files, the queue save_file uses too,
    // so a test mixing both must queue them in the order the dialogs appear.
    _s->asked.push_back(
        {QStringLiteral("open"), title, dir, filter, QMessageBox::NoIcon, QMessageBox::NoButton});
    if (_s->files.empty())
        return {};
    const QString f = _s->files.front();
    _s->files.pop_front();
    return f;
}

QString ScriptedDialogs::save_file(QWidget*, const QString& title, const QString& path,
                                   const QString& filter) {
    _s->asked.push_back(
        {QStringLiteral("save"), title, path, filter, QMessageBox::NoIcon, QMessageBox::NoButton});
    // Runs after the request is recorded and before files is looked at, so the hook can find this
    // dialog with last() and may still queue its answer.
    if (_s->during_save)
        _s->during_save();
    if (_s->files.empty())
        return {};
    const QString f = _s->files.front();
    _s->files.pop_front();
    return f;
}

bool ScriptedDialogs::open_url(const QUrl& url) {
    // Recorded in opened rather than asked, and the result is a fixed setting, not a queue.
    _s->opened.push_back(url);
    return _s->open_url_result;
}

std::optional<QString> ScriptedDialogs::ask_text(QWidget*, const QString& title, const QString&,
                                                 const QString& text) {
    _s->asked.push_back(
        {QStringLiteral("text"), title, text, QString(), QMessageBox::NoIcon, QMessageBox::NoButton});
    if (_s->texts.empty())
        return std::nullopt;
    // A queued nullopt also cancels, but uses up its place, which lets a test cancel one dialog
    // and answer the next.
    const std::optional<QString> answer = _s->texts.front();
    _s->texts.pop_front();
    return answer;
}

std::optional<QPageLayout> ScriptedDialogs::print_setup(QWidget*) {
    _s->asked.push_back({QStringLiteral("print"), QString(), QString(), QString(), QMessageBox::NoIcon,
                         QMessageBox::NoButton});
    if (_s->page_layouts.empty())
        return std::nullopt;
    const std::optional<QPageLayout> layout = _s->page_layouts.front();
    _s->page_layouts.pop_front();
    return layout;
}

std::unique_ptr<Progress> ScriptedDialogs::progress(QWidget*, const QString& title,
                                                    const QString& cancel_text, int) {
    // The cancel button's label is kept as text; the maximum is not recorded.
    _s->asked.push_back({QStringLiteral("progress"), title, cancel_text, QString(), QMessageBox::NoIcon,
                         QMessageBox::NoButton});
    return std::make_unique<ScriptedProgress>(_s);
}

std::optional<ProposalReviewResult> ScriptedDialogs::review_proposals(QWidget*,
                                                                      const ProposalReviewRequest& request) {
    _s->asked.push_back({QStringLiteral("review"), request.title, QString(), QString(), QMessageBox::NoIcon,
                         QMessageBox::NoButton});
    if (_s->reviews.empty())
        return std::nullopt;
    // Copied out and removed before compute runs, so the review is used up even when it ends in a
    // cancel.
    const DialogScript::Review review = _s->reviews.front();
    _s->reviews.pop_front();
    const std::vector<Proposal> shown =
        request.compute ? request.compute(review.min_turn_deg) : std::vector<Proposal>{};
    // Stored before the cancel check: a cancelled review still shows the test which proposals its
    // threshold produced.
    _s->reviewed.push_back(shown);
    if (!review.accept)
        return std::nullopt;
    ProposalReviewResult result{{}, review.min_turn_deg};
    // Picks keep their scripted order, and indexes outside the list are skipped: with 3 proposals,
    // accept {2, 0, 9} returns the third and then the first.
    for (const int i : *review.accept)
        if (i >= 0 && i < static_cast<int>(shown.size()))
            result.accepted.push_back(shown[static_cast<std::size_t>(i)]);
    return result;
}

int ScriptedDialogs::pick_menu_item(QWidget*, const QPoint&, const QStringList& items, int checked) {
    // The index of the checked item is stored as text in decimal form, and the items are joined by
    // | in filter.
    _s->asked.push_back({QStringLiteral("menu"), QString(), QString::number(checked), items.join(u'|'),
                         QMessageBox::NoIcon, QMessageBox::NoButton});
    if (_s->menu_picks.empty())
        return -1;
    const int pick = _s->menu_picks.front();
    _s->menu_picks.pop_front();
    return pick;
}

std::optional<RallyFields> ScriptedDialogs::edit_rally_fields(QWidget*, const RallyDialogTexts& texts,
                                                              const RallyFields& fields) {
    _s->asked.push_back({QStringLiteral("rally"), texts.title, QString(), QString(), QMessageBox::NoIcon,
                         QMessageBox::NoButton});
    // Kept before the answer is looked up, so a cancelled dialog leaves its fields behind too.
    _s->rally_shown = fields;
    if (_s->rally_answers.empty())
        return std::nullopt;
    auto answer = _s->rally_answers.front();
    _s->rally_answers.pop_front();
    return answer;
}

std::optional<PrintOptions> ScriptedDialogs::print_layout(QWidget*, const QString&,
                                                          const PrintOptions& initial,
                                                          const PrintPreview& preview) {
    _s->asked.push_back({QStringLiteral("layout"), QString(), QString(), QString(), QMessageBox::NoIcon,
                         QMessageBox::NoButton});
    _s->print_initial = initial;
    // An empty queue and a queued nullopt both cancel, but just the latter has an entry to remove.
    if (_s->print_layouts.empty() || !_s->print_layouts.front()) {
        if (!_s->print_layouts.empty())
            _s->print_layouts.pop_front();
        return std::nullopt;
    }
    // The scripted function edits a copy of the starting choices, so whatever it leaves alone
    // keeps its initial value.
    PrintOptions chosen = initial;
    (*_s->print_layouts.front())(chosen);
    _s->print_layouts.pop_front();
    // Drawn from the edited choices. After a cancel, or without a preview function, print_preview
    // keeps the picture of an earlier dialog.
    if (preview)
        _s->print_preview = preview(chosen, QSize(200, 300));
    return chosen;
}

} // namespace marvane::test
