// Pasting an image from the clipboard as a new icon of the current palette tab.
#include "app/mainwindow.h"
#include "files/regular_file.h"
#include "palette/icon_file_names.h"
#include "palette/icon_folders.h"
#include "palette/icon_names.h"
#include "palette/palette_tile.h"
#include "palette/png_write.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QPixmap>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>

namespace marvane {
namespace {

// An image put on the clipboard, else the first local image file among the clipboard's addresses
// (a regular file no larger than an icon may be: an address naming a pipe never stalls the window).
QImage clipboard_image() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data)
        return {};
    QImage image;
    if (data->hasImage()) {
        image = qvariant_cast<QImage>(data->imageData());
        if (image.isNull())
            image = clipboard->pixmap().toImage();
    }
    if (image.isNull() && data->hasUrls())
        for (const QUrl& url : data->urls())
            if (url.isLocalFile() && !(image = read_regular_image(url.toLocalFile())).isNull())
                break;
    return image;
}

} // namespace

void MainWindow::_on_tab_paste(const QString& shortcut_prefix) {
    const auto current = _idx_to_tab_prefix.find(tabs ? tabs->currentIndex() : -1);
    const QString prefix = current != _idx_to_tab_prefix.end() ? current->second : shortcut_prefix;
    const QString title = t(QStringLiteral("title.paste_icon"));
    ensure_user_icons();
    const QImage image = clipboard_image();
    if (image.isNull()) {
        dialogs().tell(this, QMessageBox::Information, title, t(QStringLiteral("error.clipboard_no_image")));
        return;
    }
    if (QPixmap::fromImage(image).isNull()) {
        dialogs().tell(this, QMessageBox::Information, title, t(QStringLiteral("error.image_not_valid")));
        return;
    }
    const QImage scaled = image.scaled(tile_icon_width(image.size()), kTileIconHeight, Qt::IgnoreAspectRatio,
                                       Qt::SmoothTransformation);
    const QDir folder(USER_ICONS());
    const int num = next_paste_number(prefix, folder.entryList(QDir::Files | QDir::Hidden));
    const QString name = paste_file_name(
        prefix, num, [&folder](const QString& n) { return QFileInfo::exists(folder.filePath(n)); });
    const QString path = folder.filePath(name);
    // A tile without its file would place icons that are gone at the next start.
    if (const std::optional<QString> error = write_png(path, scaled)) {
        dialogs().tell(this, QMessageBox::Information, title,
                       t(QStringLiteral("palette.paste_failed"),
                         {{QStringLiteral("file"), path}, {QStringLiteral("err"), *error}}));
        return;
    }
    const QString label = QStringLiteral("icona");
    QToolButton* tile = add_palette_tile(*this, prefix, scaled, TileRecord{path, name, num, label});
    if (!tile)
        return;
    tile->setObjectName(QStringLiteral("icon_") + prefix + tile_number_text(num) + QStringLiteral("_icona"));
    _select_tab_icon(prefix, tile);
}

} // namespace marvane
