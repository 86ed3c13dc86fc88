/*
 * Takes the roadbook's images from the live window for the PDF writer. The constructor fixes the
 * list of note widgets, so the row count stays the same throughout, and each row is grabbed only
 * when asked for. Note rows are built for the grab if need be and framed with their separators;
 * other widgets get the frame alone.
 */
#include "pdf/widget_captures.h"

#include "app/mainwindow.h"
#include "notes/note_row.h"
#include "pdf/row_image.h"

#include <QFrame>
#include <QLayout>
#include <QPixmap>

namespace marvane {
namespace {

// The x of a separator's centre in the row's coordinates.
int centre_x(const QWidget* row, const QWidget* separator) {
    return separator->mapTo(row, QPoint(separator->width() / 2, 0)).x();
}

QImage grab_whole(NoteRow& row) {
    const bool was_whole = row.widgets_built();
    row.set_selected(false); // before its widgets exist, where restyling the row costs least
    row.build_widgets();
    // Pending layout is applied now, so that the grab and the separators' places agree.
    if (QLayout* layout = row.layout())
        layout->activate();
    const QImage shot = row.grab().toImage();
    // Measured before release_widgets(), while the separators are still there.
    const std::vector<int> separators{centre_x(&row, row.sep1()), centre_x(&row, row.sep2())};
    if (!was_whole)
        row.release_widgets();
    if (shot.isNull())
        return {};
    return frame_row_capture(shot, separators);
}

} // namespace

QImage capture_note_row(QWidget* widget) {
    if (!widget)
        return {};
    if (auto* row = qobject_cast<NoteRow*>(widget))
        return grab_whole(*row);
    const QImage shot = widget->grab().toImage();
    return shot.isNull() ? QImage() : frame_row_capture(shot, {});
}

WidgetCaptures::WidgetCaptures(MainWindow& w, std::function<bool(int, int)> progress)
    : _w(w), _whole_header(w), _progress(std::move(progress)) {
    for (QWidget* row : w._iter_note_widgets())
        _rows.emplace_back(row);
}

QImage WidgetCaptures::header() {
    return _w._grab_header_image();
}

QImage WidgetCaptures::title() {
    return _w._grab_title_image();
}

QImage WidgetCaptures::row(int i) {
    // A widget deleted in the meantime gives a null pointer here, and so a null image.
    return capture_note_row(_rows[static_cast<std::size_t>(i)].data());
}

bool WidgetCaptures::keep_going(int rows_done) {
    return !_progress || _progress(rows_done, row_count());
}

} // namespace marvane
