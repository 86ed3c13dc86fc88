/*
 * Works out which note, if any, belongs to the page's selection answer. note_to_follow chains the
 * other steps: answer to track position, position to note number, then a comparison with the
 * current note.
 */
#include "map/selection.h"

#include <cmath>
#include <limits>

namespace marvane {

bool is_null_answer(const QVariant& answer) {
    return !answer.isValid() || answer.isNull();
}

std::optional<int> selection_position(const QVariant& answer) {
    if (is_null_answer(answer))
        return std::nullopt;
    bool ok = false;
    const double v = answer.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    const double whole = std::trunc(v);
    // Tested before the cast, because converting an out-of-range double to int is undefined.
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(whole);
}

std::optional<int> note_at_position(const std::map<int, int>& note_idx_by_num, int pos) {
    // The map is keyed by note number, so a position needs a full scan; the lowest number wins
    // when notes share one.
    for (const auto& [num, idx] : note_idx_by_num)
        if (idx == pos)
            return num;
    return std::nullopt;
}

std::optional<int> note_to_follow(const std::map<int, int>& note_idx_by_num, std::optional<int> current,
                                  const QVariant& answer) {
    const std::optional<int> pos = selection_position(answer);
    if (!pos)
        return std::nullopt;
    const std::optional<int> num = note_at_position(note_idx_by_num, *pos);
    // With no current note, any note found counts as different.
    if (!num || num == current)
        return std::nullopt;
    return num;
}

} // namespace marvane
