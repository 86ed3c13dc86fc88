#pragma once

#include "app/header_form.h"
#include "pdf/roadbook_pdf.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace marvane {

class MainWindow;

// The printed roadbook taken from the window: its header, its title and every note row as the
// column shows it. A row whose widgets are not made yet is made whole for its capture and lets them
// go again afterwards, so a long roadbook never has all its rows whole at once.
class WidgetCaptures final : public RoadbookCaptures {
public:
    // progress is told the rows done after each one; it answers false to stop.
    WidgetCaptures(MainWindow& w, std::function<bool(int done, int total)> progress);

    QImage header() override;
    QImage title() override;
    int row_count() const override { return static_cast<int>(_rows.size()); }
    QImage row(int i) override;
    bool keep_going(int rows_done) override;

private:
    MainWindow& _w;
    WholeHeaderShown _whole_header;       // the header printed whole, as long as the captures last
    std::vector<QPointer<QWidget>> _rows; // watched: a row can go while the event loop runs
    std::function<bool(int, int)> _progress;
};

// A capture of one note row with its frame and separators (a plain widget: its frame only).
QImage capture_note_row(QWidget* row);

} // namespace marvane
