/*
 * Builds undo steps by comparing the live document with a frozen copy of its last known state, and
 * applies them by swapping. Recording moves the old records into the step and brings the copy up
 * to date. Undo and redo run the same exchange on the copy and the document together, so both must
 * match when it starts. The count of applied steps divides the list into steps to undo and steps
 * to redo.
 */
#include "history/history.h"

#include <algorithm>
#include <iterator>

namespace marvane {
namespace {

// Length of the runs of records at the same coordinates at the start and, after it, at the end.
std::pair<std::size_t, std::size_t> common_ends(const std::vector<FrozenPoint>& old_track,
                                                const TrackDb& track) {
    const std::size_t shorter = std::min(old_track.size(), track.size());
    std::size_t head = 0;
    while (head < shorter && same_place(old_track[head], track[head]))
        ++head;
    std::size_t tail = 0;
    // Limited to what the head left over, so no record is counted in both runs. Going from A A to
    // A A A gives head 2 and tail 0, hence one record inserted at position 2.
    while (tail < shorter - head &&
           same_place(old_track[old_track.size() - 1 - tail], track[track.size() - 1 - tail]))
        ++tail;
    return {head, tail};
}

// Records at position i of both lists that differ: the step keeps the old one, the copy the new one.
void compare_at(std::vector<FrozenPoint>& frozen, std::size_t i, const TrackPoint& now,
                std::vector<std::pair<std::size_t, FrozenPoint>>& changed, std::size_t key) {
    if (same_record(frozen[i], now))
        return;
    // Frozen before the old copy is moved away, because freeze reads it to share equal junction
    // and icon values.
    FrozenPoint updated = freeze(now, &frozen[i]);
    changed.emplace_back(key, std::move(frozen[i]));
    frozen[i] = std::move(updated);
}

// After a reduction the copy is a fraction of what it was: its spare room goes.
void release_spare_room(std::vector<FrozenPoint>& track) {
    // The fixed 1024 spares short lists the reallocation. With 10000 records left, room for more
    // than 21024 is given back.
    if (track.capacity() > 2 * track.size() + 1024)
        track.shrink_to_fit();
}

} // namespace

void History::reset(const QString& title, const QString& logo_path, const TrackDb& track) {
    _title = title;
    _logo_path = logo_path;
    _track.clear();
    _track.reserve(track.size());
    for (const auto& p : track)
        _track.push_back(freeze(p));
    _steps.clear();
    _done = 0;
    _clean = 0;
}

bool History::record(const StepName& label, const QString& title, const QString& logo_path,
                     const TrackDb& track) {
    HistoryStep step;
    step.label = label;
    // The exchange leaves the old title in the step and the new one in the copy.
    if (title != _title)
        step.title = std::exchange(_title, title);
    if (logo_path != _logo_path)
        step.logo_path = std::exchange(_logo_path, logo_path);

    const auto [head, tail] = common_ends(_track, track);
    for (std::size_t i = 0; i < head; ++i)
        compare_at(_track, i, track[i], step.head, i);
    for (std::size_t k = 0; k < tail; ++k)
        compare_at(_track, _track.size() - 1 - k, track[track.size() - 1 - k], step.tail, k);

    // From A B C D to A X C D, head is 1 and tail is 2: the span starts at 1, is 1 long in the
    // document, and the step keeps B.
    step.span_start = head;
    step.span_length = track.size() - head - tail;
    const auto old_first = _track.begin() + static_cast<std::ptrdiff_t>(head);
    const auto old_last = _track.end() - static_cast<std::ptrdiff_t>(tail);
    step.span.assign(std::make_move_iterator(old_first), std::make_move_iterator(old_last));
    std::vector<FrozenPoint> now;
    now.reserve(step.span_length);
    for (std::size_t i = head; i < head + step.span_length; ++i)
        now.push_back(freeze(track[i]));
    const auto at = _track.erase(old_first, old_last);
    _track.insert(at, std::make_move_iterator(now.begin()), std::make_move_iterator(now.end()));
    release_spare_room(_track);

    const bool changed = step.title || step.logo_path || !step.head.empty() || !step.tail.empty() ||
                         step.span_length > 0 || !step.span.empty();
    if (!changed)
        return false;
    // Reached only after a real change, so a call that finds no difference leaves the undone steps
    // available to redo.
    _steps.erase(_steps.begin() + static_cast<std::ptrdiff_t>(_done), _steps.end());
    // Saved after 5 steps, undone to 3 and then changed, the document can no longer return to step
    // 5. A save at step 3 or earlier stays reachable.
    if (_clean && *_clean > _done)
        _clean.reset(); // the saved state was among the dropped steps
    _steps.push_back(std::move(step));
    ++_done;
    return true;
}

StepName History::undo_label() const {
    return can_undo() ? _steps[_done - 1].label : StepName();
}

StepName History::redo_label() const {
    return can_redo() ? _steps[_done].label : StepName();
}

bool History::undo(DocumentRefs doc) {
    if (!can_undo())
        return false;
    // Lowered before the exchange here but raised after it in redo, so both reach the same step:
    // with 3 done, undo takes index 2, and so does the redo that follows.
    --_done;
    exchange(_steps[_done], doc);
    return true;
}

bool History::redo(DocumentRefs doc) {
    if (!can_redo())
        return false;
    exchange(_steps[_done], doc);
    ++_done;
    return true;
}

void History::exchange(HistoryStep& step, DocumentRefs doc) {
    if (step.title) {
        std::swap(*step.title, _title);
        doc.title = _title;
    }
    if (step.logo_path) {
        std::swap(*step.logo_path, _logo_path);
        doc.logo_path = _logo_path;
    }
    for (auto& [i, record] : step.head) {
        std::swap(record, _track[i]);
        doc.track[i] = thaw(_track[i], static_cast<int>(i));
    }
    // Must come before the span is replaced: positions from the end are turned into indexes using
    // the current length, which the copy and the document still share.
    for (auto& [k, record] : step.tail) {
        const std::size_t i = _track.size() - 1 - k;
        std::swap(record, _track[i]);
        doc.track[i] = thaw(_track[i], static_cast<int>(i));
    }

    const auto first = static_cast<std::ptrdiff_t>(step.span_start);
    const auto last = static_cast<std::ptrdiff_t>(step.span_start + step.span_length);
    std::vector<FrozenPoint> current(std::make_move_iterator(_track.begin() + first),
                                     std::make_move_iterator(_track.begin() + last));
    auto at = _track.erase(_track.begin() + first, _track.begin() + last);
    // Copied rather than moved, since step.span is read again below to make the live records.
    _track.insert(at, step.span.begin(), step.span.end());
    release_spare_room(_track);

    std::vector<TrackPoint> records;
    records.reserve(step.span.size());
    for (std::size_t j = 0; j < step.span.size(); ++j)
        records.push_back(thaw(step.span[j], static_cast<int>(step.span_start + j)));
    auto live = doc.track.erase(doc.track.begin() + first, doc.track.begin() + last);
    doc.track.insert(live, std::make_move_iterator(records.begin()), std::make_move_iterator(records.end()));
    // With equal lengths the records behind the span keep their positions, and the replaced ones
    // were numbered when thawed.
    if (step.span.size() != step.span_length)
        reindex(doc.track);

    // The step now holds the other side. An insertion of one record had length 1 and an empty
    // span; after undo it has length 0 and that record in the span, ready for redo.
    step.span_length = step.span.size();
    step.span = std::move(current);
}

} // namespace marvane
