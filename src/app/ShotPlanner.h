#pragma once

#include <atomic>
#include <optional>

#include "levels/SectionSolver.h"
#include "levels/SectionTemplate.h"
#include "platform/core/BackgroundTask.h"

namespace df {

// Plans the built-in player's next shot with the section solver on a worker
// thread, in the solver's own simulated world, so the game's frames go on
// while it thinks. One plan at a time.
class ShotPlanner {
  public:
    struct Request {
        SectionTemplate section;
        SectionSolver::Table table;
        bool breaking = false;  // the cue disc may still be placed on the break line
        int shotsLeft = SectionSolver::kShotBudget;
        bool bonus = false;  // every target is down: sink the cue disc itself
    };
    // The first shot of the line found, if any.
    using Plan = std::optional<SectionSolver::Shot>;

    void Start(Request request);
    bool busy() const { return task_.busy(); }
    // What the plan in progress was asked for (valid while busy).
    const Request& request() const { return request_; }
    // The plan once the worker is done, waiting for it when `wait` is set;
    // nothing while it still thinks.
    std::optional<Plan> Take(bool wait);

    // The search itself, on the calling thread: a line that survives small
    // aim errors first, then any line, then the line that got furthest.
    static Plan Solve(const Request& request, const std::atomic<bool>* cancel = nullptr);

  private:
    Request request_;
    BackgroundTask<Plan> task_;
};

}  // namespace df
