#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QUrl>

class QWidget;

namespace marvane {

// Every modal question, message box and file dialog of the window goes through this seam, and so
// does everything handed to the desktop (files and addresses opened with other programs). The
// program uses the Qt dialogs; tests script the answers and see what would have been opened.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual QMessageBox::StandardButton ask(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                            const QString& text, QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton default_button) = 0;
    virtual void tell(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) = 0;
    // A box with two buttons of the given texts; true when the accept button closed it.
    virtual bool choose(QWidget* parent, const QString& title, const QString& text,
                        const QString& accept_text, const QString& reject_text) = 0;
    // A box with one button per text, in order; the index of the button that closed it, -1 for none.
    virtual int choose_among(QWidget* parent, const QString& title, const QString& text,
                             const QStringList& button_texts) = 0;
    virtual QString open_file(QWidget* parent, const QString& title, const QString& dir,
                              const QString& filter) = 0;
    virtual QString save_file(QWidget* parent, const QString& title, const QString& path,
                              const QString& filter) = 0;
    virtual bool open_url(const QUrl& url) = 0;
};

// The real dialogs.
class QtDialogs final : public Dialogs {
public:
    QMessageBox::StandardButton ask(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                    const QString& text, QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton default_button) override;
    void tell(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) override;
    bool choose(QWidget* parent, const QString& title, const QString& text, const QString& accept_text,
                const QString& reject_text) override;
    int choose_among(QWidget* parent, const QString& title, const QString& text,
                     const QStringList& button_texts) override;
    QString open_file(QWidget* parent, const QString& title, const QString& dir,
                      const QString& filter) override;
    QString save_file(QWidget* parent, const QString& title, const QString& path,
                      const QString& filter) override;
    bool open_url(const QUrl& url) override;
};

} // namespace marvane
