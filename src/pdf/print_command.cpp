// The create PDF command: the roadbook column printed page after page into a PDF file.
#include "app/mainwindow.h"
#include "pdf/pdf_file_name.h"
#include "pdf/roadbook_pdf.h"
#include "pdf/widget_captures.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLayout>
#include <QLineEdit>
#include <QStatusBar>
#include <QTimer>

namespace marvane {
namespace {

constexpr int kPrintResolution = 300;
constexpr int kSavedStatusMs = 5000;
constexpr int kCancelledStatusMs = 3000;

// While the PDF is made: the command is disabled, the wait cursor is up, the status bar says so
// and the selection watch rests, so that nothing marks a row while the rows are captured.
class PrintBusy {
public:
    // _watching records whether the selection watch was running, so that end() restarts it only if
    // it was stopped here.
    explicit PrintBusy(MainWindow& w) : _w(w), _watching(w._sel_watch && w._sel_watch->isActive()) {
        w.act_crea_pdf->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        w.statusBar()->showMessage(w.t(QStringLiteral("status.pdf_working")));
        if (_watching)
            w._sel_watch->stop();
    }
    ~PrintBusy() { end(); }
    PrintBusy(const PrintBusy&) = delete;
    PrintBusy& operator=(const PrintBusy&) = delete;

    // Runs once, whether called by hand or by the destructor. A second restoreOverrideCursor would
    // take away a cursor that someone else had set.
    void end() {
        if (_ended)
            return;
        _ended = true;
        QApplication::restoreOverrideCursor();
        // Wipes whatever the status bar shows, so a result message has to come after end().
        _w.statusBar()->clearMessage();
        _w.act_crea_pdf->setEnabled(true);
        if (_watching)
            _w._sel_watch->start();
    }

private:
    MainWindow& _w;
    bool _watching;
    bool _ended = false;
};

QString proposed_pdf_path(const MainWindow& w) {
    const QString folder = default_pdf_folder(w.last_roadbook_path, QDir::currentPath());
    return QDir(folder).filePath(default_pdf_name(w.title_edit->text(), w.nome_file_gpx));
}

// The captures must show the window as it is now, after the selections were cleared.
void bring_panel_up_to_date(MainWindow& w) {
    for (QWidget* panel : {w.right, w.note_root}) {
        // Applies pending layout changes now, so the repaint below uses the final geometry.
        if (QLayout* layout = panel ? panel->layout() : nullptr)
            layout->activate();
        if (panel)
            panel->repaint();
    }
    // Handles the events still queued. PrintBusy has already disabled the command's action, so a
    // waiting click on it cannot start a second PDF.
    QCoreApplication::processEvents();
}

// The system's own reason wins over the kind of failure. Without one, a failure that has no text
// of its own falls through to the general drawing error.
QString failure_reason(const MainWindow& w, const PdfOutcome& outcome) {
    if (!outcome.system_reason.isEmpty())
        return outcome.system_reason;
    switch (outcome.failure) {
    case PdfOutcome::Failure::BadPageLayout:
        return w.t(QStringLiteral("error.pdf_layout"));
    case PdfOutcome::Failure::NotStarted:
        return w.t(QStringLiteral("error.pdf_start"));
    case PdfOutcome::Failure::NotDrawn:
    case PdfOutcome::Failure::None:
        break;
    }
    return w.t(QStringLiteral("error.pdf_draw"));
}

// Runs the export with a progress dialog whose total is the number of note rows. The callback
// given to the captures updates the dialog and returns false once the user has cancelled.
PdfOutcome write_window_pdf(MainWindow& w, const QString& path, const QPageLayout& layout) {
    const int notes = static_cast<int>(w._iter_note_widgets().size());
    // Declared before the captures because their callback refers to it: locals are destroyed in
    // reverse order, so the dialog outlives them.
    const std::unique_ptr<Progress> progress = w.dialogs().progress(
        &w, w.t(QStringLiteral("pdf.progress_title")), w.t(QStringLiteral("pdf.cancel")), notes);
    WidgetCaptures captures(w, [&w, &progress](int done, int total) {
        progress->set_progress(done, w.t(QStringLiteral("progress.pdf_rows"),
                                         {{QStringLiteral("done"), QString::number(done)},
                                          {QStringLiteral("total"), QString::number(total)}}));
        return !progress->cancelled();
    });
    return write_roadbook_pdf(path, layout, kPrintResolution, captures);
}

// A written file is reported both in the status bar and in a dialog, a cancelled one only in the
// status bar, a failed one only in a dialog.
void report_outcome(MainWindow& w, const QString& path, const PdfOutcome& outcome) {
    switch (outcome.kind) {
    case PdfOutcome::Kind::Written: {
        const QString text = w.t(QStringLiteral("status.pdf_saved"), {{QStringLiteral("path"), path}});
        w.statusBar()->showMessage(text, kSavedStatusMs);
        w.dialogs().tell(&w, QMessageBox::Information, w.t(QStringLiteral("title.info_short")), text);
        return;
    }
    case PdfOutcome::Kind::Cancelled:
        w.statusBar()->showMessage(w.t(QStringLiteral("status.pdf_cancelled")), kCancelledStatusMs);
        return;
    case PdfOutcome::Kind::Failed:
        w.dialogs().tell(
            &w, QMessageBox::Warning, w.t(QStringLiteral("msg.title.error")),
            w.t(QStringLiteral("error.pdf_write"),
                {{QStringLiteral("path"), path}, {QStringLiteral("err"), failure_reason(w, outcome)}}));
        return;
    }
}

} // namespace

// Runs the whole command: clear the selections, ask for the page setup, ask for the file, capture
// and write, then report. Leaving the page setup ends it, but the selections stay cleared.
void MainWindow::crea_pdf() {
    _deselect_all_for_print();
    const std::optional<QPageLayout> layout = dialogs().print_setup(this);
    if (!layout)
        return;
    // Only a notice: the command goes on with the placeholder title.
    if (title_asks_for_a_name(title_edit->text()))
        dialogs().tell(this, QMessageBox::Information, t(QStringLiteral("msg.title.info")),
                       t(QStringLiteral("info.save_before_print")));
    // From here on every way out, including a cancelled file dialog, restores the window through
    // the destructor.
    PrintBusy busy(*this);
    const QString chosen = dialogs().save_file(this, t(QStringLiteral("title.save_pdf")),
                                               proposed_pdf_path(*this), QStringLiteral("PDF (*.pdf)"));
    if (chosen.isEmpty())
        return;
    const QString path = with_pdf_suffix(chosen);
    // Done after the file dialog has closed and before the first capture, so the panels are
    // painted in their current state.
    bring_panel_up_to_date(*this);
    const PdfOutcome outcome = write_window_pdf(*this, path, *layout);
    // Ended by hand before the report: otherwise the result dialog would open under the wait
    // cursor, and the destructor would clear the status message that report_outcome has just
    // shown.
    busy.end();
    report_outcome(*this, path, outcome);
}

} // namespace marvane
