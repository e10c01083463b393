#include "app/ShotPlanner.h"

#include <chrono>

namespace df {

namespace {
// Simulated shots the solver may spend on one plan.
constexpr int kRobustTrials = 6000;
constexpr int kPlainTrials = 20000;
// A search still running ends before its request goes; one never started (deferred)
// is dropped, not run.
void Settle(std::future<ShotPlanner::Plan>& future) {
    if (future.valid() &&
        future.wait_for(std::chrono::seconds(0)) != std::future_status::deferred) {
        future.wait();
    }
}

}  // namespace

ShotPlanner::~ShotPlanner() {
    cancel_ = true;
    Settle(future_);
}

void ShotPlanner::Start(Request request) {
    Settle(future_);
    request_ = std::move(request);
    cancel_ = false;
#ifdef __EMSCRIPTEN__
    // The browser build has no threads: the search runs when the plan is taken.
    constexpr auto kPolicy = std::launch::deferred;
#else
    constexpr auto kPolicy = std::launch::async;
#endif
    future_ = std::async(kPolicy, [this, request = request_] { return Solve(request, &cancel_); });
}

std::optional<ShotPlanner::Plan> ShotPlanner::Take(bool wait) {
    if (!future_.valid()) {
        return std::nullopt;
    }
    // A deferred search (the browser's) counts as ready: taking it runs it.
    if (!wait && future_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) {
        return std::nullopt;
    }
    return future_.get();
}

ShotPlanner::Plan ShotPlanner::Solve(const Request& request, const std::atomic<bool>* cancel) {
    if (request.bonus) {
        SectionSolver::Options options;
        options.maxTrials = kRobustTrials;
        options.cancel = cancel;
        SectionSolver solver(request.section, options);
        return solver.BonusShot(request.table.cue);
    }
    Plan furthest;
    for (bool robust : {true, false}) {
        SectionSolver::Options options;
        options.freeStart = request.breaking;
        options.robust = robust;
        options.maxTrials = robust ? kRobustTrials : kPlainTrials;
        options.cancel = cancel;
        SectionSolver solver(request.section, options);
        SectionSolver::Result result =
            solver.SolveFrom(request.table, request.breaking, request.shotsLeft);
        const std::vector<SectionSolver::Shot>& line =
            result.cleared ? result.plan : result.bestLine;
        if (line.empty()) {
            continue;
        }
        if (result.cleared) {
            return line.front();
        }
        if (!furthest) {
            furthest = line.front();
        }
    }
    return furthest;
}

}  // namespace df
