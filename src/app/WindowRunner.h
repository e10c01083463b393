#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/Options.h"

namespace df {

class Engine;
class Runner;

// The two ways the game runs after its scene is loaded: in a window, with
// frames on the fixed step and a render every display frame; or headless, as
// fast as possible, drawing only for a requested screenshot.
class WindowRunner {
  public:
    // The play area the engine works in for an output of the asked size: the
    // 9:16 box that fits it. Call before the first scene loads.
    static void SetPlayArea(Engine& engine, const Options& options);

    // Return the process exit code. `afterFirstFrame` runs once the window has shown its first
    // (blank) frame: what the first frame does not need starts there.
    static int RunWindow(Engine& engine, Runner& runner, const Options& options,
                         const std::function<void()>& afterFirstFrame = {});
    static int RunHeadless(Engine& engine, Runner& runner, const Options& options);

    // How many fixed steps to run for `elapsed` seconds of real time, with
    // the remainder kept in `accumulator`; never more than `maxSteps`, so a
    // stall (a dragged window, a debugger) does not fast-forward play.
    static int StepsDue(double elapsed, double step, int maxSteps, double& accumulator);

    static constexpr int kMaxCatchUp = 5;
};

}  // namespace df
