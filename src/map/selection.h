#pragma once

#include <QVariant>

#include <map>
#include <optional>

namespace marvane {

// A page answer that carries no value: JavaScript null or undefined.
bool is_null_answer(const QVariant& answer);

// The track position in a selection answer: the number truncated toward zero; nullopt for null,
// anything that is not a finite number, or a value outside the range of positions.
std::optional<int> selection_position(const QVariant& answer);

// The first note number (in note order) whose track position is pos.
std::optional<int> note_at_position(const std::map<int, int>& note_idx_by_num, int pos);

// The note the notes view should move to for a selection answer: the selected point's note when
// it differs from the current one; nullopt when nothing is to change (no selection, not a note,
// or the same note, which the user may have scrolled away from on purpose).
std::optional<int> note_to_follow(const std::map<int, int>& note_idx_by_num, std::optional<int> current,
                                  const QVariant& answer);

} // namespace marvane
