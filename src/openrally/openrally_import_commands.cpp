#include "app/mainwindow.h"
#include "canvas/icon_geometry.h"
#include "notes/note_edits.h"
#include "openrally/openrally_import.h"
#include "openrally/openrally_import_report.h"
#include "palette/icon_folders.h"
#include "roadbook/roadbook_images.h"
#include "roadbook/roadbook_reader.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace marvane {

namespace {

std::vector<std::pair<QString, QByteArray>> image_files(const std::vector<KeptImage>& images) {
    std::vector<std::pair<QString, QByteArray>> files;
    for (const KeptImage& image : images)
        files.emplace_back(image.name, image.png);
    return files;
}

// Palette icons by name; the drawings a Marvane file names are looked for where this window keeps
// drawings: the last import's folder and the images folder of the last roadbook.
IconLookup import_icon_lookup(const MainWindow& w) {
    QStringList drawing_folders;
    if (w._imported_images)
        drawing_folders << w._imported_images->path();
    if (!w.last_roadbook_path.isEmpty())
        drawing_folders << roadbook_images_folder(w.last_roadbook_path);
    return [program = w.program_dir(), drawing_folders](const QString& name) -> std::optional<QString> {
        if (!is_drawing_image(name))
            return resolve_icon_path(name, program);
        for (const QString& folder : drawing_folders)
            if (auto path = drawing_image_path(folder, name))
                return path;
        return std::nullopt;
    };
}

} // namespace

void MainWindow::importa_openrally() {
    termina_muovi_punto();
    commit_open_note_edits(*this);
    if (file_modificato_flag && !warning_chiudiSovrascrivi())
        return;
    const QString title = t(QStringLiteral("ori.title"));
    const QString path = dialogs().open_file(this, title, QString(), QStringLiteral("OpenRally GPX (*.gpx)"));
    if (path.isEmpty())
        return;
    const QString file = QDir::toNativeSeparators(path);
    // Everything is read and written aside before the window changes: a bad file leaves it as it was.
    auto images = std::make_shared<QTemporaryDir>();
    OpenRallyImport read = import_openrally_file(path, {import_icon_lookup(*this), images->path()});
    if (!read.ok())
        return dialogs().tell(this, QMessageBox::Warning, title,
                              openrally_import_failure(file, *read.error, current_lang));
    auto written = write_images(images->path(), image_files(read.images));
    if (!written) // drawings found in the folders of the roadbook before go with the new one
        written = gather_drawing_images(read.track, images->path());
    if (written)
        return dialogs().tell(this, QMessageBox::Warning, title,
                              t(QStringLiteral("ori.images_failed"), {{QStringLiteral("err"), *written}}));
    _imported_images = std::move(images);
    last_roadbook_path.clear(); // a new roadbook: the first save asks where it goes
    _roadbook_file_current = false;
    _discard_recovery();
    _show_roadbook_content(RoadbookContent{read.track, read.title, {}, read.report.shortened_texts});
    // Unsaved work that no undo turns into saved work.
    _history.forget_saved_state();
    file_modificato_flag = true;
    _show_modified();
    _autosave_soon();
    update_menu_traccia();
    dialogs().tell(this, QMessageBox::Information, title, openrally_import_report(read.report, current_lang));
    aggiorna_status(t(QStringLiteral("ori.status"), {{QStringLiteral("name"), QFileInfo(path).fileName()},
                                                     {QStringLiteral("n"), QString::number(note_totali)}}));
}

} // namespace marvane
