/*
 * Runs the section solver for one shot at a time, on a worker through Start and Take or directly
 * through Solve. Both ways share the same search, and the worker's cancel flag is handed down to
 * each solver.
 */
#include "app/ShotPlanner.h"

#include <utility>

namespace df {

namespace {
// Simulated shots the solver may spend on one plan.
constexpr int kRobustTrials = 6000;
constexpr int kPlainTrials = 20000;
}  // namespace

// A plan still running ends before its request goes.
void ShotPlanner::Start(Request request) {
    task_.Cancel();
    request_ = std::move(request);
    // The worker gets its own copy of the request, so it never reads request_ while another thread
    // uses it.
    task_.Start(
        [request = request_](const std::atomic<bool>& cancel) { return Solve(request, &cancel); });
}

std::optional<ShotPlanner::Plan> ShotPlanner::Take(bool wait) {
    return task_.Take(wait);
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
    // The robust pass goes first; the plain one, with its larger budget, runs only if that did not
    // clear the section. Together they may use 6000 + 20000 = 26000 trials.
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
        // The robust pass's partial line wins over the plain pass's, but a clearing line from the
        // plain pass still beats both.
        if (!furthest) {
            furthest = line.front();
        }
    }
    return furthest;
}

}  // namespace df
