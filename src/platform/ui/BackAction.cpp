#include "platform/ui/BackAction.h"

#include "platform/core/EngineCore.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

namespace df {

BackAction* BackAction::Press(GameObject* object, Button* control) {
    auto* action = object->AddComponent<BackAction>();
    action->control = control;
    return action;
}

BackAction* BackAction::Call(GameObject* object, std::function<void()> action) {
    auto* back = object->AddComponent<BackAction>();
    back->onBack = std::move(action);
    return back;
}

BackAction* BackAction::Block(GameObject* object) {
    return object->AddComponent<BackAction>();
}

BackAction* BackAction::Topmost(const Scene& scene) {
    std::vector<GameObject*> order = EventSystem::DrawOrder(scene);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        for (const auto& c : (*it)->components()) {
            if (auto* back = dynamic_cast<BackAction*>(c.get());
                back && back->isActiveAndEnabled()) {
                return back;
            }
        }
    }
    return nullptr;
}

// Every back action looks; the one on top takes the press, so it acts once
// even when acting opens another panel that has a back action of its own.
void BackAction::Update() {
    Input& input = core().Get<Input>();
    if (!input.GetBackDown() || Topmost(scene()) != this) {
        return;
    }
    input.TakeBack();
    Act();
}

void BackAction::Act() {
    if (control) {
        control->Click();
    } else if (onBack) {
        onBack();
    }
}

}  // namespace df
