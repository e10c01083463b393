#include "app/ShotPlanner.h"

#include <chrono>

namespace df {

namespace {
// Simulated shots the solver may spend on one plan.
constexpr int kRobustTrials = 6000;
constexpr int kPlainTrials = 20000;
}  // namespace

ShotPlanner::~ShotPlanner() {
    cancel_ = true;
    if (future_.valid()) {
        future_.wait();
    }
}

void ShotPlanner::Start(Request request) {
    if (future_.valid()) {
        future_.wait();
    }
    request_ = std::move(request);
    cancel_ = false;
    future_ = std::async(std::launch::async,
                         [this, request = request_] { return Solve(request, &cancel_); });
}

std::optional<ShotPlanner::Plan> ShotPlanner::Take(bool wait) {
    if (!future_.valid()) {
        return std::nullopt;
    }
    if (!wait && future_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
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
