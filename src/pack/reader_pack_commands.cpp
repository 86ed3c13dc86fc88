#include "app/mainwindow.h"
#include "notes/note_edits.h"
#include "pack/reader_pack.h"
#include "pack/reader_pack_build.h"
#include "pack/reader_pack_report.h"
#include "roadbook/roadbook_images.h"

#include <QDir>
#include <QFileInfo>
#include <QStatusBar>
#include <QThread>

namespace marvane {

namespace {

QString pack_title() {
    return QStringLiteral("Esporta digitale");
}

} // namespace

void MainWindow::esporta_digitale() {
    commit_open_note_edits(*this); // a note being typed counts as an unsaved change
    if (file_modificato_flag) {
        const auto answer =
            dialogs().ask(this, QMessageBox::Question, pack_title(),
                          QStringLiteral("Il roadbook è stato modificato.\nVuoi salvare prima di esportare?"),
                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
        if (answer == QMessageBox::Cancel)
            return;
        // The user asked for the saved state: a save that was cancelled or failed ends the export,
        // rather than packing an older file.
        if (answer == QMessageBox::Yes && !salva_roadbook() && QFileInfo(last_roadbook_path).isFile())
            return;
    }
    const QString source_path = last_roadbook_path;
    if (source_path.isEmpty() || !QFileInfo(source_path).isFile()) {
        dialogs().tell(this, QMessageBox::Warning, pack_title(),
                       QStringLiteral("Prima salva il roadbook (CTRL+S)."));
        return;
    }
    _export_reader_pack(source_path);
}

void MainWindow::_export_reader_pack(const QString& source_path) {
    const auto fail = [this](const QString& why) {
        dialogs().tell(this, QMessageBox::Warning, pack_title(),
                       QStringLiteral("Errore esportazione:\n") + why);
    };
    PackSource source = read_pack_source(source_path);
    if (source.failure)
        return fail(*source.failure);
    const QString title = reader_pack_title(source.document, source_path);
    const QString chosen =
        dialogs().save_file(this, QStringLiteral("Esporta digitale (ZIP per Pellivo)"),
                            proposed_pack_zip(source_path, title), QStringLiteral("ZIP (*.zip)"));
    if (chosen.isEmpty())
        return;
    const QString zip = with_zip_extension(chosen);
    const QString folder = pack_folder_for(zip);
    if (QFileInfo(folder).isDir()) {
        const auto answer =
            dialogs().ask(this, QMessageBox::Question, pack_title(),
                          QStringLiteral("La cartella '%1' esiste già.\nVuoi rigenerarla?").arg(folder),
                          QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
        QDir(folder).removeRecursively(); // what cannot be removed is left; filling reports real trouble
    }
    const PackContents contents =
        fill_pack_folder(std::move(source.document), folder,
                         pack_icon_folders(program_dir()) << roadbook_images_folder(source_path));
    if (contents.failure)
        return fail(*contents.failure);
    QThread::msleep(200); // rb.json settles on the disk before it is read into the archive
    const PackArchive archive = archive_pack_folder(folder, zip);
    if (archive.failure)
        return fail(*archive.failure);
    dialogs().tell(this, QMessageBox::Information, pack_title(),
                   reader_pack_report(folder, archive.zip, contents));
    statusBar()->showMessage(QStringLiteral("Esportazione digitale completata."), 2000);
}

} // namespace marvane
