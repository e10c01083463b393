#pragma once

#include <functional>
#include <string>

#include "assets/DiscSkin.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/TextAnchor.h"

namespace df {

class Button;
class GameObject;
class Image;
class Scene;
class Text;

// Small helpers the scenes use to lay out their canvas widgets. Positions are
// canvas units (1080x1920 reference, y up) relative to an anchor of the parent.
class UiKit {
  public:
    static GameObject* Canvas(Scene& scene, const std::string& name);
    // A widget-less rectangle, for grouping.
    static GameObject* Box(Scene& scene, GameObject* parent, const std::string& name,
                           Vector2 anchor, Vector2 size, Vector2 position = {});
    static Image* Panel(Scene& scene, GameObject* parent, const std::string& name, Vector2 anchor,
                        Vector2 size, Vector2 position, Color color);
    // A panel covering the whole canvas with a dimmed backdrop (`dim` its opacity)
    // and a card in the middle (moved by cardPosition).
    static GameObject* Dialog(Scene& scene, GameObject* parent, const std::string& name,
                              Vector2 cardSize, GameObject** card, Vector2 cardPosition = {},
                              float dim = 0.72f);
    static Text* Label(Scene& scene, GameObject* parent, const std::string& name,
                       const std::string& text, int size, Vector2 anchor, Vector2 boxSize,
                       Vector2 position = {}, TextAnchor align = TextAnchor::MiddleCenter);
    // One of Art's textures, tinted.
    static Image* Picture(Scene& scene, GameObject* parent, const std::string& name,
                          const std::string& sprite, Vector2 anchor, Vector2 size,
                          Vector2 position = {}, Color tint = Color::White());
    // A disc painted with a skin.
    static Image* Disc(Scene& scene, GameObject* parent, const std::string& name,
                       const DiscSkin& skin, Vector2 anchor, float diameter, Vector2 position = {});
    // A captioned button that taps when pressed (see Taps), then calls onClick.
    static Button* MakeButton(Scene& scene, GameObject* parent, const std::string& name,
                              const std::string& caption, Vector2 anchor, Vector2 size,
                              Vector2 position, Color color, std::function<void()> onClick);
    // A press of the button sounds a soft tap, from the one "UiTap" source of its scene, under
    // whatever the press then does. Add before the button's own listeners.
    static void Taps(Scene& scene, Button& button);
};

}  // namespace df
