/*
 * Saves, opens and shows roadbooks for the main window. Both save commands end in _write_roadbook,
 * which stores the drawings, then the JSON, and updates the remembered path, the flags and the
 * history after both have succeeded. Opening parses the file completely into a RoadbookRead first,
 * and an opened result goes to _show_roadbook_content, which replaces the track and refreshes the
 * widgets. last_roadbook_path and _roadbook_file_current belong together: the path alone just
 * gives the dialogs a starting place, while a direct save needs both.
 */
#include "app/mainwindow.h"
#include "canvas/icon_geometry.h"
#include "files/bounded_json.h"
#include "notes/note_edits.h"
#include "palette/icon_folders.h"
#include "roadbook/roadbook_document.h"
#include "roadbook/roadbook_file.h"
#include "roadbook/roadbook_images.h"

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
    // A path alone is not enough. While _roadbook_file_current is false, the last path may belong
    // to a different roadbook than the one shown, so the user is asked for a name instead.
    if (!_roadbook_file_current || last_roadbook_path.isEmpty())
        return salva_roadbook_con_nome();
    commit_open_note_edits(*this); // text typed in a note that still has the focus is saved too
    return _write_roadbook(last_roadbook_path);
}

bool MainWindow::salva_roadbook_con_nome() {
    // salva_roadbook can come here before reaching its own commit, so the open edits have to be
    // committed on this route as well.
    commit_open_note_edits(*this);
    const QString title = title_edit->text().trimmed();
    // A current file proposes itself; otherwise the title gives the name, in the folder of the
    // last roadbook or, without one, in the working directory.
    const QString proposed = _roadbook_file_current && !last_roadbook_path.isEmpty()
                                 ? last_roadbook_path
                                 : proposed_roadbook_path(last_roadbook_path, QDir::currentPath(), title);
    const QString chosen =
        dialogs().save_file(this, t(QStringLiteral("title.save_roadbook")), proposed, roadbook_filter());
    if (chosen.isEmpty())
        return false;
    return _write_roadbook(with_json_extension(chosen));
}

// Returns false after showing the reason when a drawing or the JSON cannot be written. The path
// and the saved state then stay as they were.
bool MainWindow::_write_roadbook(const QString& path) {
    const QString title = title_edit->text().trimmed();
    // Drawings kept from another editor's roadbook go beside the file before the file names them.
    if (database_traccia && has_drawing_images(*database_traccia))
        if (const auto failure = gather_drawing_images(*database_traccia, roadbook_images_folder(path))) {
            aggiorna_status(t(QStringLiteral("error.save"), {{QStringLiteral("err"), *failure}}));
            return false;
        }
    // Without a track, the document is still built, with empty "notes" and "track" lists.
    const TrackDb empty;
    const TrackDb& db = database_traccia ? *database_traccia : empty;
    const Json document = roadbook_document(db, _compute_waypoint_metrics(), {title, km_totali, logo_path});
    if (const auto failure = write_roadbook_file(path, document)) {
        aggiorna_status(t(QStringLiteral("error.save"), {{QStringLiteral("err"), *failure}}));
        return false;
    }
    // The file is on disk from here on. Doing any of these steps earlier would let a failed write
    // pass for a saved roadbook and discard the recovery too soon.
    last_roadbook_path = path;
    _roadbook_file_current = true;
    _mark_history_saved();
    _show_title(title);
    _discard_recovery();
    aggiorna_status(t(QStringLiteral("status.roadbook_saved")));
    return true;
}

void MainWindow::apri_roadbook() {
    // Comes before the flag is tested, so that text still being typed can count as a change.
    commit_open_note_edits(*this);
    if (file_modificato_flag && !warning_chiudiSovrascrivi())
        return;
    const QString path = dialogs().open_file(this, t(QStringLiteral("title.open_roadbook")),
                                             last_roadbook_path, roadbook_filter());
    if (path.isEmpty())
        return;
    // Everything is read before the window changes: a bad file leaves the current roadbook as it was.
    const QString program = program_dir();
    // Names of drawings are looked up beside the roadbook, other icon names through the program
    // folder. The images folder is worked out once, not for each icon.
    RoadbookRead read =
        read_roadbook_file(path, [&program, images = roadbook_images_folder(path)](const QString& name) {
            return is_drawing_image(name) ? drawing_image_path(images, name)
                                          : resolve_icon_path(name, program);
        });
    // Text nested too deeply gets its own message with the limit in it; other failures show the
    // reason that came with the read.
    if (read.outcome == RoadbookRead::Outcome::failed) {
        const QString err = read.too_deep ? t(QStringLiteral("error.too_deep"),
                                              {{QStringLiteral("n"), QString::number(kMaxJsonDepth)}})
                                          : read.error;
        aggiorna_status(t(QStringLiteral("error.open"), {{QStringLiteral("err"), err}}));
        return;
    }
    if (read.outcome == RoadbookRead::Outcome::no_track) {
        aggiorna_status(t(QStringLiteral("error.roadbook_without_track")));
        return;
    }
    last_roadbook_path = path;
    _roadbook_file_current = true;
    file_modificato_flag = false;
    _discard_recovery();
    // The counts are taken out first because the next call moves read.content away.
    const int shortened_texts = read.content.shortened_texts;
    const int refused_rally = read.content.refused_rally;
    const int repaired_texts = read.content.repaired_texts;
    _show_roadbook_content(std::move(read.content));
    // Built after the content is shown, since _show_roadbook_content sets the note_totali used
    // here.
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
    if (repaired_texts > 0)
        opened += QStringLiteral("  |  ") + t(QStringLiteral("status.texts_repaired"),
                                              {{QStringLiteral("n"), QString::number(repaired_texts)}});
    aggiorna_status(opened);
}

// Takes the content by value so that the track can be moved in rather than copied. The new track
// has to be in place before the totals, the map and the notes are refreshed from it.
void MainWindow::_show_roadbook_content(RoadbookContent content) {
    database_traccia = std::move(content.track);
    num_punti_traccia = static_cast<int>(database_traccia->size());
    roadbook_caricato = true;
    _note_widgets_by_num.clear();
    _note_idx_by_num.clear();

    title_edit->setText(content.title);
    _show_title(content.title);
    const QString& logo_file = content.logo_path;
    // The tests run left to right, so a blank path or a missing file does not reach
    // _set_logo_from_path. If any of the three fails, the default logo replaces the one of the
    // previous roadbook.
    const bool logo_loaded =
        !logo_file.trimmed().isEmpty() && QFileInfo(logo_file).isFile() && _set_logo_from_path(logo_file);
    if (!logo_loaded)
        _set_logo_from_path(default_logo_path);
    _reset_history();

    aggiorna_km_totali();
    note_totali = count_opened_notes(*database_traccia);
    lbl_note->setText(QString::number(note_totali));
    _refresh_header_line();
    update_menu_traccia();
    invia_traccia_a_mappa();
    _request_recenter();
    rebuild_notes_from_db();
    highlight_note_by_selected_point();
}

} // namespace marvane
