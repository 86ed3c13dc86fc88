#pragma once

#include "app/i18n.h"
#include "history/frozen_point.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace marvane {

// The roadbook document as the user edits it: title, logo and track database.
struct DocumentRefs {
    QString& title;
    QString& logo_path;
    TrackDb& track;
};

// A step's name: a text key with its values, read in the language shown when it is shown.
using StepName = UiText;

// One undoable step. It holds the other side of what it changed: while the step is done, the
// document as it was before; once undone, the document as it was after. Undoing and redoing are
// therefore the same exchange of the step's records with the document's.
struct HistoryStep {
    StepName label;
    std::optional<QString> title;
    std::optional<QString> logo_path;
    // Records changed in place before the replaced span (by position from the start) and after it
    // (by position from the end, 0 the last), which hold on both sides of the step.
    std::vector<std::pair<std::size_t, FrozenPoint>> head;
    std::vector<std::pair<std::size_t, FrozenPoint>> tail;
    // Records inserted, removed or moved: the span at span_start, span_length records long in the
    // document, replaced by span on the other side.
    std::size_t span_start = 0;
    std::size_t span_length = 0;
    std::vector<FrozenPoint> span;
};

// Undo and redo of every change of the roadbook document.
//
// How a command joins it: it changes the document as it likes (records in place, the list replaced,
// junction and icon values edited during a drag) and then records the step once, at its end. The
// history keeps a frozen copy of the document as it last knew it and records the difference from it:
// title, logo, and the track aligned by coordinates (equal records at the start and at the end of
// the list, the records between them a replaced span; records at their place compared field by
// field). A command therefore needs nothing of its own to be undoable.
class History {
public:
    // A new document: the frozen copy becomes doc, no steps, and it counts as saved.
    void reset(const QString& title, const QString& logo_path, const TrackDb& track);

    // Records what changed since the last step as one step named label; steps that were undone are
    // dropped. Returns false, recording nothing, when nothing changed.
    bool record(const StepName& label, const QString& title, const QString& logo_path, const TrackDb& track);

    bool can_undo() const { return _done > 0; }
    bool can_redo() const { return _done < _steps.size(); }
    // Labels of the step that undo and redo would apply; empty when there is none.
    StepName undo_label() const;
    StepName redo_label() const;

    // The document must be what was recorded last (record any change first): the step is applied
    // to doc and to the frozen copy, `indice` rewritten. Returns false when there is no step.
    bool undo(DocumentRefs doc);
    bool redo(DocumentRefs doc);

    // The document as it is now is the saved one.
    void mark_clean() { _clean = _done; }
    // No state of the history is the saved one (work recovered from a copy was never saved).
    void forget_saved_state() { _clean.reset(); }
    bool is_clean() const { return _clean == _done; }

    std::size_t step_count() const { return _steps.size(); }
    std::size_t tracked_points() const { return _track.size(); }

private:
    void exchange(HistoryStep& step, DocumentRefs doc);

    QString _title;
    QString _logo_path;
    std::vector<FrozenPoint> _track;
    std::vector<HistoryStep> _steps;
    std::size_t _done = 0;                 // steps applied; the next undo takes _steps[_done - 1]
    std::optional<std::size_t> _clean = 0; // _done at the saved state; none once it can't return
};

} // namespace marvane
