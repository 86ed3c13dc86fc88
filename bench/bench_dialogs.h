/*
 * Lets window code run in a benchmark with nobody at the screen. Each override ignores its
 * arguments, shows nothing and returns at once, so a call that would wait for a user costs almost
 * no time. The class holds no state, so calls may come in any number and order.
 */
#pragma once

#include "app/dialogs.h"

// Dialogs that answer No, cancel every file and text dialog and open nothing; a benchmark
// overrides the answers it needs.
class QuietDialogs : public marvane::Dialogs {
public:
    QMessageBox::StandardButton ask(QWidget*, QMessageBox::Icon, const QString&, const QString&,
                                    QMessageBox::StandardButtons, QMessageBox::StandardButton) override {
        // The buttons offered and the default passed in are not looked at, so a question with only
        // Ok and Cancel gets No as well.
        return QMessageBox::No;
    }
    void tell(QWidget*, QMessageBox::Icon, const QString&, const QString&) override {}
    bool choose(QWidget*, const QString&, const QString&, const QString&, const QString&) override {
        return false;
    }
    // -1 lies outside every list, whereas 0 would choose the first entry.
    int choose_among(QWidget*, const QString&, const QString&, const QStringList&) override { return -1; }
    QString open_file(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString save_file(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    bool open_url(const QUrl&) override { return false; }
    // An empty optional means cancelled, which differs from an optional holding an empty text.
    std::optional<QString> ask_text(QWidget*, const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<QPageLayout> print_setup(QWidget*) override { return std::nullopt; }
    // The caller receives a null pointer, not a Progress that does nothing, so it must test the
    // pointer before using it.
    std::unique_ptr<marvane::Progress> progress(QWidget*, const QString&, const QString&, int) override {
        return nullptr;
    }
    std::optional<marvane::ProposalReviewResult>
    review_proposals(QWidget*, const marvane::ProposalReviewRequest&) override {
        return std::nullopt;
    }
    int pick_menu_item(QWidget*, const QPoint&, const QStringList&, int) override { return -1; }
    std::optional<marvane::RallyFields> edit_rally_fields(QWidget*, const marvane::RallyDialogTexts&,
                                                          const marvane::RallyFields&) override {
        return std::nullopt;
    }
    std::optional<marvane::PrintOptions> print_layout(QWidget*, const QString&, const marvane::PrintOptions&,
                                                      const marvane::PrintPreview&) override {
        return std::nullopt;
    }
};
