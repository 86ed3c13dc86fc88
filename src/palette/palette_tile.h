#pragma once

#include "app/mainwindow.h"

#include <QImage>
#include <QString>

class QToolButton;

namespace marvane {

QString tile_style_normal();
QString tile_style_selected();

// The label of a tile's icon in the window's language, and every tile's tooltip renamed in it.
QString shown_icon_label(const MainWindow& w, const MainWindow::TileRecord& record);
void retranslate_palette_tiles(MainWindow& w);

// Makes a tile showing image for record at the end of the tab of prefix and keeps its record: the
// tile's size follows the image, its tooltip the record's number and label; a click selects it and
// places its icon.
QToolButton* add_palette_tile(MainWindow& w, const QString& prefix, const QImage& image,
                              const MainWindow::TileRecord& record);

} // namespace marvane
