// The roadbook print for holders: the layout dialog, the file, the PDF painted row by row.
#include "app/command_rules.h"
#include "app/mainwindow.h"
#include "app/program_settings.h"
#include "notes/note_edits.h"
#include "pdf/pdf_file_name.h"
#include "print/print_document.h"
#include "print/print_painter.h"
#include "print/roadbook_print.h"

#include <QDir>
#include <QLineEdit>
#include <QSettings>
#include <QStatusBar>

namespace marvane {

namespace {

constexpr int kPrintedStatusMs = 5000;
constexpr int kPrintCancelledStatusMs = 3000;

// Runs the whole print before returning, so the callback may hold references to progress and w.
// Without a progress object the print still runs, with no way to cancel it; otherwise the callback
// answers false after a cancel, which stops the print.
PrintOutcome print_with_progress(MainWindow& w, const QString& path, const PrintDocument& doc,
                                 const PrintOptions& options) {
    const int rows = static_cast<int>(doc.rows.size());
    const std::unique_ptr<Progress> progress = w.dialogs().progress(
        &w, w.t(QStringLiteral("print.progress_title")), w.t(QStringLiteral("print.cancel")), rows);
    return write_roadbook_print(path, doc, options, *w._note_icon_cache, [&](int done, int total) {
        if (!progress)
            return true;
        progress->set_progress(done, w.t(QStringLiteral("progress.pdf_rows"),
                                         {{QStringLiteral("done"), QString::number(done)},
                                          {QStringLiteral("total"), QString::number(total)}}));
        return !progress->cancelled();
    });
}

// A failure opens a message with the reason from the outcome, while the other two results pass in
// the status bar.
void report(MainWindow& w, const QString& path, const PrintOutcome& outcome) {
    const QString file = QDir::toNativeSeparators(path);
    switch (outcome.kind) {
    case PrintOutcome::Kind::written:
        w.statusBar()->showMessage(w.t(QStringLiteral("print.saved"), {{QStringLiteral("file"), file}}),
                                   kPrintedStatusMs);
        return;
    case PrintOutcome::Kind::cancelled:
        w.statusBar()->showMessage(w.t(QStringLiteral("print.cancelled")), kPrintCancelledStatusMs);
        return;
    case PrintOutcome::Kind::failed:
        w.dialogs().tell(&w, QMessageBox::Warning, w.t(QStringLiteral("print.dialog_title")),
                         w.t(QStringLiteral("print.write_failed"),
                             {{QStringLiteral("file"), file}, {QStringLiteral("err"), outcome.reason}}));
        return;
    }
}

} // namespace

void MainWindow::stampa_roadbook() {
    // Both calls come before the track is tested and turned into the document, so what they change
    // is seen by the check and goes into the print.
    termina_muovi_punto();
    commit_open_note_edits(*this);
    if (!database_traccia || !track_command_states(&*database_traccia, file_modificato_flag).stampa_roadbook)
        return;
    const QString title = title_edit->text().trimmed();
    // The user's options are not known yet, so defaults serve here; mark_near_notes later applies
    // the chosen ones to the rows.
    PrintDocument doc = print_document(*database_traccia, title, logo_pix.toImage(), PrintOptions());
    doc.lang = current_lang;
    const PrintPreview preview = [this, &doc](const PrintOptions& options, QSize size) {
        // Works on a copy, since the dialog may ask for several previews with different options
        // and doc must stay free of their marks.
        PrintDocument shown = doc;
        mark_near_notes(shown.rows, options);
        return print_preview(shown, options, *_note_icon_cache, size);
    };
    QSettings settings = program_settings();
    const std::optional<PrintOptions> options =
        dialogs().print_layout(this, current_lang, read_print_options(settings), preview);
    if (!options)
        return;
    // Saved before the file is chosen, so giving up on the file name still keeps the layout for
    // the next print. Cancelling the layout dialog saves nothing.
    write_print_options(settings, *options);
    const QString proposed = QDir(default_pdf_folder(last_roadbook_path, QDir::currentPath()))
                                 .filePath(default_pdf_name(title, nome_file_gpx));
    const QString chosen = dialogs().save_file(this, t(QStringLiteral("print.save_title")), proposed,
                                               QStringLiteral("PDF (*.pdf)"));
    if (chosen.isEmpty())
        return;
    const QString path = with_pdf_suffix(chosen);
    // The preview marked only its copies, so the document itself takes the final marks here,
    // before a row is painted.
    mark_near_notes(doc.rows, *options);
    report(*this, path, print_with_progress(*this, path, doc, *options));
}

} // namespace marvane
