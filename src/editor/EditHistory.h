#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vector3.h"

namespace df {

// One undoable change of the course being edited: a cell's picture and angle, a tee or cup
// marker's place in its hole grid, or a hole's par.
struct EditChange {
    enum class Target { Cell, Tee, Cup, Par };
    struct Value {
        std::string picture;      // Cell: the tile picture, empty for none
        std::int32_t number = 0;  // Cell: the angle in degrees; Par: the par
        Vector3 position{};       // Tee, Cup: relative to the hole grid
        bool operator==(const Value&) const = default;
    };

    Target target = Target::Cell;
    int hole = 1;  // counted from 1
    int cell = 0;  // Cell only: the cell's index in its grid
    Value before;
    Value after;
};

// Undo and redo of edits. A step is one change, or all the changes of one stroke (an eraser
// dragged over many cells comes back in one undo). A new step drops the steps that were undone.
class EditHistory {
  public:
    static constexpr std::size_t kMaxSteps = 500;
    using Step = std::vector<EditChange>;

    // A change that changes nothing is not kept.
    void Record(const EditChange& change);
    // Changes recorded between these two make one step.
    void BeginStroke();
    void EndStroke();

    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < steps_.size(); }
    // The step to take back (apply each change's `before`, last change first), or nothing.
    std::optional<Step> Undo();
    // The step to do again (apply each change's `after`, in order), or nothing.
    std::optional<Step> Redo();
    void Clear();

  private:
    void DropUndone();

    std::vector<Step> steps_;
    std::size_t done_ = 0;
    bool inStroke_ = false;
    bool strokeStarted_ = false;
};

}  // namespace df
