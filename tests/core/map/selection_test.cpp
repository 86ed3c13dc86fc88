/*
 * Checks how an answer about the selected point leads to a note to show. selection_position turns
 * the answer into an int or nothing, note_at_position looks for a note at a position, and
 * note_to_follow gives a note only when it differs from the current one. In the maps used here the
 * key is the note and the value its position.
 */
#include "map/selection.h"

#include <gtest/gtest.h>

#include <limits>

namespace marvane {
namespace {

TEST(SelectionPosition, TruncatesNumbersAndRejectsTheRest) {
    struct Case {
        QVariant answer;
        std::optional<int> pos;
    };
    // Truncation is toward zero, so -0.5 gives 0 and -2.5 gives -2, where rounding down would give
    // -1 and -3. 1e20 is finite but does not fit an int.
    const Case cases[] = {
        {QVariant(), std::nullopt},
        {QVariant::fromValue(nullptr), std::nullopt},
        {QVariant(0.0), 0},
        {QVariant(0), 0},
        {QVariant(7.0), 7},
        {QVariant(7.9), 7},
        {QVariant(-0.5), 0},
        {QVariant(-2.5), -2},
        {QVariant(std::numeric_limits<double>::quiet_NaN()), std::nullopt},
        {QVariant(std::numeric_limits<double>::infinity()), std::nullopt},
        {QVariant(1e20), std::nullopt},
        {QVariant(QStringLiteral("x")), std::nullopt},
        {QVariant(QVariantMap{}), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(selection_position(c.answer), c.pos) << c.answer.toString().toStdString();
}

TEST(NoteToFollow, MovesOnlyToADifferentNote) {
    const std::map<int, int> notes{{1, 0}, {2, 5}, {3, 9}};
    struct Case {
        std::optional<int> current;
        QVariant answer;
        std::optional<int> follow;
    };
    const Case cases[] = {
        {std::nullopt, 5.0, 2},        // a note: follow it
        {std::nullopt, 0.0, 1},        // position 0 is a real position
        {2, 5.0, std::nullopt},        // same note again: leave the view alone
        {2, 5.7, std::nullopt},        // truncated to the same position
        {2, 9.0, 3},                   // another note
        {2, 4.0, std::nullopt},        // a plain track point
        {2, QVariant(), std::nullopt}, // nothing selected
        {std::nullopt, 42.0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(note_to_follow(notes, c.current, c.answer), c.follow)
            << c.current.value_or(-1) << " " << c.answer.toString().toStdString();
}

TEST(NoteAtPosition, TakesTheFirstNoteInNoteOrder) {
    // std::map orders by key, so note 2 comes before note 4 although it is written second; both
    // lie at position 3.
    const std::map<int, int> notes{{4, 3}, {2, 3}, {7, 1}};
    EXPECT_EQ(note_at_position(notes, 3), 2);
    EXPECT_EQ(note_at_position(notes, 1), 7);
    EXPECT_EQ(note_at_position(notes, 0), std::nullopt);
    EXPECT_EQ(note_at_position({}, 0), std::nullopt);
}

} // namespace
} // namespace marvane
