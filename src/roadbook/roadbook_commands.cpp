#include "app/mainwindow.h"
#include "files/bounded_json.h"
#include "notes/note_edits.h"
#include "palette/icon_folders.h"
#include "roadbook/roadbook_document.h"
#include "roadbook/roadbook_file.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>

namespace marvane {

namespace {

QString roadbook_filter() {
    return QStringLiteral("Roadbook JSON (*.json)");
}

} // namespace

bool MainWindow::salva_roadbook() {
    commit_open_note_edits(*this); // text typed in a note that still has the focus is saved too
    const QString title = title_edit->text().trimmed();
    const QString proposed = proposed_roadbook_path(last_roadbook_path, QDir::currentPath(), title);
    const QString chosen =
        dialogs().save_file(this, QStringLiteral("Salva Roadbook"), proposed, roadbook_filter());
    if (chosen.isEmpty())
        return false;
    const QString path = with_json_extension(chosen);
    const TrackDb empty;
    const TrackDb& db = database_traccia ? *database_traccia : empty;
    const Json document = roadbook_document(db, _compute_waypoint_metrics(), {title, km_totali, logo_path});
    if (const auto failure = write_roadbook_file(path, document)) {
        aggiorna_status(t(QStringLiteral("error.save"), {{QStringLiteral("err"), *failure}}));
        return false;
    }
    last_roadbook_path = path;
    _mark_history_saved();
    _discard_recovery();
    statusBar()->showMessage(t(QStringLiteral("status.roadbook_saved")), 2000);
    return true;
}

void MainWindow::apri_roadbook() {
    commit_open_note_edits(*this);
    if (file_modificato_flag && !warning_chiudiSovrascrivi())
        return;
    const QString path =
        dialogs().open_file(this, QStringLiteral("Apri Roadbook"), last_roadbook_path, roadbook_filter());
    if (path.isEmpty())
        return;
    // Everything is read before the window changes: a bad file leaves the current roadbook as it was.
    const QString program = program_dir();
    RoadbookRead read = read_roadbook_file(
        path, [&program](const QString& name) { return resolve_icon_path(name, program); });
    if (read.outcome == RoadbookRead::Outcome::failed) {
        const QString err = read.too_deep ? t(QStringLiteral("error.too_deep"),
                                              {{QStringLiteral("n"), QString::number(kMaxJsonDepth)}})
                                          : read.error;
        aggiorna_status(t(QStringLiteral("error.open"), {{QStringLiteral("err"), err}}));
        return;
    }
    if (read.outcome == RoadbookRead::Outcome::no_track) {
        aggiorna_status(QStringLiteral("Roadbook senza traccia."));
        return;
    }
    last_roadbook_path = path;
    file_modificato_flag = false;
    _discard_recovery();
    const int shortened_texts = read.content.shortened_texts;
    const int refused_rally = read.content.refused_rally;
    _show_roadbook_content(std::move(read.content));
    QString opened =
        t(QStringLiteral("status.opened"), {{QStringLiteral("name"), QFileInfo(path).fileName()}}) +
        QStringLiteral("  |  ") +
        t(QStringLiteral("status.notes"), {{QStringLiteral("n"), QString::number(note_totali)}});
    if (shortened_texts > 0)
        opened += QStringLiteral("  |  ") + t(QStringLiteral("status.texts_shortened"),
                                              {{QStringLiteral("n"), QString::number(shortened_texts)},
                                               {QStringLiteral("max"), QString::number(kMaxNoteTextLength)}});
    if (refused_rally > 0)
        opened += QStringLiteral("  |  ") + t(QStringLiteral("status.rally_refused"),
                                              {{QStringLiteral("n"), QString::number(refused_rally)}});
    statusBar()->showMessage(opened, refused_rally > 0 ? 8000 : 2000);
}

void MainWindow::_show_roadbook_content(RoadbookContent content) {
    database_traccia = std::move(content.track);
    num_punti_traccia = static_cast<int>(database_traccia->size());
    roadbook_caricato = true;
    _note_widgets_by_num.clear();
    _note_idx_by_num.clear();

    title_edit->setText(content.title);
    setWindowTitle(QStringLiteral("Marvane — ") + content.title);
    const QString& logo_file = content.logo_path;
    const bool logo_loaded =
        !logo_file.trimmed().isEmpty() && QFileInfo(logo_file).isFile() && _set_logo_from_path(logo_file);
    if (!logo_loaded)
        _set_logo_from_path(default_logo_path);
    _reset_history();

    aggiorna_km_totali();
    note_totali = count_opened_notes(*database_traccia);
    lbl_note->setText(QString::number(note_totali));
    update_menu_traccia();
    invia_traccia_a_mappa();
    _request_recenter();
    rebuild_notes_from_db();
    highlight_note_by_selected_point();
}

} // namespace marvane
