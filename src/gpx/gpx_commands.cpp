#include "app/heap_release.h"
#include "app/mainwindow.h"
#include "gpx/gpx_export.h"
#include "gpx/gpx_import.h"
#include "gpx/gpx_paths.h"
#include "gpx/gpx_track.h"
#include "gpx/gpx_waypoints.h"
#include "notes/note_edits.h"

#include <QDir>
#include <QLineEdit>
#include <QTimer>

namespace marvane {

namespace {

QString gpx_filter(const MainWindow& w) {
    return w.t(QStringLiteral("filter.gpx"));
}

// The displays after a new track: distance, note count, commands, map, notes column, selection.
// With a status text, the status line is written after the recentring request.
void refresh_after_load(MainWindow& w, const QString& status = {}) {
    w.aggiorna_km_totali();
    w._recount_notes();
    w.update_menu_traccia();
    w.invia_traccia_a_mappa();
    w._request_recenter();
    if (!status.isEmpty())
        w.aggiorna_status(status);
    w.rebuild_notes_from_db();
    w.highlight_note_by_selected_point();
}

QString read_failure_text(const QString& lang, const QString& path, const GpxReadError& error) {
    const NamedValues values{{QStringLiteral("file"), QDir::toNativeSeparators(path)},
                             {QStringLiteral("err"), error.message},
                             {QStringLiteral("line"), QString::number(error.line)}};
    return translate(
        lang, error.line > 0 ? QStringLiteral("gpx.read_failed_line") : QStringLiteral("gpx.read_failed"),
        values);
}

} // namespace

void MainWindow::carica_gpx() {
    termina_muovi_punto();
    commit_open_note_edits(*this);
    if (file_modificato_flag && !warning_chiudiSovrascrivi())
        return;
    const QString path =
        dialogs().open_file(this, t(QStringLiteral("title.select_gpx")), QString(), gpx_filter(*this));
    if (path.isEmpty())
        return;
    // Read everything before touching the window: a bad file leaves the current roadbook as it was.
    std::vector<GpxWaypoint> waypoints;
    const GpxImport gpx = [&] {
        GpxImport read = read_gpx_file(path); // the file is read once, and its track once
        if (read.ok())
            waypoints = read_gpx_waypoints(read.waypoints_source);
        read.waypoints_source = {};
        return read;
    }();
    if (!gpx.ok()) {
        dialogs().tell(this, QMessageBox::Warning, t(QStringLiteral("action.load_gpx")),
                       read_failure_text(current_lang, path, *gpx.error));
        return;
    }
    if (gpx.points.empty()) {
        dialogs().tell(
            this, QMessageBox::Warning, t(QStringLiteral("action.load_gpx")),
            t(QStringLiteral("gpx.no_points"), {{QStringLiteral("file"), QDir::toNativeSeparators(path)}}));
        return;
    }
    // A route read in place of a track is said on the status line, also while the question below is open.
    const QString loaded_text = gpx.source == GpxPointSource::route ? t(QStringLiteral("status.route_loaded"))
                                                                    : t(QStringLiteral("status.gpx_loaded"));
    const QString first_text = gpx.source == GpxPointSource::route ? loaded_text : QString();
    database_traccia = track_from_gpx(gpx.points);
    roadbook_caricato = false;
    file_modificato_flag = false;
    _discard_recovery();
    num_punti_traccia = static_cast<int>(database_traccia->size());
    nome_file_gpx = gpx_name_from_path(path);
    title_edit->setText(nome_file_gpx);
    _roadbook_file_current = false; // a new roadbook: its first save asks for a file
    _show_title(nome_file_gpx);
    _reset_history();
    refresh_after_load(*this, first_text);

    const auto answer = dialogs().ask(
        this, QMessageBox::Question, t(QStringLiteral("title.reduce")),
        t(QStringLiteral("question.reduce"), {{QStringLiteral("n"), QString::number(gpx.points.size())}}),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer == QMessageBox::Yes)
        riduci_punti_rdp(soglia_rdp_default);
    else
        aggiorna_status(loaded_text); // nothing changed while asking: the displays show this track already
    _offer_gpx_waypoints(waypoints);
    QTimer::singleShot(kHeapReleaseDelayMs, this, [] { release_free_heap(); });
}

void MainWindow::salva_gpx() {
    termina_muovi_punto();
    if (!database_traccia || database_traccia->size() < 2) {
        dialogs().tell(this, QMessageBox::Warning, t(QStringLiteral("title.no_track")),
                       t(QStringLiteral("error.load_track_first")));
        return;
    }
    const QString proposed =
        proposed_gpx_path(last_roadbook_path, QDir::currentPath(), title_edit->text(), nome_file_gpx);
    const QString chosen =
        dialogs().save_file(this, t(QStringLiteral("title.save_gpx")), proposed, gpx_filter(*this));
    if (chosen.isEmpty())
        return;
    const QString path = with_gpx_extension(chosen);
    if (const auto failure = write_gpx_file(path, *database_traccia, gpx_track_name(nome_file_gpx))) {
        dialogs().tell(
            this, QMessageBox::Warning, t(QStringLiteral("title.save_gpx")),
            t(QStringLiteral("gpx.write_failed"),
              {{QStringLiteral("file"), QDir::toNativeSeparators(path)}, {QStringLiteral("err"), *failure}}));
        return;
    }
    aggiorna_status(t(QStringLiteral("status.gpx_saved")));
}

} // namespace marvane
