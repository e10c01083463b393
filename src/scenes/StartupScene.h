#pragma once

#include "platform/math/Vector2.h"

namespace df {

class GameObject;
class Scene;

// The start-up scene (build index 0): the ad manager, the object kept across
// loads, the title screen with its loading bar, and `load`, which shows the
// start-up adverts at 6 s and opens the main menu at 8 s.
class StartupScene {
  public:
    static void Build(Scene& scene);
    // The game's name with discs dropping into a pocket (also on the main menu);
    // animated, a disc keeps falling into the pocket.
    static GameObject* BuildLogo(Scene& scene, GameObject* parent, Vector2 anchor, Vector2 position,
                                 bool animated = false);
};

}  // namespace df
