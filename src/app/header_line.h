#pragma once

#include <QFrame>
#include <QString>

class QLabel;
class QToolButton;

namespace marvane {

// The roadbook header in one line, for a short window: the total distance, the note count and the
// title, with a button that opens the whole header. A press anywhere on it asks for the whole header.
class HeaderLine final : public QFrame {
    Q_OBJECT

public:
    // The captions come with their keys, so the language menu renames them with the header's own.
    HeaderLine(const QString& km_caption, const QString& notes_caption, QWidget* parent = nullptr);

    void show_figures(const QString& km, const QString& notes, const QString& title);
    void set_open_tip(const QString& tip);
    // The width the line asks for: its bar lays it out by its size hint.
    void set_width(int width);
    QSize sizeHint() const override;
    QString km() const;
    QString notes() const;
    QString title() const;

signals:
    void open_requested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void _elide_title();

    QLabel* _km = nullptr;
    QLabel* _notes = nullptr;
    QLabel* _title = nullptr;
    QToolButton* _open = nullptr;
    QString _full_title;
    int _width = 0; // 0: as wide as its contents
};

} // namespace marvane
