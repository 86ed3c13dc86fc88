// Renaming and deleting the selected icon of a palette tab.
#include "app/mainwindow.h"
#include "palette/flow_layout.h"
#include "palette/icon_file_names.h"
#include "palette/icon_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStatusBar>
#include <QToolButton>

namespace marvane {
namespace {

// The selected tile of the tab and its record; nothing without either.
std::optional<std::pair<QToolButton*, MainWindow::TileRecord*>> selected_tile(MainWindow& w,
                                                                              const QString& prefix) {
    const auto selected = w._tab_selected.find(prefix);
    const auto tab = w._tab_btn_info.find(prefix);
    if (selected == w._tab_selected.end() || !selected->second || tab == w._tab_btn_info.end())
        return std::nullopt;
    const auto record = tab->second.find(selected->second.data());
    if (record == tab->second.end())
        return std::nullopt;
    // The pointer leads into the map, so edits through it change the stored record; it is valid
    // only until that entry is erased.
    return std::make_pair(record->first, &record->second);
}

} // namespace

// The file is renamed before the record and tooltip change, so a cancelled dialog, an old name
// outside the palette pattern or a failed rename leaves the tile as it was.
void MainWindow::_on_tab_rename(const QString& prefix) {
    const auto selected = selected_tile(*this, prefix);
    if (!selected)
        return;
    auto [tile, record] = *selected;
    const std::optional<QString> text = dialogs().ask_text(
        this, t(QStringLiteral("title.rename_icon")), t(QStringLiteral("label.new_name")), record->label);
    if (!text)
        return;
    const QString label = clean_icon_label(*text);
    const QFileInfo old_file(record->file);
    const QDir folder = old_file.absoluteDir();
    const QString old_path = old_file.absoluteFilePath();
    const auto taken = [&](const QString& name) {
        const QString path = folder.filePath(name);
        // The icon's own file does not count as taken, or confirming an unchanged label would
        // produce a "_1" name. Case is ignored so that a change from "T07_curva.png" to
        // "t07_curva.png" is not blocked where the file system treats both as one file.
        return QFileInfo::exists(path) && path.compare(old_path, Qt::CaseInsensitive) != 0;
    };
    const std::optional<QString> new_name = renamed_icon_file_name(old_file.fileName(), label, taken);
    if (!new_name)
        return;
    const QString new_path = folder.filePath(*new_name);
    // QFile::rename refuses an existing target, so an unchanged path must skip it and go on to
    // refresh the record.
    if (new_path != old_path && !QFile::rename(old_path, new_path))
        return;
    record->file = new_path;
    record->name = *new_name;
    record->label = label;
    tile->setToolTip(tile_tooltip(prefix, record->num, label));
}

void MainWindow::_on_tab_delete(const QString& prefix) {
    const auto selected = selected_tile(*this, prefix);
    if (!selected)
        return;
    QToolButton* tile = selected->first;
    if (QFile::exists(selected->second->file))
        QFile::remove(selected->second->file);
    // Erasing destroys the record that selected points to; from here on only the tile pointer
    // copied above may be used.
    _tab_btn_info[prefix].erase(tile);
    _tab_selected[prefix] = nullptr;
    // Removing the tile from the layout deletes its layout item, not the button, and lets the
    // remaining tiles close the gap.
    if (const auto tab = _tab_map.find(prefix); tab != _tab_map.end() && tab->second.flow)
        tab->second.flow->removeWidget(tile);
    // Hidden at once because deleteLater destroys the button only when control is back in the
    // event loop, which also keeps it alive if one of its own signals led here.
    tile->hide();
    tile->deleteLater();
    statusBar()->showMessage(
        t(QStringLiteral("status.palette_icon_deleted"), {{QStringLiteral("tab"), prefix}}), 2000);
}

} // namespace marvane
