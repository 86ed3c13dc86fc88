/*
 * Runs the export command from the open edits to the written file. Pending changes are settled
 * first, then the check and the file dialog may each end the command. The document is built whole
 * in memory under a progress dialog, and the file is written only after that, so a cancelled
 * export leaves the disk untouched.
 */
#include "app/mainwindow.h"
#include "canvas/icon_image_cache.h"
#include "files/atomic_write.h"
#include "gpx/gpx_paths.h"
#include "notes/note_edits.h"
#include "openrally/openrally_document.h"

#include <QDir>
#include <QLineEdit>
#include <QProgressDialog>
#include <QStatusBar>

namespace marvane {

namespace {

// Shown only when the export takes longer than half a second; Cancel stops it and writes nothing.
class ExportProgressDialog {
public:
    explicit ExportProgressDialog(MainWindow& w)
        : _dialog(w.t(QStringLiteral("openrally.progress")), w.t(QStringLiteral("openrally.cancel")), 0, 0,
                  &w) {
        _dialog.setWindowModality(Qt::WindowModal);
        _dialog.setMinimumDuration(500);
        // Without these two settings the dialog would reset and hide itself when the value reaches
        // the maximum, while the track is still to be written.
        _dialog.setAutoClose(false);
        _dialog.setAutoReset(false);
    }
    bool advance(int done, int total) {
        _dialog.setMaximum(total);
        // For a modal dialog setValue also processes events, which is how a click on Cancel gets
        // noticed inside the export loop.
        _dialog.setValue(done);
        return !_dialog.wasCanceled();
    }

private:
    QProgressDialog _dialog;
};

} // namespace

void MainWindow::esporta_openrally() {
    termina_muovi_punto();
    if (!database_traccia || database_traccia->empty())
        return;
    // Text still being typed must be in the notes before the check and the export read them.
    commit_open_note_edits(*this);
    if (!_export_despite_check())
        return;
    const QString title = title_edit->text().trimmed();
    const QString proposed = proposed_openrally_path(last_roadbook_path, QDir::currentPath(), title);
    const QString dialog_title = t(QStringLiteral("openrally.title"));
    const QString chosen = dialogs().save_file(this, dialog_title, proposed, QStringLiteral("GPX (*.gpx)"));
    if (chosen.isEmpty())
        return;
    const QString path = with_gpx_extension(chosen);
    std::optional<QByteArray> document;
    {
        // The progress dialog lives in this block alone, so it is gone before a message about the
        // outcome appears.
        ExportProgressDialog progress(*this);
        document =
            openrally_document(*database_traccia, title, DrawingFormat::svg, *_note_icon_cache,
                               [&progress](int done, int total) { return progress.advance(done, total); });
    }
    // An empty result comes from Cancel alone, so it is reported as such and not as an error.
    if (!document) {
        statusBar()->showMessage(t(QStringLiteral("openrally.cancelled")), 3000);
        return;
    }
    const QString file = QDir::toNativeSeparators(path);
    if (const auto failure = write_file_atomically(
            path, std::string_view(document->constData(), static_cast<size_t>(document->size())))) {
        dialogs().tell(this, QMessageBox::Warning, dialog_title,
                       t(QStringLiteral("openrally.write_failed"),
                         {{QStringLiteral("file"), file}, {QStringLiteral("err"), *failure}}));
        return;
    }
    aggiorna_status(t(QStringLiteral("openrally.done"), {{QStringLiteral("file"), file}}));
}

} // namespace marvane
