#include "app/mainwindow.h"
#include "notes/note_edits.h"
#include "pack/reader_pack.h"
#include "pack/reader_pack_build.h"
#include "pack/reader_pack_report.h"
#include "roadbook/roadbook_images.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStatusBar>
#include <QTimer>

#include <thread>

namespace marvane {

namespace {

QString pack_title(const MainWindow& w) {
    return w.t(QStringLiteral("menu.export_digital"));
}

struct PackMade {
    PackContents contents;
    PackArchive archive;
};

// Fills the pack folder and archives it on a thread of its own, while the window keeps painting
// (input waits: nothing may change the roadbook meanwhile). The progress box shows itself once the
// work has taken half a second; it has no Cancel, as a pack half made is of no use.
PackMade make_pack_off_the_window(MainWindow& w, Json document, const QString& source_path,
                                  const QString& folder, const QString& zip) {
    const std::unique_ptr<Progress> progress = w.dialogs().progress(&w, pack_title(w), QString(), 0);
    const QString label = w.t(QStringLiteral("pack.progress"));
    progress->set_progress(0, label);
    PackMade made;
    QEventLoop loop;
    // The icons folders, and the images folder of the roadbook (drawings kept from an import).
    const QStringList icon_folders = pack_icon_folders(w.program_dir())
                                     << roadbook_images_folder(source_path);
    std::thread worker([&made, &loop, &icon_folders, &folder, &zip, doc = std::move(document)]() mutable {
        made.contents = fill_pack_folder(std::move(doc), folder, icon_folders);
        if (!made.contents.failure)
            made.archive = archive_pack_folder(folder, zip);
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop,
                     [&progress, &label] { progress->set_progress(0, label); });
    tick.start(100);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    QGuiApplication::restoreOverrideCursor();
    worker.join();
    return made;
}

} // namespace

void MainWindow::esporta_digitale() {
    commit_open_note_edits(*this); // a note being typed counts as an unsaved change
    if (file_modificato_flag) {
        const auto answer = dialogs().ask(
            this, QMessageBox::Question, pack_title(*this), t(QStringLiteral("question.save_before_export")),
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
        dialogs().tell(this, QMessageBox::Warning, pack_title(*this), t(QStringLiteral("error.save_first")));
        return;
    }
    _export_reader_pack(source_path);
}

void MainWindow::_export_reader_pack(const QString& source_path) {
    const auto fail = [this](const QString& why) {
        dialogs().tell(this, QMessageBox::Warning, pack_title(*this),
                       t(QStringLiteral("error.export"), {{QStringLiteral("err"), why}}));
    };
    PackSource source = read_pack_source(source_path);
    if (source.failure)
        return fail(*source.failure);
    const QString title = reader_pack_title(source.document, source_path);
    const QString chosen =
        dialogs().save_file(this, t(QStringLiteral("title.export_pack")),
                            proposed_pack_zip(source_path, title), QStringLiteral("ZIP (*.zip)"));
    if (chosen.isEmpty())
        return;
    const QString zip = with_zip_extension(chosen);
    const QString folder = pack_folder_for(zip);
    if (QFileInfo(folder).isDir()) {
        const auto answer = dialogs().ask(
            this, QMessageBox::Question, pack_title(*this),
            t(QStringLiteral("question.pack_folder_exists"), {{QStringLiteral("folder"), folder}}),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
        QDir(folder).removeRecursively(); // what cannot be removed is left; filling reports real trouble
    }
    // rb.json is whole once written (the file is renamed into place after the last byte): the
    // archive reads it at once.
    const PackMade made =
        make_pack_off_the_window(*this, std::move(source.document), source_path, folder, zip);
    if (made.contents.failure)
        return fail(*made.contents.failure);
    if (made.archive.failure)
        return fail(*made.archive.failure);
    dialogs().tell(this, QMessageBox::Information, pack_title(*this),
                   reader_pack_report(folder, made.archive.zip, made.contents, current_lang));
    statusBar()->showMessage(t(QStringLiteral("status.pack_done")), 2000);
}

} // namespace marvane
