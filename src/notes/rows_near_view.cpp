/*
 * Keeps widgets in the note rows around the visible part of the column and takes them from rows
 * far away. A watcher on the viewport reacts to resizing and scrolling, and each time the spans to
 * fill and to keep are worked out anew from the scroll position.
 */
#include "notes/rows_near_view.h"

#include "app/mainwindow.h"
#include "notes/note_row.h"

#include <QEvent>
#include <QLayoutItem>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace marvane {
namespace {

// Brings the rows near the view in, while the window's members live: the column's widgets go
// after them and may still move its scroll bar or resize its view on the way.
class ViewWatch final : public QObject {
public:
    // The viewport is the parent, so the watcher is destroyed with it; _alive tells whether the
    // window's notes members still exist by then.
    ViewWatch(QWidget* view, MainWindow& w) : QObject(view), _w(w), _alive(w._notes_alive) {
        view->installEventFilter(this);
    }

    void view_changed() {
        if (!_alive.expired())
            build_rows_near_view(_w);
    }

protected:
    bool eventFilter(QObject* obj, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            view_changed();
        return QObject::eventFilter(obj, event);
    }

private:
    MainWindow& _w;
    std::weak_ptr<const int> _alive;
};

} // namespace

RowSpan rows_near_view(int scroll, int view_height, int row_height, int rows, int views) {
    if (rows <= 0 || row_height <= 0)
        return {};
    const long long view = std::max(view_height, 0);
    const long long top = static_cast<long long>(scroll) - views * view;
    // The last pixel is inclusive, hence the -1. Scroll 1000, view 500, rows of 100 and one view
    // give pixels 500 to 1999, so rows 5 to 19.
    const long long bottom = std::max(top, static_cast<long long>(scroll) + (views + 1) * view - 1);
    RowSpan span;
    span.first = static_cast<int>(std::clamp<long long>(top / row_height, 0, rows - 1));
    span.last = static_cast<int>(std::clamp<long long>(bottom / row_height, 0, rows - 1));
    return span;
}

void build_rows_near_view(MainWindow& w) {
    if (!w.note_scroll || !w.note_v || w.note_v->count() == 0)
        return;
    // The rows come first in the column's layout, in note order, then its stretch.
    int rows = 0;
    while (rows < w.note_v->count() && qobject_cast<NoteRow*>(w.note_v->itemAt(rows)->widget()))
        ++rows;
    if (rows == 0)
        return;
    const int row_height = w.note_v->itemAt(0)->widget()->height();
    const int scroll = w.note_scroll->verticalScrollBar()->value();
    const int view = w.note_scroll->viewport()->height();
    const RowSpan made = rows_near_view(scroll, view, row_height, rows, kViewsMade);
    const RowSpan kept = rows_near_view(scroll, view, row_height, rows, kViewsKept);
    // Rows between the two spans stay as they are, so small scrolls back and forth do not build
    // and release the same widgets repeatedly. The static_cast relies on the count above, which
    // stopped at the first item that is not a NoteRow.
    for (int i = 0; i < rows; ++i) {
        auto* row = static_cast<NoteRow*>(w.note_v->itemAt(i)->widget());
        if (i >= made.first && i <= made.last)
            row->build_widgets();
        else if ((i < kept.first || i > kept.last) && row->widgets_built())
            row->release_widgets();
    }
}

void watch_view_for_rows(MainWindow& w) {
    auto* watch = new ViewWatch(w.note_scroll->viewport(), w);
    QObject::connect(w.note_scroll->verticalScrollBar(), &QScrollBar::valueChanged, watch,
                     &ViewWatch::view_changed);
}

} // namespace marvane
