/*
 * Keeps a recovery copy of unsaved work and offers copies left behind by other instances. A change
 * starts a one-shot timer through _autosave_soon; when it fires, _autosave_now hands a snapshot to
 * the RecoveryWriter, whose result comes back to _autosave_written. offer_recovery walks the stale
 * copies and lets the user take, delete or keep them, and _recover_from puts a taken one into the
 * window as unsaved work. _init_autosave has to run first, since it creates the timer and the
 * writer that the others share.
 */
#include "app/mainwindow.h"
#include "palette/icon_folders.h"
#include "recovery/recovery_document.h"
#include "recovery/recovery_files.h"
#include "recovery/recovery_schedule.h"
#include "recovery/recovery_snapshot.h"
#include "recovery/recovery_writer.h"
#include "roadbook/roadbook_document.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QStatusBar>
#include <QTimer>

namespace marvane {

void MainWindow::_init_autosave() {
    _autosave_interval_s = autosave_interval_seconds();
    _autosave_timer = new QTimer(this);
    // Fires once for each start, so without further changes no more copies are made.
    _autosave_timer->setSingleShot(true);
    connect(_autosave_timer, &QTimer::timeout, this, &MainWindow::_autosave_now);
    _recovery = std::make_unique<RecoveryWriter>(std::make_unique<RecoverySlot>(recovery_folder()));
    connect(_recovery.get(), &RecoveryWriter::written, this, &MainWindow::_autosave_written);
}

// A timer already running is left alone. Restarting it on each change would let steady editing put
// the copy off for ever. An interval of zero or less turns autosaving off.
void MainWindow::_autosave_soon() {
    if (_autosave_interval_s <= 0 || !_autosave_timer || _autosave_timer->isActive())
        return;
    const auto since =
        _last_autosave ? std::optional<long long>(_last_autosave->msecsTo(QDateTime::currentDateTimeUtc()))
                       : std::nullopt;
    _autosave_timer->start(autosave_delay_ms(since, _autosave_interval_s));
}

void MainWindow::_autosave_now() {
    if (!_recovery || !file_modificato_flag || !database_traccia || database_traccia->empty())
        return;
    // Only a copy of the records is taken here; the writer's thread makes the text from it.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Keeps the title exactly as typed, so that recovery gives the field back unchanged, while the
    // document's own meta takes it trimmed.
    const RecoveryInfo info{title_edit->text(), last_roadbook_path, nome_file_gpx, roadbook_caricato, now};
    const RoadbookMeta meta{title_edit->text().trimmed(), km_totali, logo_path};
    // The lambda owns all it uses and does not touch the window, so editing can go on while the
    // text is made.
    _recovery->write([db = detached_copy(*database_traccia), meta, info] {
        return recovery_text(roadbook_document(db, compute_waypoint_metrics(db), meta), info);
    });
    // The time of the snapshot, set whether or not the write succeeds; _autosave_soon measures its
    // delay from it.
    _last_autosave = now;
}

void MainWindow::_autosave_written(const QString& failure) {
    if (failure.isEmpty()) {
        _autosave_failure_shown = false;
        return;
    }
    // Only the first of a row of failures is shown: three in a row give one message, and a success
    // arms it again.
    if (!std::exchange(_autosave_failure_shown, true))
        statusBar()->showMessage(
            t(QStringLiteral("recovery.autosave_failed"), {{QStringLiteral("err"), failure}}), 5000);
    if (file_modificato_flag && !_autosave_timer->isActive())
        _autosave_timer->start(_autosave_interval_s * 1000); // the next attempt tries again
}

void MainWindow::_discard_recovery() {
    // The timer stops first, or a pending autosave could write a new copy after the discard.
    if (_autosave_timer)
        _autosave_timer->stop();
    if (_recovery)
        _recovery->discard();
}

namespace {
// A failure to read the file has a translated text where a key exists; otherwise the reason is
// shown as it was reported.
QString failure_text(const MainWindow& w, const RecoveryRead& copy) {
    const QString key = regular_file_failure_key(copy.file_failure);
    return key.isEmpty() ? copy.failure.value_or(QString()) : w.t(key);
}
} // namespace

void MainWindow::offer_recovery() {
    if (!_recovery)
        return;
    const QString program = program_dir();
    const IconLookup lookup = [&program](const QString& name) { return resolve_icon_path(name, program); };
    // The path of this instance's own copy is passed so that it is not offered.
    for (const QString& file : stale_recovery_files(recovery_folder(), _recovery->file_path())) {
        const QString shown = QDir::toNativeSeparators(file);
        RecoveryRead copy = read_recovery_file(file, lookup);
        if (copy.failure) {
            dialogs().tell(
                this, QMessageBox::Warning, t(QStringLiteral("recovery.title")),
                t(QStringLiteral("recovery.unreadable"),
                  {{QStringLiteral("file"), shown}, {QStringLiteral("err"), failure_text(*this, copy)}}));
            // An unreadable copy is reported and left in place, and the next one is tried.
            continue;
        }
        const QString title = copy.info.title.trimmed();
        const QString when = QLocale().toString(copy.info.saved_at.toLocalTime(), QLocale::ShortFormat);
        const int choice = dialogs().choose_among(
            this, t(QStringLiteral("recovery.title")),
            t(QStringLiteral("recovery.question"),
              {{QStringLiteral("title"), title.isEmpty() ? t(QStringLiteral("recovery.untitled")) : title},
               {QStringLiteral("time"), when}}),
            {t(QStringLiteral("recovery.recover")), t(QStringLiteral("recovery.discard")),
             t(QStringLiteral("recovery.later"))});
        // If the user backs out or the copy cannot be adopted, the file is kept and the loop goes
        // on to the next.
        if (choice == 0 && _recover_from(file, copy))
            return; // the window holds one roadbook: other copies wait for the next start
        // Any other answer, "later" among them, leaves the file for another start.
        if (choice == 1)
            QFile::remove(file);
    }
}

// Every way to fail comes before the window is changed, so after false it still shows its former
// work.
bool MainWindow::_recover_from(const QString& file, RecoveryRead& copy) {
    if (file_modificato_flag && !warning_chiudiSovrascrivi())
        return false;
    // The copy becomes this instance's own: a crash now still leaves it for the next start.
    if (const auto failure = _recovery->adopt(file)) {
        dialogs().tell(
            this, QMessageBox::Warning, t(QStringLiteral("recovery.title")),
            t(QStringLiteral("recovery.not_taken"),
              {{QStringLiteral("file"), QDir::toNativeSeparators(file)}, {QStringLiteral("err"), *failure}}));
        return false;
    }
    // Still valid after the move below, which takes only copy.content.
    const RecoveryInfo& info = copy.info;
    last_roadbook_path = info.roadbook_path;
    _show_roadbook_content(std::move(copy.content));
    // Set after the content is shown, so that the values from the copy are the ones that stand.
    roadbook_caricato = info.roadbook_loaded;
    nome_file_gpx = info.gpx_name;
    title_edit->setText(info.title);
    // Opened as unsaved work, which no undo can turn into saved work: the next save writes it where
    // it belongs.
    _reset_history();
    _history.forget_saved_state();
    // Without this flag _autosave_now would return early and the recovered work would get no
    // further copies.
    file_modificato_flag = true;
    _roadbook_file_current = false; // the first save asks where, proposing the file it came from
    _show_title(info.title);
    aggiorna_status(t(QStringLiteral("recovery.recovered")));
    return true;
}

} // namespace marvane
