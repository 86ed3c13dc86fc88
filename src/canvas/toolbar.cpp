// The strip of image buttons under the notes column, built from the optional toolbar config.
#include "app/mainwindow.h"
#include "canvas/toolbar_config.h"
#include "files/regular_file.h"

#include <QDir>
#include <QHBoxLayout>
#include <QIcon>
#include <QPixmap>
#include <QToolButton>

#include <algorithm>

namespace marvane {

namespace {
// A toolbar config is a few hundred bytes; anything far larger is not one.
constexpr qint64 kMaxConfigBytes = 1 << 20;

QSize toolbar_icon_size() {
    return {std::max(static_cast<int>(MainWindow::H_BAR * 2.2), 60), std::max(MainWindow::H_BAR - 6, 24)};
}
} // namespace

Json MainWindow::_load_buttons_config() const {
    const RegularFileRead read = read_regular_file(
        QDir(_program_dir).filePath(QStringLiteral("toolbar_buttons.json")), kMaxConfigBytes);
    return read.ok() ? parse_toolbar_config(read.bytes) : Json::object();
}

QString MainWindow::_resolve_path(const QString& relative) const {
    if (QDir::isAbsolutePath(relative))
        return relative;
    return QDir(_program_dir).filePath(relative);
}

void MainWindow::_make_toolbar_from_config(QHBoxLayout* layout) {
    for (const ToolbarButtonSpec& entry : toolbar_buttons(_load_buttons_config())) {
        auto* button = new QToolButton;
        button->setObjectName(entry.key);
        button->setAutoRaise(true);
        button->setToolTip(entry.tooltip);
        button->setFixedHeight(H_BAR);
        button->setIconSize(toolbar_icon_size());
        // Images as regular files only: a pipe named in the config never holds up the start.
        const QIcon up(QPixmap::fromImage(read_regular_image(_resolve_path(entry.off_image))));
        const QIcon down(QPixmap::fromImage(read_regular_image(_resolve_path(entry.on_image))));
        button->setIcon(up);
        button->setStyleSheet(QStringLiteral("QToolButton { border:0; padding:0 4px; }"));
        connect(button, &QToolButton::pressed, button, [button, down] { button->setIcon(down); });
        // On release, not on click: the command also runs when the pointer left the held button.
        connect(button, &QToolButton::released, this, [this, button, up, key = entry.key] {
            button->setIcon(up);
            _on_toolbar_click(key);
        });
        layout->addWidget(button);
        bar_buttons[entry.key] = button;
    }
}

} // namespace marvane
