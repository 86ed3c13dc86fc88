// Filling the palette tabs from the icon folders, the tile selection and the tab keys.
#include "app/mainwindow.h"
#include "palette/icon_folders.h"
#include "palette/icon_labels.h"
#include "palette/icon_listing.h"
#include "palette/palette_tile.h"

#include <QDir>
#include <QImage>
#include <QKeySequence>
#include <QShortcut>
#include <QToolButton>

#include <cstdio>

namespace marvane {

// Fills a tab at most once: a prefix that is already loaded, or has no tab, returns at once.
void MainWindow::_load_tab_icons(const QString& prefix) {
    if (_tabs_loaded.count(prefix) || !_tab_map.count(prefix))
        return;
    std::printf("LOAD TAB: %s\n", qPrintable(prefix));
    std::fflush(stdout);
    // The labels are read with the first tab and shared by the later ones. A read that gave
    // nothing is tried again with the next tab.
    if (_icon_labels.empty())
        _icon_labels = read_icon_labels(QDir(_program_dir).filePath(QStringLiteral("Icons/labels.json")));
    for (const IconFile& f : tab_icon_files(prefix, list_icon_folders(icon_folders(_program_dir)))) {
        // A file that does not decode as an image gets no tile, and the rest still load.
        const QImage image(f.file);
        if (!image.isNull())
            add_palette_tile(*this, prefix, image, TileRecord{f.file, f.name, f.num, f.label});
    }
    // Marked even if no tile was made, so a later call does not list the folders again.
    _tabs_loaded.insert(prefix);
}

void MainWindow::_select_tab_icon(const QString& prefix, QToolButton* tile) {
    // A prefix seen for the first time gets a null entry here. The QPointer turns null when its
    // tile is destroyed, so no style is set on a deleted button.
    QPointer<QToolButton>& selected = _tab_selected[prefix];
    if (selected == tile)
        return;
    if (selected)
        selected->setStyleSheet(tile_style_normal());
    if (tile)
        tile->setStyleSheet(tile_style_selected());
    selected = tile;
}

void MainWindow::_init_tab_shortcuts(const QString& prefix, QWidget* page) {
    // Shortcuts of a hidden page do not fire: only the current tab answers its keys.
    const std::pair<QKeySequence, void (MainWindow::*)(const QString&)> keys[] = {
        {QKeySequence(QKeySequence::Paste), &MainWindow::_on_tab_paste},
        {QKeySequence(Qt::Key_F2), &MainWindow::_on_tab_rename},
        {QKeySequence(Qt::CTRL | Qt::Key_Delete), &MainWindow::_on_tab_delete}};
    for (const auto& [sequence, operation] : keys) {
        auto* shortcut = new QShortcut(sequence, page);
        // The lambda outlives the loop, so it keeps its own copies of the prefix and the
        // operation.
        connect(shortcut, &QShortcut::activated, this,
                [this, prefix, op = operation] { (this->*op)(prefix); });
    }
}

} // namespace marvane
