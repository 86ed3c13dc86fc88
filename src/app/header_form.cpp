// The header's two forms: the whole header above the notes, and one line in the menu bar's free
// corner while the window is too short for the whole header and three note rows beside the palette.
#include "app/header_form.h"

#include "app/header_line.h"
#include "app/mainwindow.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QResizeEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace marvane {
namespace {

// Room left between the last menu and the line, so the menus never move into the overflow.
constexpr int kMenuGap = 16;

// The x just past the last menu title of the menu bar.
int menus_end(const QMenuBar& bar) {
    int end = 0;
    for (QAction* action : bar.actions())
        if (action->isVisible())
            end = std::max(end, bar.actionGeometry(action).right() + 1);
    return end;
}

} // namespace

void MainWindow::_build_header_line() {
    header_line = new HeaderLine(t(QStringLiteral("header.km_total")), t(QStringLiteral("header.notes")));
    header_line->hide();
    connect(header_line, &HeaderLine::open_requested, this, [this] {
        _header_opened = true;
        _show_header_form(false);
    });
    if (menuBar()->isNativeMenuBar()) {
        // A menu bar of the desktop's own has no corner: the line goes above the header.
        if (auto* v = qobject_cast<QVBoxLayout*>(right->layout()))
            v->insertWidget(0, header_line);
    } else {
        menuBar()->setCornerWidget(header_line, Qt::TopRightCorner);
    }
    header_fold_button = new QToolButton(top_rb);
    header_fold_button->setObjectName(QStringLiteral("HeaderFold"));
    header_fold_button->setAutoRaise(true);
    header_fold_button->setText(QStringLiteral("▴"));
    header_fold_button->hide();
    connect(header_fold_button, &QToolButton::clicked, this, [this] {
        _header_opened = false;
        _show_header_form(true);
    });
    connect(title_edit, &QLineEdit::textChanged, this, [this] { _refresh_header_line(); });
    _refresh_header_line();
}

bool MainWindow::_window_is_short() const {
    const int bars = (menuBar()->isNativeMenuBar() ? 0 : menuBar()->sizeHint().height()) +
                     (statusBar()->isHidden() ? 0 : statusBar()->sizeHint().height());
    // The handle as the style draws it, folded palette or not, so folding never switches the form.
    const int handle = style()->pixelMetric(QStyle::PM_SplitterWidth, nullptr, notes_splitter);
    return height() < bars + top_rb->height() + handle + H_BAR + H_TABS + 3 * NOTE_H;
}

void MainWindow::_fit_header() {
    if (!header_line)
        return;
    const bool is_short = _window_is_short();
    if (!is_short)
        _header_opened = false;
    _show_header_form(is_short && !_header_opened);
    _fit_palette_split(is_short);
}

void MainWindow::_show_header_form(bool compact) {
    _header_compact = compact;
    top_rb->setVisible(!compact);
    header_line->setVisible(compact);
    header_fold_button->setVisible(!compact && _window_is_short());
    _place_header_line();
}

void MainWindow::_place_header_line() {
    if (!header_line)
        return;
    header_fold_button->adjustSize();
    header_fold_button->move(top_rb->width() - header_fold_button->width() - 2, 2);
    header_fold_button->raise();
    if (menuBar()->isNativeMenuBar() || !header_line->isVisible())
        return;
    // Over the right-hand panel, as the whole header is, unless the menus reach further.
    const int room = menuBar()->width() - menus_end(*menuBar()) - kMenuGap;
    const int width = std::max(0, std::min(right->width(), room));
    if (width == header_line->width())
        return;
    header_line->set_width(width);
    // The bar places its corner by the corner's size hint when it is resized: so it is told.
    QResizeEvent same(menuBar()->size(), menuBar()->size());
    QCoreApplication::sendEvent(menuBar(), &same);
}

void MainWindow::_refresh_header_line() {
    if (!header_line)
        return;
    header_line->show_figures(lbl_km->text(), lbl_note->text(), title_edit->text());
    header_line->set_open_tip(t(QStringLiteral("header.open")));
    header_fold_button->setToolTip(t(QStringLiteral("header.fold")));
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    _fit_header();
}

WholeHeaderShown::WholeHeaderShown(MainWindow& w) : _w(w), _was_compact(w._header_compact) {
    if (!w.header_line)
        return;
    w._show_header_form(false);
    w.header_fold_button->hide();
    if (QLayout* layout = w.right->layout())
        layout->activate();
}

WholeHeaderShown::~WholeHeaderShown() {
    if (_w.header_line)
        _w._show_header_form(_was_compact);
}

} // namespace marvane
