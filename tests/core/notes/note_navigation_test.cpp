/*
 * Checks the two ways of moving between notes: note_after_step goes one step or to either end, and
 * note_for_jump reads what the user typed. Both answer with a note number counted from 1, or with
 * nothing when there is no note to go to.
 */
#include "notes/note_navigation.h"

#include <gtest/gtest.h>

namespace marvane {
namespace {

TEST(NoteNavigation, StepsStayWithinTheNotes) {
    const struct {
        const char* what;
        std::optional<int> current;
        int count;
        NoteStep step;
        std::optional<int> reached;
    } cases[] = {
        {"next", 3, 5, NoteStep::next, 4},
        {"previous", 3, 5, NoteStep::previous, 2},
        {"next at the last stays", 5, 5, NoteStep::next, 5},
        {"previous at the first stays", 1, 5, NoteStep::previous, 1},
        {"first", 3, 5, NoteStep::first, 1},
        {"last", 3, 5, NoteStep::last, 5},
        {"next without a current note starts at the first", std::nullopt, 5, NoteStep::next, 1},
        {"previous without a current note starts at the last", std::nullopt, 5, NoteStep::previous, 5},
        {"a current note that no longer exists", 9, 5, NoteStep::next, 1},
        {"no notes", 2, 0, NoteStep::next, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(note_after_step(c.current, c.count, c.step), c.reached) << c.what;
}

TEST(NoteNavigation, JumpTakesANoteNumberOrADistance) {
    // The third value is the distance in km from the start and the fourth the distance from the
    // note before: 5.0 - 1.2 = 3.8.
    const std::vector<NoteMetrics> notes = {
        {0, 1, 0.0, 0.0}, {10, 2, 1.2, 1.2}, {25, 3, 5.0, 3.8}, {40, 4, 12.3, 7.3}};
    // A whole number without a unit is a note number and must exist, so "7" finds nothing. A
    // decimal or "km" makes it a distance, and the nearest note wins: 9 km is 4.0 from note 3 and
    // 3.3 from note 4.
    const struct {
        const char* input;
        std::optional<int> reached;
    } cases[] = {
        {"3", 3},
        {" 4 ", 4},
        {"7", std::nullopt},
        {"0", std::nullopt},
        {"1.2", 2},
        {"4,9", 3},
        {"9 km", 4},
        {"9km", 4},
        {"100.0", 4},
        {"0.4", 1},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"-3.0", std::nullopt},
        {"km", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(note_for_jump(QString::fromUtf8(c.input), notes), c.reached) << c.input;
    EXPECT_EQ(note_for_jump(QStringLiteral("2.0"), {}), std::nullopt);
}

} // namespace
} // namespace marvane
