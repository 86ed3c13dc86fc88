// The roadbook column: one NoteRow per note, rebuilt whole from the track database.
#include "app/mainwindow.h"
#include "canvas/vector_canvas.h"
#include "notes/note_edits.h"
#include "notes/note_record.h"
#include "notes/note_row.h"
#include "notes/note_text.h"
#include "notes/rows_near_view.h"
#include "notes/start_hint.h"
#include "palette/icon_folders.h"
#include "track/bearing.h"
#include "track/rally_distances.h"
#include "track/rounding.h"
#include "track/waypoint_walk.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLayoutItem>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

namespace marvane {
namespace {

NoteRow::Fonts row_fonts() {
    return {{QStringLiteral("prog"), MainWindow::FONT_PROG},
            {QStringLiteral("parz"), MainWindow::FONT_PARZ},
            {QStringLiteral("num"), MainWindow::FONT_NUM},
            {QStringLiteral("cap_btm"), MainWindow::FONT_CAP_BOTTOM},
            {QStringLiteral("coord_btm"), MainWindow::FONT_COORD_BOTTOM},
            {QStringLiteral("cap_hdr_scale"), MainWindow::FONT_CAP_HDR_SCALE},
            {QStringLiteral("cap_hdr_h"), MainWindow::CAP_HDR_H},
            {QStringLiteral("text_min_h"), MainWindow::TEXT_MIN_H},
            {QStringLiteral("text_max_len"), MainWindow::TEXT_MAX_LEN}};
}

NoteRow::Sizes row_sizes() {
    return {{QStringLiteral("note_h"), MainWindow::NOTE_H},
            {QStringLiteral("col_a_w"), MainWindow::COL_A_W},
            {QStringLiteral("col_b_w"), MainWindow::COL_B_W}};
}

// A roadbook names its icons by path: only the icon folders and the roadbook's own folder are read.
QStringList note_icon_folders(const MainWindow& w) {
    QStringList folders = icon_folders(w.program_dir());
    if (!w.last_roadbook_path.isEmpty())
        folders << QFileInfo(w.last_roadbook_path).absolutePath();
    if (w._imported_images)
        folders << w._imported_images->path();
    return folders;
}

// The diagram holds the record's own icon list, so edits on it are edits of the record.
SharedList icons_of(const TrackPoint& p) {
    return p.icone() ? p.icone() : std::make_shared<JsonRefList>();
}

void wire_diagram(MainWindow& w, NoteRow& row, int num, const TrackPoint& p, int idx) {
    VectorCanvas* canvas = row.canvasB;
    const auto [b_in, b_out] = w._bearing_in_out(idx);
    canvas->set_bearings(b_in, b_out, w._rt(p.road_type_in()), w._rt(p.road_type_out()));
    canvas->on_clicked = [&w, num] { w.on_click_vector_out(num); };
    canvas->on_bivio_clicked = [&w, num] { w.on_click_bivio(num); };
    canvas->on_blank_clicked = [&w] { w.on_blank_canvas_click(); };
    canvas->on_bivio_changed = [&w, num](const JsonRef& record) { w.on_bivio_changed(num, record); };
    // Icon moves, turns and mirrors change the shared records; storing them marks the roadbook modified.
    canvas->on_icon_changed = [&w, num](const SharedList& icons) {
        w._save_icons_for_note(num, icons, StepName(QStringLiteral("step.edit_icon")));
    };
    canvas->set_bivio(p.bivio());
    canvas->set_icon_cache(w._note_icon_cache);
    canvas->set_icons(icons_of(p));
    canvas->update();
}

// What the row's labels and editor show. The stored text goes in before _fit_two_lines is
// connected, so loading it passes only through the row's length limit.
NoteRowFill row_fill(MainWindow& w, const TrackPoint& p, int idx) {
    NoteRowFill fill;
    fill.text = p.testo().value_or(QString());
    fill.after_text = [&w](QPlainTextEdit* editor) {
        QObject::connect(editor, &QPlainTextEdit::textChanged, &w,
                         [&w, editor] { w._fit_two_lines(editor); });
    };
    if (const auto hdr = cap_hdr_value(p))
        fill.cap_header = cap_header_text(*hdr, cap_km_value(p));
    fill.cap_small_shown = !p.hide_cap_btm.value_or(false);
    fill.cap_small = degrees_text(cap_small(*w.database_traccia, idx));
    fill.coordinates = coordinates_text(p.lat_trackpoint, p.lon_trackpoint);
    if (p.rally()) {
        fill.rally_mark = rally_mark(*p.rally());
        fill.restarts = p.rally()->reset;
    }
    fill.number_tip = w.t(QStringLiteral("rally.number_tip"));
    return fill;
}

// shown_km: the progressive distance the row shows, from the last reset.
NoteRow* build_note_row(MainWindow& w, const NoteMetrics& m, double shown_km, const NoteRow::Fonts& fonts,
                        const NoteRow::Sizes& sizes) {
    TrackPoint& p = (*w.database_traccia)[m.idx];
    complete_note_fields(p);
    auto* row = new NoteRow(
        m.num, shown_km, m.km_parz, fonts, sizes, [&w](int num) { w.on_click_column_A(num); }, w.note_root);
    // The menu waits for the press to be handled: what it sets rebuilds the rows, this one too.
    row->on_number_menu = [&w](int num, QPoint global) {
        QTimer::singleShot(0, &w, [&w, num, global] { w._on_note_number_menu(num, global); });
    };
    row->source = {m.idx, p.lat_trackpoint, p.lon_trackpoint};
    // Also when not short: a transparent column A lets the selected row's yellow show through.
    row->set_short(m.km_parz <= MainWindow::SOGLIA_PARZIALE_SHORT_KM);
    row->fill(row_fill(w, p, m.idx));
    wire_diagram(w, *row, m.num, p, m.idx);
    if (w._recent_note_num == m.num)
        row->set_recent(true);
    return row;
}

// The column is hidden while its rows are replaced: Qt then lays out and polishes the new rows
// once, when it is shown again, instead of row by row (a long roadbook has thousands of widgets).
class HiddenColumn {
public:
    explicit HiddenColumn(MainWindow& w) : _w(w), _was_shown(w.note_root->isVisible()) {
        if (!_was_shown)
            return;
        _scroll = w.note_scroll->verticalScrollBar()->value();
        // Hiding would hand the focus of a row's widget to the next widget of the window.
        QWidget* focus = QApplication::focusWidget();
        if (focus && w.note_root->isAncestorOf(focus))
            focus->clearFocus();
        w.note_root->hide();
    }
    ~HiddenColumn() {
        if (!_was_shown)
            return;
        _w.note_root->show();
        _w.note_scroll->verticalScrollBar()->setValue(_scroll);
    }
    HiddenColumn(const HiddenColumn&) = delete;
    HiddenColumn& operator=(const HiddenColumn&) = delete;

private:
    MainWindow& _w;
    bool _was_shown;
    int _scroll = 0;
};

void remove_rows(MainWindow& w) {
    w._note_widgets_by_num.clear();
    w._note_idx_by_num.clear();
    while (QLayoutItem* item = w.note_v->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

} // namespace

void MainWindow::rebuild_notes_from_db() {
    commit_open_note_edits(*this);
    if (!_note_icon_cache)
        _note_icon_cache = std::make_shared<IconImageCache>();
    _note_icon_cache->set_readable_folders(note_icon_folders(*this));
    {
        const HiddenColumn hidden(*this);
        remove_rows(*this);
        const std::vector<NoteMetrics> metrics = _compute_waypoint_metrics();
        const std::vector<double> shown = database_traccia ? shown_progress(*database_traccia, metrics)
                                                           : std::vector<double>(metrics.size());
        const NoteRow::Fonts fonts = row_fonts();
        const NoteRow::Sizes sizes = row_sizes();
        const int points = point_count(database_traccia);
        for (std::size_t i = 0; i < metrics.size(); ++i) {
            const NoteMetrics& m = metrics[i];
            if (m.idx < 0 || m.idx >= points)
                continue;
            NoteRow* row = build_note_row(*this, m, shown[i], fonts, sizes);
            note_v->addWidget(row);
            _note_widgets_by_num[m.num] = row;
            _note_idx_by_num[m.num] = m.idx;
        }
        if (points == 0)
            add_start_hint(*this);
        note_v->addStretch(1);
    }
    build_rows_near_view(*this);
    highlight_note_by_selected_point();
}

void MainWindow::_refresh_notes(std::optional<int> scroll_to_idx) {
    rebuild_notes_from_db();
    if (scroll_to_idx)
        for (const auto& [num, idx] : _note_idx_by_num)
            if (idx == *scroll_to_idx) {
                _ensure_note_visible(num, true);
                return;
            }
    highlight_note_by_selected_point();
}

const LineStyle* MainWindow::_rt(const Json& stored) const {
    if (const auto code = json_to_int(stored))
        if (const LineStyle* style = road_type_style(*code))
            return style;
    return current_pen_style ? current_pen_style : &road_types()[0];
}

void MainWindow::_propagate_in_from(int start) {
    if (database_traccia)
        propagate_in_from(*database_traccia, start);
}

void MainWindow::_refresh_rows_from_idx(int start) {
    if (!database_traccia)
        return;
    const int n = static_cast<int>(database_traccia->size());
    for (const auto& [num, idx] : _note_idx_by_num) {
        NoteRow* row = _note_row(num);
        if (idx < start || idx >= n || !row)
            continue;
        const TrackPoint& p = (*database_traccia)[idx];
        const auto [b_in, b_out] = _bearing_in_out(idx);
        row->canvasB->set_bearings(b_in, b_out, _rt(p.road_type_in()), _rt(p.road_type_out()));
        row->canvasB->set_bivio(p.bivio());
    }
}

} // namespace marvane
