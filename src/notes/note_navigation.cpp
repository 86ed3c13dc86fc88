/*
 * Turns a keyboard step or a typed text into a note number, or none, without moving anything: the
 * caller goes to the note.
 */
#include "notes/note_navigation.h"

#include <algorithm>
#include <cmath>

namespace marvane {

std::optional<int> note_after_step(std::optional<int> current, int count, NoteStep step) {
    if (count <= 0)
        return std::nullopt;
    // A current number outside 1..count counts as none: with 9 of 5 notes, next gives 1, not 5.
    const bool known = current && *current >= 1 && *current <= count;
    switch (step) {
    case NoteStep::first:
        return 1;
    case NoteStep::last:
        return count;
    case NoteStep::previous:
        return known ? std::max(1, *current - 1) : count;
    case NoteStep::next:
        return known ? std::min(count, *current + 1) : 1;
    }
    return std::nullopt;
}

namespace {

std::optional<int> nearest_by_km(double km, const std::vector<NoteMetrics>& notes) {
    const NoteMetrics* best = nullptr;
    // The strict comparison keeps the earlier entry on a tie.
    for (const NoteMetrics& m : notes)
        if (!best || std::abs(m.km_prog - km) < std::abs(best->km_prog - km))
            best = &m;
    return best ? std::optional<int>(best->num) : std::nullopt;
}

} // namespace

std::optional<int> note_for_jump(const QString& input, const std::vector<NoteMetrics>& notes) {
    QString text = input.trimmed().toLower();
    const bool km_unit = text.endsWith(QLatin1String("km"));
    if (km_unit)
        text = text.chopped(2).trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    if (text.isEmpty())
        return std::nullopt;
    // "12" looks up note 12, while "12.0" and "12 km" go on as distances.
    if (!km_unit && !text.contains(QLatin1Char('.'))) {
        bool whole = false;
        const int num = text.toInt(&whole);
        if (!whole)
            return std::nullopt;
        const auto it =
            std::find_if(notes.begin(), notes.end(), [num](const NoteMetrics& m) { return m.num == num; });
        return it == notes.end() ? std::nullopt : std::optional<int>(num);
    }
    bool number = false;
    const double km = text.toDouble(&number);
    if (!number || !std::isfinite(km) || km < 0)
        return std::nullopt;
    return nearest_by_km(km, notes);
}

} // namespace marvane
