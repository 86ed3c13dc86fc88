/*
 * Shows the window's dialogs with Qt widgets and turns the way each one closed into a plain value.
 * The message, print and review boxes live on the stack for one blocking exec, so nothing of them
 * outlives the call. The progress box instead is owned by the caller, who feeds it while the work
 * runs and polls it for cancellation.
 */
#include "app/dialogs.h"

#include "app/desktop_launch.h"
#include "draft/proposal_review.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace marvane {
namespace {

class ProgressBox final : public Progress {
public:
    ProgressBox(QWidget* parent, const QString& title, const QString& cancel_text, int maximum)
        : _box(QString(), cancel_text, 0, maximum, parent) {
        _box.setWindowTitle(title);
        _box.setWindowModality(Qt::ApplicationModal);
        // Work that Qt expects to finish within half a second shows no box at all.
        _box.setMinimumDuration(500);
        // Reaching the maximum neither hides nor resets the box, so the last label stays until the
        // owner destroys it.
        _box.setAutoClose(false);
        _box.setAutoReset(false);
    }
    // A modal box lets the event loop run on each new value, Cancel included: ten times a second
    // is enough for the eye and the button, and leaves the work its time.
    void set_progress(int done, const QString& label) override {
        // The first call passes because the timer is not yet valid, and the final value passes
        // whatever the time, so the bar does not stop short. With a maximum of 200, a call with 57
        // coming 40 ms after the last shown one is dropped, label included.
        if (_shown.isValid() && _shown.elapsed() < 100 && done < _box.maximum())
            return;
        _shown.start();
        // The label goes first: setValue can run the event loop, so the box could otherwise paint
        // the new value beside the old label.
        _box.setLabelText(label);
        _box.setValue(done);
    }
    bool cancelled() const override { return _box.wasCanceled(); }

private:
    QProgressDialog _box;
    QElapsedTimer _shown;
};

// Qt's own file dialog speaks the program's language (through Qt's translations); a desktop's
// native one would speak the desktop's.
QFileDialog::Options file_dialog_options() {
    return QFileDialog::DontUseNativeDialog;
}

} // namespace

QMessageBox::StandardButton QtDialogs::ask(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                           const QString& text, QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton default_button) {
    QMessageBox box(icon, title, text, buttons, parent);
    box.setDefaultButton(default_button);
    const int answer = box.exec();
    return static_cast<QMessageBox::StandardButton>(answer);
}

void QtDialogs::tell(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

bool QtDialogs::choose(QWidget* parent, const QString& title, const QString& text, const QString& accept_text,
                       const QString& reject_text) {
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::NoButton, parent);
    QPushButton* accept = box.addButton(accept_text, QMessageBox::AcceptRole);
    box.addButton(reject_text, QMessageBox::RejectRole);
    box.exec();
    // The result of exec is opaque for buttons with custom texts, so the clicked button itself is
    // compared. Escape counts as the reject button, the only one with that role.
    return box.clickedButton() == accept;
}

int QtDialogs::choose_among(QWidget* parent, const QString& title, const QString& text,
                            const QStringList& button_texts) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    std::vector<QAbstractButton*> buttons;
    for (const QString& label : button_texts)
        buttons.push_back(box.addButton(label, QMessageBox::ActionRole));
    if (!buttons.empty())
        box.setDefaultButton(qobject_cast<QPushButton*>(buttons.front()));
    box.exec();
    const auto it = std::find(buttons.begin(), buttons.end(), box.clickedButton());
    // The third text of three gives 2; a box closed without one of these buttons gives -1.
    return it == buttons.end() ? -1 : static_cast<int>(it - buttons.begin());
}

QString QtDialogs::open_file(QWidget* parent, const QString& title, const QString& dir,
                             const QString& filter) {
    return QFileDialog::getOpenFileName(parent, title, dir, filter, nullptr, file_dialog_options());
}

QString QtDialogs::save_file(QWidget* parent, const QString& title, const QString& path,
                             const QString& filter) {
    return QFileDialog::getSaveFileName(parent, title, path, filter, nullptr, file_dialog_options());
}

bool QtDialogs::open_url(const QUrl& url) {
    return launch_on_desktop(url);
}

std::optional<QString> QtDialogs::ask_text(QWidget* parent, const QString& title, const QString& label,
                                           const QString& text) {
    // Tells an accepted empty text from a cancelled box, since the answer is empty in both cases.
    bool ok = false;
    const QString answer = QInputDialog::getText(parent, title, label, QLineEdit::Normal, text, &ok);
    return ok ? std::optional<QString>(answer) : std::nullopt;
}

std::optional<QPageLayout> QtDialogs::print_setup(QWidget* parent) {
    // The printer only carries the defaults into the dialog and the choice out; just its page
    // layout is returned, so the chosen device and number of copies are dropped here.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setColorMode(QPrinter::Color);
    printer.setFullPage(true);
    printer.setResolution(300);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return printer.pageLayout();
}

std::unique_ptr<Progress> QtDialogs::progress(QWidget* parent, const QString& title,
                                              const QString& cancel_text, int maximum) {
    return std::make_unique<ProgressBox>(parent, title, cancel_text, maximum);
}

std::optional<ProposalReviewResult> QtDialogs::review_proposals(QWidget* parent,
                                                                const ProposalReviewRequest& request) {
    ProposalReview box(parent, request);
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.result_value();
}

} // namespace marvane
