/*
 * Lays the km total, the note count and the title out in one row of labels, and turns a left press
 * on the row or a click on its button into the same signal. The full title is kept apart from its
 * label, which shows only what fits and is cut again on new figures and on each resize.
 */
#include "app/header_line.h"

#include "app/mainwindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

#include <algorithm>

namespace marvane {
namespace {

QLabel* line_label(const QString& text, bool bold) {
    auto* l = new QLabel(text);
    QFont f = l->font();
    f.setBold(bold);
    l->setFont(f);
    // Without text interaction a label leaves the press unhandled, so it goes up to the line and
    // opens the header.
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    return l;
}

QLabel* caption(const QString& text, const char* key) {
    QLabel* l = line_label(text, false);
    // The key stays on the label so that its text can be looked up again in another language.
    l->setProperty(kTextKeyProperty, QString::fromLatin1(key));
    return l;
}

} // namespace

HeaderLine::HeaderLine(const QString& km_caption, const QString& notes_caption, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("HeaderLine"));
    setCursor(Qt::PointingHandCursor);
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(8, 0, 2, 0);
    h->setSpacing(4);
    _km = line_label(QStringLiteral("0.00"), true);
    _notes = line_label(QStringLiteral("0"), true);
    _title = line_label(QString(), true);
    _title->setMinimumWidth(40);
    // Ignored keeps a long title from widening the line: it takes the room left over.
    _title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    h->addWidget(caption(km_caption, "header.km_total"));
    h->addWidget(_km);
    h->addSpacing(12);
    h->addWidget(caption(notes_caption, "header.notes"));
    h->addWidget(_notes);
    h->addSpacing(12);
    h->addWidget(_title, 1);
    _open = new QToolButton;
    _open->setObjectName(QStringLiteral("HeaderOpen"));
    _open->setAutoRaise(true);
    _open->setText(QStringLiteral("▾"));
    _open->setFixedHeight(fontMetrics().height() + 2); // no taller than the menu titles beside it
    h->addWidget(_open);
    connect(_open, &QToolButton::clicked, this, &HeaderLine::open_requested);
}

void HeaderLine::show_figures(const QString& km, const QString& notes, const QString& title) {
    _km->setText(km);
    _notes->setText(notes);
    // Line breaks and runs of spaces become single spaces, so the title fits one row.
    _full_title = title.simplified();
    _elide_title();
}

void HeaderLine::set_open_tip(const QString& tip) {
    setToolTip(tip);
    _open->setToolTip(tip);
}

void HeaderLine::set_width(int width) {
    _width = std::max(0, width);
    setFixedWidth(_width);
}

QSize HeaderLine::sizeHint() const {
    QSize hint = QFrame::sizeHint();
    if (_width > 0)
        hint.setWidth(_width);
    return hint;
}

QString HeaderLine::km() const {
    return _km->text();
}

QString HeaderLine::notes() const {
    return _notes->text();
}

QString HeaderLine::title() const {
    return _full_title;
}

void HeaderLine::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        event->accept();
        emit open_requested();
        return;
    }
    QFrame::mousePressEvent(event);
}

void HeaderLine::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    _elide_title();
}

void HeaderLine::_elide_title() {
    // Cut from the full title, not from the label's text, so a wider line brings lost words back.
    _title->setText(
        _title->fontMetrics().elidedText(_full_title, Qt::ElideRight, std::max(0, _title->width())));
}

} // namespace marvane
