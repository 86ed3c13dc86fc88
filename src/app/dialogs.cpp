#include "app/dialogs.h"

#include "app/desktop_launch.h"

#include <QFileDialog>
#include <QPushButton>

namespace marvane {

QMessageBox::StandardButton QtDialogs::ask(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                           const QString& text, QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton default_button) {
    QMessageBox box(icon, title, text, buttons, parent);
    box.setDefaultButton(default_button);
    const int answer = box.exec();
    return static_cast<QMessageBox::StandardButton>(answer);
}

void QtDialogs::tell(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

bool QtDialogs::choose(QWidget* parent, const QString& title, const QString& text, const QString& accept_text,
                       const QString& reject_text) {
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::NoButton, parent);
    QPushButton* accept = box.addButton(accept_text, QMessageBox::AcceptRole);
    box.addButton(reject_text, QMessageBox::RejectRole);
    box.exec();
    return box.clickedButton() == accept;
}

QString QtDialogs::open_file(QWidget* parent, const QString& title, const QString& dir,
                             const QString& filter) {
    return QFileDialog::getOpenFileName(parent, title, dir, filter);
}

QString QtDialogs::save_file(QWidget* parent, const QString& title, const QString& path,
                             const QString& filter) {
    return QFileDialog::getSaveFileName(parent, title, path, filter);
}

bool QtDialogs::open_url(const QUrl& url) {
    return launch_on_desktop(url);
}

} // namespace marvane
