#include "app/dialogs.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QPushButton>

#include <algorithm>
#include <vector>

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

int QtDialogs::choose_among(QWidget* parent, const QString& title, const QString& text,
                            const QStringList& button_texts) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    std::vector<QAbstractButton*> buttons;
    for (const QString& label : button_texts)
        buttons.push_back(box.addButton(label, QMessageBox::ActionRole));
    if (!buttons.empty())
        box.setDefaultButton(qobject_cast<QPushButton*>(buttons.front()));
    box.exec();
    const auto it = std::find(buttons.begin(), buttons.end(), box.clickedButton());
    return it == buttons.end() ? -1 : static_cast<int>(it - buttons.begin());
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
    return QDesktopServices::openUrl(url);
}

} // namespace marvane
