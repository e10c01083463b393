/*
 * Records changes in an EditHistory and checks what Undo and Redo hand back, step by step. A step
 * is a list of changes, holding one change when recorded alone or all the changes of a stroke. The
 * cell number serves as the mark by which a test recognises a step.
 */
#include <gtest/gtest.h>

#include "editor/EditHistory.h"

namespace df {
namespace {

EditChange Paint(int cell, const std::string& before, const std::string& after) {
    EditChange change;
    change.cell = cell;
    change.before.picture = before;
    change.after.picture = after;
    return change;
}

TEST(EditHistory, UndoesAndRedoesStepByStepAndANewEditDropsWhatWasUndone) {
    EditHistory history;
    history.Record(Paint(1, "", "Course_1"));
    history.Record(Paint(2, "", "Course_2"));
    auto undone = history.Undo();
    ASSERT_TRUE(undone);
    EXPECT_EQ(undone->at(0).cell, 2);
    EXPECT_TRUE(history.CanRedo());
    auto redone = history.Redo();
    ASSERT_TRUE(redone);
    EXPECT_EQ(redone->at(0).after.picture, "Course_2");
    EXPECT_FALSE(history.CanRedo());

    // Cell 2's step is undone again and then dropped by recording cell 3, so the history holds 1
    // and 3, and a third Undo finds nothing.
    history.Undo();
    history.Record(Paint(3, "", "Course_3"));
    EXPECT_FALSE(history.CanRedo()) << "a new edit after an undo starts a new line";
    EXPECT_EQ(history.Undo()->at(0).cell, 3);
    EXPECT_EQ(history.Undo()->at(0).cell, 1);
    EXPECT_FALSE(history.Undo());
}

TEST(EditHistory, AStrokeIsOneStepAndNoChangeIsNoStep) {
    EditHistory history;
    // Before and after are equal, so no step is kept.
    history.Record(Paint(0, "Course_1", "Course_1"));
    EXPECT_FALSE(history.CanUndo());

    history.BeginStroke();
    for (int cell = 0; cell < 3; ++cell) {
        history.Record(Paint(cell, "Course_4", ""));
    }
    history.EndStroke();
    // Recorded after EndStroke, so it is a step of its own: Undo returns this single change first,
    // then the stroke's three together.
    history.Record(Paint(9, "", "Course_9"));
    EXPECT_EQ(history.Undo()->size(), 1u);
    EXPECT_EQ(history.Undo()->size(), 3u);
    EXPECT_FALSE(history.CanUndo());

    // A stroke that changed nothing leaves nothing to undo.
    history.Clear();
    history.BeginStroke();
    history.EndStroke();
    EXPECT_FALSE(history.CanUndo());
}

TEST(EditHistory, KeepsTheLatestStepsOnly) {
    EditHistory history;
    // Five more than fit, on cells 0 upwards: cells 0 to 4 are pushed out and cell 5 is the oldest
    // left.
    for (std::size_t i = 0; i < EditHistory::kMaxSteps + 5; ++i) {
        history.Record(Paint(static_cast<int>(i), "", "Course_1"));
    }
    std::size_t steps = 0;
    int oldest = -1;
    while (auto step = history.Undo()) {
        oldest = step->at(0).cell;
        ++steps;
    }
    EXPECT_EQ(steps, EditHistory::kMaxSteps);
    EXPECT_EQ(oldest, 5);
}

}  // namespace
}  // namespace df
