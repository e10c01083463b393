#pragma once

#include <array>

namespace df {

class GameObject;
class LevelManager;
class OviaRewardAD;
class Scene;
class Slider;
class Text;
class UIGameManager;

// The level mode's HUD and panels, wired to the shot budget and the level builder.
class LevelPanels {
  public:
    struct Built {
        Text* strokes = nullptr;
        GameObject* hud = nullptr;
        Slider* breakSlider = nullptr;
    };
    // Creates the HUD canvas and every panel; fills the labels and panels of
    // the two components and binds the buttons to their operations.
    static Built Build(Scene& scene, UIGameManager& budget, LevelManager& levels,
                       OviaRewardAD& video, GameObject* breakLine);
};

}  // namespace df
