#pragma once

#include <string>

#include "app/GameFolders.h"
#include "app/Options.h"
#include "platform/engine/Engine.h"

namespace df {

// Builds the engine the options ask for and runs the game to its end.
class GameApp {
  public:
    static EngineConfig ConfigFor(const Options& options, const GameFolders& folders);
    // Returns the process exit code.
    static int Run(const Options& options);
    // The game's data/ and shipped courses/ as found from the executable.
    static std::string DataDir();
    static std::string CoursesDir();
    // One built-in scene name per line, in build order.
    static std::string SceneNames();
};

}  // namespace df
