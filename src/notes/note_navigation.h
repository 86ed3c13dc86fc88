#pragma once

#include "track/metrics.h"

#include <QString>

#include <optional>
#include <vector>

namespace marvane {

enum class NoteStep { previous, next, first, last };

// The note a step through the notes 1..count reaches from current: the previous or next one
// (staying at the ends), the first or the last. Without a current note, previous and next start
// at the last and the first. None when there are no notes.
std::optional<int> note_after_step(std::optional<int> current, int count, NoteStep step);

// The note a "go to" input names: a whole number is a note number ("12"); a number with a decimal
// separator or "km" is a distance from the start ("34.5", "34,5", "34 km"), which reaches the note
// nearest to it. None when the input is neither or names no note.
std::optional<int> note_for_jump(const QString& input, const std::vector<NoteMetrics>& notes);

} // namespace marvane
