#pragma once

#include "app/dialogs.h"

#include <QStringList>
#include <QUrl>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace marvane::test {

// What the window asked, in order, and the answers a test queued for it.
struct DialogScript {
    struct Asked {
        // "ask", "tell", "choose", "choose_among", "open", "save", "text", "print", "progress", "layout",
        // "menu" (items in filter), "rally" (the dialog's title)
        QString kind;
        QString title;
        QString text;   // message text, or the proposed path / start folder of a file dialog
        QString filter; // of a file dialog; the button texts of choose_among, joined by |
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButton default_button = QMessageBox::NoButton;
    };
    std::deque<QMessageBox::StandardButton> answers; // for ask(); empty: Cancel, else Escape-like No
    std::deque<bool> choices;                        // for choose(); empty: false
    std::deque<int> picks;                           // for choose_among(); empty: -1 (box closed)
    std::deque<QString> files;                       // for open_file()/save_file(); empty: cancelled
    std::deque<std::optional<QString>> texts;        // for ask_text(); empty or nullopt: cancelled
    std::vector<Asked> asked;
    std::vector<QUrl> opened;
    std::deque<int> menu_picks;                           // for pick_menu_item(); empty: -1 (closed)
    std::deque<std::optional<RallyFields>> rally_answers; // for edit_rally_fields(); empty: cancelled
    std::optional<RallyFields> rally_shown;               // the fields the last rally dialog showed
    bool open_url_result = true;
    std::deque<std::optional<QPageLayout>> page_layouts; // for print_setup(); empty or nullopt: cancelled
    // For print_layout(): each answer edits the dialog's starting choices; empty or nullopt: cancelled.
    // The starting choices and the preview of the answer (at 200 x 300) are kept.
    std::deque<std::optional<std::function<void(PrintOptions&)>>> print_layouts;
    std::optional<PrintOptions> print_initial;
    QImage print_preview;
    // Progress boxes: every (done, label) shown, and the done count at which Cancel is pressed.
    std::vector<std::pair<int, QString>> progress_shown;
    std::optional<int> cancel_progress_at;
    // Reviews of proposed notes: the threshold to set, and which of the listed proposals to accept
    // (indexes into the list; nullopt cancels the review). Empty: cancelled.
    struct Review {
        double min_turn_deg = 30.0;
        std::optional<std::vector<int>> accept;
    };
    std::deque<Review> reviews;
    std::vector<std::vector<Proposal>> reviewed; // the lists the reviews showed
    // Run while a save dialog is up, and at each progress step, so a test can look at the window then.
    std::function<void()> during_save;
    std::function<void(int done)> during_progress;

    int count(const QString& kind) const;
    const Asked* last(const QString& kind) const;
};

class ScriptedDialogs final : public Dialogs {
public:
    explicit ScriptedDialogs(std::shared_ptr<DialogScript> script) : _s(std::move(script)) {}
    QMessageBox::StandardButton ask(QWidget*, QMessageBox::Icon icon, const QString& title,
                                    const QString& text, QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton default_button) override;
    void tell(QWidget*, QMessageBox::Icon icon, const QString& title, const QString& text) override;
    bool choose(QWidget*, const QString& title, const QString& text, const QString& accept_text,
                const QString& reject_text) override;
    int choose_among(QWidget*, const QString& title, const QString& text,
                     const QStringList& button_texts) override;
    QString open_file(QWidget*, const QString& title, const QString& dir, const QString& filter) override;
    QString save_file(QWidget*, const QString& title, const QString& path, const QString& filter) override;
    bool open_url(const QUrl& url) override;
    // Records the title as title and the prefilled text as text.
    std::optional<QString> ask_text(QWidget*, const QString& title, const QString& label,
                                    const QString& text) override;
    std::optional<QPageLayout> print_setup(QWidget*) override;
    std::unique_ptr<Progress> progress(QWidget*, const QString& title, const QString& cancel_text,
                                       int maximum) override;
    // Shows the list for the scripted threshold, then accepts the scripted picks of it.
    std::optional<ProposalReviewResult> review_proposals(QWidget*,
                                                         const ProposalReviewRequest& request) override;
    int pick_menu_item(QWidget*, const QPoint&, const QStringList& items, int checked) override;
    std::optional<RallyFields> edit_rally_fields(QWidget*, const RallyDialogTexts& texts,
                                                 const RallyFields& fields) override;
    std::optional<PrintOptions> print_layout(QWidget*, const QString&, const PrintOptions& initial,
                                             const PrintPreview& preview) override;

private:
    std::shared_ptr<DialogScript> _s;
};

} // namespace marvane::test
