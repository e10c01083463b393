/*
 * Resolves a widget's area through the RectTransform on its own object and answers the pointer and
 * drawing questions that its subclasses ask; the transform is looked up again on each call, so no
 * pointer to it is kept here.
 */
#include "platform/ui/Widget.h"

#include "platform/core/EngineCore.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/DrawContext.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace df {

RectTransform* Widget::rectTransform() const {
    return gameObject()->GetComponent<RectTransform>();
}

UiRect Widget::screenRect() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->screenRect() : UiRect{};
}

SDL_FRect Widget::OutputRect(const DrawContext& context) const {
    RectTransform* rt = rectTransform();
    return rt ? rt->OutputRect(context) : SDL_FRect{};
}

bool Widget::HitTest(Vector2 screenPoint) const {
    return screenRect().Contains(screenPoint);
}

Input& Widget::input() const {
    return core().Get<Input>();
}

bool Widget::PressedThisFrame() const {
    const Input& in = input();
    // The button test comes first, so PressTarget is asked only in a frame with a press.
    return in.GetMouseButtonDown(0) &&
           EventSystem::PressTarget(scene(), in.mousePosition()) == this;
}

bool Widget::ReadyToDraw(const DrawContext& context) const {
    return context.renderer && isActiveAndEnabled() && rectTransform() != nullptr;
}

}  // namespace df
