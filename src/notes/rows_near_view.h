#pragma once

namespace marvane {

class MainWindow;

// The positions in the notes column of the rows on screen and of those within `views` view
// heights above and below it, for rows of one height stacked from the top.
struct RowSpan {
    int first = 0;
    int last = -1; // inclusive; no rows when last < first
};
RowSpan rows_near_view(int scroll, int view_height, int row_height, int rows, int views);

// Rows within this many views of the screen have their widgets; those beyond the second figure
// lose them, so that scrolling through a long roadbook does not leave it whole.
inline constexpr int kViewsMade = 1;
inline constexpr int kViewsKept = 4;

// Makes the widgets of the rows near the view (NoteRow::build_widgets) and lets those of rows far
// from it go (NoteRow::release_widgets).
void build_rows_near_view(MainWindow& w);

// From now on, scrolling the column or resizing it makes the rows that come near the view. Called
// once, when the window builds the column.
void watch_view_for_rows(MainWindow& w);

} // namespace marvane
