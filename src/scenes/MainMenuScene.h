#pragma once

namespace df {

class Scene;

// The main menu (build index 1): balance and level, Play, and the settings,
// store, how-to-play, upgrades and exit panels.
class MainMenuScene {
  public:
    static void Build(Scene& scene);
};

}  // namespace df
