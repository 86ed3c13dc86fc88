// The end of a branch drag: the dragged branch is stored in the note as a list of branches.
#include "app/mainwindow.h"
#include "canvas/branch_edits.h"
#include "canvas/note_diagrams.h"
#include "canvas/vector_canvas.h"
#include "notes/note_row.h"

namespace marvane {

void MainWindow::on_bivio_changed(int num, const JsonRef& record) {
    // A note number without a position is ignored, which also keeps the index below valid.
    const auto idx = note_position(*this, num);
    if (!idx)
        return;
    NoteRow* row = _note_row(num);
    VectorCanvas* canvas = row ? row->canvasB : nullptr;
    TrackPoint& p = (*database_traccia)[static_cast<size_t>(*idx)];
    const bool is_record = record && record->is_object();
    // A stored list is returned itself, so edits below reach the note directly; a single record
    // comes wrapped in a new list.
    const SharedList list = branches_of(p.bivio());
    if (list->empty()) {
        if (!is_record)
            return;
        p.note().bivio = Bivio::of(make_ref(*record));
        if (canvas)
            canvas->set_bivio(p.bivio());
        _document_changed(StepName(QStringLiteral("step.edit_branch")));
        return;
    }
    // Without a row there is no diagram state and the result is 0, a valid index because the list
    // is not empty here.
    const int b = dragged_branch(*list, canvas ? canvas->bivio : nullptr,
                                 canvas ? canvas->bivio_selected_idx : std::nullopt);
    JsonRef& entry = (*list)[static_cast<size_t>(b)];
    if (is_record) {
        if (!entry)
            entry = make_ref(Json::object());
        copy_branch_fields(*entry, *record);
    }
    // Needed when the note held a single record: from here on it holds the list.
    p.note().bivio = Bivio::of(list);
    if (canvas) {
        canvas->set_bivi_lista(p.bivio());
        // The diagram must point to the list's own record, since the next lookup compares
        // references before it compares ends.
        canvas->bivio = entry;
        canvas->bivio_selected_idx = b;
        canvas->set_bivio_selected(true);
    }
    _document_changed(StepName(QStringLiteral("step.edit_branch")));
}

} // namespace marvane
