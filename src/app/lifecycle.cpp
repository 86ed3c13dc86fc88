/*
 * Keeps the window's commands and status line in step with the loaded track, guards unsaved work
 * when the program ends, and opens the guides and the product page. Both ways out, the Exit
 * command and a close request from the desktop, first end a point move and take in open note
 * edits, then ask about unsaved changes. A flag handed from close_program to closeEvent keeps that
 * question from being asked twice.
 */
#include "app/command_rules.h"
#include "app/desktop_open.h"
#include "app/mainwindow.h"
#include "app/status_keeper.h"
#include "build_settings.h"
#include "notes/note_edits.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QStatusBar>

#include <cstdio>

namespace marvane {

// Without a track the rules get a null pointer, so they also decide what stays enabled in an empty
// window.
void MainWindow::update_menu_traccia() {
    const TrackDb* db = database_traccia ? &*database_traccia : nullptr;
    const TrackCommandStates s = track_command_states(db, file_modificato_flag);
    act_inverti_gpx->setEnabled(s.inverti);
    act_riduci_punti_rdp->setEnabled(s.riduci);
    act_aggiungi_waypoint->setEnabled(s.aggiungi_waypoint);
    act_muovi_punto->setEnabled(s.muovi_punto);
    act_aggiungi_intermedio->setEnabled(s.aggiungi_intermedio);
    act_aggiungi_su_linea->setEnabled(s.aggiungi_su_linea);
    act_wp_to_tp->setEnabled(s.wp_to_tp);
    act_cancella_punto->setEnabled(s.cancella_punto);
    act_crea_pdf->setEnabled(s.crea_pdf);
    act_esporta_openrally->setEnabled(s.esporta_openrally);
    // This state is decided here and not by track_command_states: with two points the action is
    // disabled, with three it is enabled.
    act_proponi_note->setEnabled(point_count(database_traccia) >= 3);
    act_verifica_roadbook->setEnabled(s.verifica_roadbook);
    act_stampa_roadbook->setEnabled(s.stampa_roadbook);
}

void MainWindow::aggiorna_status(const QString& azione) {
    // The line names what is shown: the roadbook's own file once it has one, else the GPX loaded.
    const QString name = _roadbook_file_current && !last_roadbook_path.isEmpty()
                             ? QFileInfo(last_roadbook_path).fileName()
                             : nome_file_gpx;
    show_status_line(statusBar(), status_line(name, point_count(database_traccia), azione, current_lang));
}

// True means the caller may go on: the work was saved, or the user chose to drop it. Cancel gives
// false.
bool MainWindow::warning_chiudiSovrascrivi() {
    const auto answer =
        dialogs().ask(this, QMessageBox::Warning, t(QStringLiteral("title.unsaved")),
                      t(QStringLiteral("question.save_changes")),
                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Yes)
        return salva_roadbook(); // a save that was cancelled or failed keeps the caller from going on
    return answer == QMessageBox::No;
}

void MainWindow::close_program() {
    termina_muovi_punto();
    commit_open_note_edits(*this);
    if (file_modificato_flag && !warning_chiudiSovrascrivi())
        return;
    // Set before close(), which runs closeEvent at once. After a No the file still counts as
    // modified, so without the flag the question would come up again.
    _close_already_confirmed = true;
    if (!close())
        _close_already_confirmed = false;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    termina_muovi_punto();
    commit_open_note_edits(*this); // a note being typed counts as an unsaved change
    // Read and cleared in one step, so a confirmation counts for a single close event and a later
    // one asks again.
    const bool confirmed = std::exchange(_close_already_confirmed, false);
    if (file_modificato_flag && !confirmed && !warning_chiudiSovrascrivi()) {
        event->ignore();
        return;
    }
    event->accept();
}

void MainWindow::_open_pdf(const QString& filename) {
    const QString path = QDir(_program_dir).absoluteFilePath(filename);
    if (!QFileInfo::exists(path)) {
        dialogs().tell(
            this, QMessageBox::Warning, t(QStringLiteral("title.file_not_found")),
            t(QStringLiteral("error.not_in_program_folder"), {{QStringLiteral("file"), filename}}));
        return;
    }
    open_on_desktop(*this, QUrl::fromLocalFile(path), DesktopItem::guide);
}

void MainWindow::controlla_aggiornamenti() {
    const bool open_page = dialogs().choose(
        this, t(QStringLiteral("updates.title")),
        t(QStringLiteral("updates.text"), {{QStringLiteral("ver"), QString::fromLatin1(build::kAppVersion)}}),
        t(QStringLiteral("updates.open_page")), t(QStringLiteral("updates.close")));
    if (open_page)
        open_on_desktop(*this, QUrl(QString::fromUtf8(build::kProductPage)), DesktopItem::address);
}

// Writes one numbered line per record to standard output, counting from 0; the flush shows the
// text at once even when the output is buffered.
void MainWindow::mostra_database_traccia() {
    if (!database_traccia) {
        std::printf("database_traccia non definito.\n");
        std::fflush(stdout);
        return;
    }
    std::printf("Contenuto di database_traccia:\n");
    for (size_t i = 0; i < database_traccia->size(); ++i)
        std::printf("%zu: %s\n", i, dump_record((*database_traccia)[i]).toUtf8().constData());
    std::fflush(stdout);
}

} // namespace marvane
