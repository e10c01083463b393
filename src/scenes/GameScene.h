#pragma once

namespace df {

class Scene;

// The play scene "Game": the table, the cue ball named "Player", the managers
// of shot play and the HUD.
class GameScene {
  public:
    static void Build(Scene& scene);
};

}  // namespace df
