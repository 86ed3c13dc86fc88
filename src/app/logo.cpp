/*
 * Shows the roadbook's logo and lets the user change it by pressing it. The original picture stays
 * in logo_pix and the label gets a scaled copy, so a later fit starts from full quality.
 */
#include "app/mainwindow.h"
#include "files/regular_file.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>

namespace marvane {

namespace {
// A press of any button on the logo opens the logo chooser.
class LogoPressFilter final : public QObject {
public:
    LogoPressFilter(QObject* parent, std::function<void()> on_press)
        : QObject(parent), _on_press(std::move(on_press)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        _on_press();
        // Ends the event here: neither the label nor filters installed on it earlier see the
        // press.
        return true;
    }

private:
    std::function<void()> _on_press;
};
} // namespace

void MainWindow::_fit_logo() {
    if (!logo)
        return;
    // At least 1, because scaling to a height of 0 gives a null picture.
    if (!logo_pix.isNull() && !logo_pix.size().isEmpty())
        logo->setPixmap(logo_pix.scaledToHeight(std::max(1, logo->height()), Qt::SmoothTransformation));
}

// On false the previous path and picture stay as they were.
bool MainWindow::_set_logo_from_path(const QString& path) {
    if (path.trimmed().isEmpty())
        return false;
    // A regular image file no larger than an icon: a logo path from a roadbook may name anything.
    const QPixmap pix = QPixmap::fromImage(read_regular_image(path));
    if (pix.isNull())
        return false;
    logo_path = path;
    logo_pix = pix;
    _fit_logo();
    return true;
}

void MainWindow::cambia_logo() {
    const QString base = logo_path.isEmpty() ? default_logo_path : logo_path;
    const QString start = QFileInfo(base).absolutePath();
    const QString chosen = dialogs().open_file(this, t(QStringLiteral("title.choose_logo")), start,
                                               t(QStringLiteral("filter.images")));
    // A cancelled dialog or an unreadable image records no change in the document.
    if (!chosen.isEmpty() && _set_logo_from_path(chosen))
        _document_changed(StepName(QStringLiteral("step.logo")));
}

// The label is the filter's parent and deletes it.
void MainWindow::_install_logo_press_handler() {
    logo->installEventFilter(new LogoPressFilter(logo, [this] { cambia_logo(); }));
}

} // namespace marvane
