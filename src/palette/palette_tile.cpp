/*
 * Builds the icon buttons of the palette tabs and gives them their styles and tooltips. Each new
 * tile is stored with its record in the window's _tab_btn_info, and a language change walks that
 * table to work out the tooltips again. Clicks are handed back to the window.
 */
#include "palette/palette_tile.h"

#include "palette/flow_layout.h"
#include "palette/icon_labels.h"
#include "palette/icon_names.h"

#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <QToolButton>

namespace marvane {

QString tile_style_normal() {
    return QStringLiteral("QToolButton { border: 0; padding: 0 2px; }");
}

// The 2 px border takes the place of the normal style's 2 px side padding, so selecting a tile
// leaves its icon the same width.
QString tile_style_selected() {
    return QStringLiteral("QToolButton { border: 2px solid #f2c94c; border-radius: 4px; padding: 0 0px; }");
}

QString shown_icon_label(const MainWindow& w, const MainWindow::TileRecord& record) {
    return icon_label_in(w._icon_labels, record.file, record.label, w.current_lang);
}

void retranslate_palette_tiles(MainWindow& w) {
    for (const auto& [prefix, tiles] : w._tab_btn_info)
        for (const auto& [tile, record] : tiles)
            if (tile)
                tile->setToolTip(tile_tooltip(prefix, record.num, shown_icon_label(w, record)));
}

QToolButton* add_palette_tile(MainWindow& w, const QString& prefix, const QImage& image,
                              const MainWindow::TileRecord& record) {
    // Without a tab for the prefix nothing is created and the caller gets null.
    const auto tab = w._tab_map.find(prefix);
    if (tab == w._tab_map.end())
        return nullptr;
    const QSize icon_size(tile_icon_width(image.size()), kTileIconHeight);
    auto* tile = new QToolButton(tab->second.page);
    tile->setObjectName(QStringLiteral("icon_") + QFileInfo(record.name).completeBaseName());
    tile->setAutoRaise(true);
    tile->setIconSize(icon_size);
    tile->setFixedSize(icon_size + QSize(4, 4));
    // Scaled once here, for the screen's pixel density, so the tab does not keep every image at
    // full size.
    const qreal dpr = tile->devicePixelRatioF();
    // At a pixel ratio of 1.5, an icon of 40 x 40 needs 60 x 60 device pixels.
    const QSize device_size = (QSizeF(icon_size) * dpr).toSize();
    QPixmap pixmap =
        QPixmap::fromImage(image.size() == device_size
                               ? image
                               : image.scaled(device_size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Makes those 60 pixels count as 40 logical ones again.
    pixmap.setDevicePixelRatio(dpr);
    tile->setIcon(QIcon(pixmap));
    tile->setToolTip(tile_tooltip(prefix, record.num, shown_icon_label(w, record)));
    tile->setStyleSheet(tile_style_normal());
    QObject::connect(tile, &QToolButton::clicked, &w, [&w, prefix, tile] {
        // Selected first, so the click handler already finds this tile as the tab's selection.
        w._select_tab_icon(prefix, tile);
        w._on_tab_icon_click(prefix, tile);
    });
    tab->second.flow->addWidget(tile);
    w._tab_btn_info[prefix][tile] = record;
    return tile;
}

} // namespace marvane
