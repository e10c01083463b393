#pragma once

#include <functional>

#include "platform/core/Component.h"

namespace df {

class Button;
class GameObject;
class Scene;

// What the back key (Escape, or a phone's back key) does while its object is
// up. Of the scene's active back actions only the one drawn on top takes a
// press, so a panel over the play area answers it before the play area, and
// a dialog over a panel before the panel. Hiding the object takes it out.
//
//     BackAction::Press(panel, closeButton);  // back clicks the panel's close control
//     BackAction::Call(page, [menu] { menu->PreviousPage(); });
//     BackAction::Block(panel);               // back does nothing while it is up
class BackAction : public Component {
  public:
    // Clicked by back (nothing while it cannot be pressed).
    Button* control = nullptr;
    // Run by back when there is no control.
    std::function<void()> onBack;

    static BackAction* Press(GameObject* object, Button* control);
    static BackAction* Call(GameObject* object, std::function<void()> action);
    static BackAction* Block(GameObject* object);

    // The active back action drawn on top, if any.
    static BackAction* Topmost(const Scene& scene);

    void Update() override;

  private:
    void Act();
};

}  // namespace df
