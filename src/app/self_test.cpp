/*
 * Runs the real window through open, save and read back, with scripted answers in place of the
 * dialogs. The caller's path goes in as the answer to the Open dialog and a file in a temporary
 * folder as the answer to the Save dialog, so the ordinary commands run unchanged. The note count
 * taken after opening is then compared with the count in the file read back. Results go to stdout,
 * dialog messages and failures to stderr, and the exit code tells the outcome.
 */
#include "app/self_test.h"

#include "app/mainwindow.h"
#include "roadbook/roadbook_file.h"

#include <QTemporaryDir>

#include <cstdio>

namespace marvane {
namespace {

// Answers the Open dialog with the roadbook and the Save dialog with the temporary file; every
// question gets No and every other dialog is cancelled.
class SelfTestDialogs final : public Dialogs {
public:
    SelfTestDialogs(QString open_path, QString save_path)
        : _open(std::move(open_path)), _save(std::move(save_path)) {}
    QMessageBox::StandardButton ask(QWidget*, QMessageBox::Icon, const QString&, const QString&,
                                    QMessageBox::StandardButtons, QMessageBox::StandardButton) override {
        // Given whatever buttons the caller offered, since the buttons and the default are not
        // looked at.
        return QMessageBox::No;
    }
    void tell(QWidget*, QMessageBox::Icon, const QString& title, const QString& text) override {
        // The byte arrays made by toLocal8Bit live until the end of the whole call, so the
        // pointers passed here stay valid.
        std::fprintf(stderr, "marvane: %s: %s\n", title.toLocal8Bit().constData(),
                     text.toLocal8Bit().constData());
    }
    bool choose(QWidget*, const QString&, const QString&, const QString&, const QString&) override {
        return false;
    }
    // -1 stands for no choice, as no list has that index.
    int choose_among(QWidget*, const QString&, const QString&, const QStringList&) override { return -1; }
    QString open_file(QWidget*, const QString&, const QString&, const QString&) override { return _open; }
    QString save_file(QWidget*, const QString&, const QString&, const QString&) override { return _save; }
    bool open_url(const QUrl&) override { return false; }
    std::optional<QString> ask_text(QWidget*, const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<QPageLayout> print_setup(QWidget*) override { return std::nullopt; }
    std::unique_ptr<Progress> progress(QWidget*, const QString&, const QString&, int) override {
        return nullptr;
    }
    std::optional<PrintOptions> print_layout(QWidget*, const QString&, const PrintOptions&,
                                             const PrintPreview&) override {
        return std::nullopt;
    }
    std::optional<ProposalReviewResult> review_proposals(QWidget*, const ProposalReviewRequest&) override {
        return std::nullopt;
    }
    int pick_menu_item(QWidget*, const QPoint&, const QStringList&, int) override { return -1; }
    std::optional<RallyFields> edit_rally_fields(QWidget*, const RallyDialogTexts&,
                                                 const RallyFields&) override {
        return std::nullopt;
    }

private:
    QString _open;
    QString _save;
};

} // namespace

int run_self_test(const QString& program_dir, const QString& path) {
    // Declared before the window, so it is destroyed after it: the folder still exists while the
    // window shuts down. The folder and the saved file are removed on every return.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return 1;
    const QString saved = scratch.filePath(QStringLiteral("self_test.json"));
    WindowOptions options;
    options.program_dir = program_dir;
    // The window takes ownership of the dialogs through the moved options, so both paths must be
    // known before it is built.
    options.dialogs = std::make_unique<SelfTestDialogs>(path, saved);
    MainWindow window(std::move(options));
    window.apri_roadbook();
    // Read before the save, so the figure describes the roadbook as it was opened.
    const int notes = window.note_totali;
    // Save as, to the scratch file: the check never writes over the roadbook it opened.
    if (!window.database_traccia || !window.salva_roadbook_con_nome()) {
        // Reached when no track was loaded, in which case the save is not tried, or when the save
        // itself failed.
        std::fprintf(stderr, "marvane: the self-test could not open and save %s\n",
                     path.toLocal8Bit().constData());
        return 1;
    }
    // The callback hands each name back unchanged.
    const RoadbookRead again = read_roadbook_file(saved, [](const QString& name) { return name; });
    // The outcome is tested first, so notes are counted only in a file that opened. With 12 notes
    // before the save, 12 must be counted here.
    const bool same =
        again.outcome == RoadbookRead::Outcome::opened && count_waypoints(again.content.track) == notes;
    std::printf("marvane self-test: %s: %d points, %d notes, saved and read back %s\n",
                path.toLocal8Bit().constData(), point_count(window.database_traccia), notes,
                same ? "the same" : "DIFFERENT");
    return same ? 0 : 1;
}

} // namespace marvane
