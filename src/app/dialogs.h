#pragma once

#include "draft/proposal_review_request.h"
#include "print/print_options.h"

#include <QImage>
#include <QMessageBox>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "track/rally_note.h"

#include <QPoint>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace marvane {

// The labels of the dialog for a note's rally fields, in the window's language.
struct RallyDialogTexts {
    QString title, open, clear, speed, reset, neutralization, show_coordinates, none;
};

// A modal progress box with a Cancel button, shown while the object lives.
class Progress {
public:
    virtual ~Progress() = default;
    // Shows done of the maximum with the label, and lets the box answer its Cancel button.
    virtual void set_progress(int done, const QString& label) = 0;
    virtual bool cancelled() const = 0;
};

// Page 1 of the print as the given choices lay it out, drawn no larger than the size.
using PrintPreview = std::function<QImage(const PrintOptions& options, QSize size)>;

// Every modal question, message box and file dialog of the window goes through this seam, and so
// does everything handed to the desktop (files and addresses opened with other programs). The
// program uses the Qt dialogs; tests script the answers and see what would have been opened.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual QMessageBox::StandardButton ask(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                            const QString& text, QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton default_button) = 0;
    virtual void tell(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) = 0;
    // A box with two buttons of the given texts; true when the accept button closed it.
    virtual bool choose(QWidget* parent, const QString& title, const QString& text,
                        const QString& accept_text, const QString& reject_text) = 0;
    // A box with one button per text, in order; the index of the button that closed it, -1 for none.
    virtual int choose_among(QWidget* parent, const QString& title, const QString& text,
                             const QStringList& button_texts) = 0;
    virtual QString open_file(QWidget* parent, const QString& title, const QString& dir,
                              const QString& filter) = 0;
    virtual QString save_file(QWidget* parent, const QString& title, const QString& path,
                              const QString& filter) = 0;
    virtual bool open_url(const QUrl& url) = 0;
    // A one-line text input prefilled with text; nothing when cancelled.
    virtual std::optional<QString> ask_text(QWidget* parent, const QString& title, const QString& label,
                                            const QString& text) = 0;
    // The print dialog on a high-resolution colour printer printing the full page at 300 dpi: the
    // page layout chosen (paper size and orientation), or nullopt when it was cancelled.
    virtual std::optional<QPageLayout> print_setup(QWidget* parent) = 0;
    virtual std::unique_ptr<Progress> progress(QWidget* parent, const QString& title,
                                               const QString& cancel_text, int maximum) = 0;
    // The review of proposed notes; nothing when it was cancelled.
    virtual std::optional<ProposalReviewResult> review_proposals(QWidget* parent,
                                                                 const ProposalReviewRequest& request) = 0;
    // A popup menu at a place on the screen: one entry per item (an empty item is a separator),
    // the checked one marked; the index picked, -1 for none.
    virtual int pick_menu_item(QWidget* parent, const QPoint& global_pos, const QStringList& items,
                               int checked) = 0;
    // The small dialog for a note's radii, speed limit, reset, neutralization time and coordinates
    // flag, prefilled with fields; the fields as accepted (kind kept), nothing when cancelled.
    virtual std::optional<RallyFields> edit_rally_fields(QWidget* parent, const RallyDialogTexts& texts,
                                                         const RallyFields& fields) = 0;
    // The print layout dialog in the language lang, starting from initial, with a live preview: the
    // choices, or nullopt when it was cancelled.
    virtual std::optional<PrintOptions> print_layout(QWidget* parent, const QString& lang,
                                                     const PrintOptions& initial,
                                                     const PrintPreview& preview) = 0;
};

// The real dialogs.
class QtDialogs final : public Dialogs {
public:
    QMessageBox::StandardButton ask(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                    const QString& text, QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton default_button) override;
    void tell(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) override;
    bool choose(QWidget* parent, const QString& title, const QString& text, const QString& accept_text,
                const QString& reject_text) override;
    int choose_among(QWidget* parent, const QString& title, const QString& text,
                     const QStringList& button_texts) override;
    QString open_file(QWidget* parent, const QString& title, const QString& dir,
                      const QString& filter) override;
    QString save_file(QWidget* parent, const QString& title, const QString& path,
                      const QString& filter) override;
    bool open_url(const QUrl& url) override;
    std::optional<QString> ask_text(QWidget* parent, const QString& title, const QString& label,
                                    const QString& text) override;
    std::optional<QPageLayout> print_setup(QWidget* parent) override;
    std::unique_ptr<Progress> progress(QWidget* parent, const QString& title, const QString& cancel_text,
                                       int maximum) override;
    std::optional<ProposalReviewResult> review_proposals(QWidget* parent,
                                                         const ProposalReviewRequest& request) override;
    int pick_menu_item(QWidget* parent, const QPoint& global_pos, const QStringList& items,
                       int checked) override;
    std::optional<RallyFields> edit_rally_fields(QWidget* parent, const RallyDialogTexts& texts,
                                                 const RallyFields& fields) override;
    // Defined with the dialog, in print/print_dialog.cpp.
    std::optional<PrintOptions> print_layout(QWidget* parent, const QString& lang,
                                             const PrintOptions& initial,
                                             const PrintPreview& preview) override;
};

} // namespace marvane
