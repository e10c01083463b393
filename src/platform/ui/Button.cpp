/*
 * Turns a pointer press and release into a click and shows the button's state. Update keeps two
 * flags, tracking_ (a press began here) and over_ (the pointer is on it now), and pressed(), the
 * tint and the sink of the face derive from them. With an Image on the object Update passes it the
 * tint and Draw paints nothing; otherwise Draw paints shadow, edge, face and gloss, back to front.
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/DrawContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiDraw.h"

namespace df {

void Button::Click() {
    if (interactable) {
        onClick.Invoke();
    }
}

Color Button::StateTint() const {
    if (!interactable) {
        return disabledTint;
    }
    return pressed() ? pressedTint : Color::White();
}

bool Button::ownLook() const {
    return gameObject()->GetComponent<Image>() == nullptr;
}

float Button::labelSink() const {
    // The face sinks 0.6 of the 12-unit edge when pressed: 7.2 units, leaving 4.8 of the edge in
    // view.
    return pressed() && ownLook() ? kDepth * 0.6f : 0.0f;
}

void Button::Update() {
    const Input& in = input();
    if (!interactable) {
        tracking_ = false;
    } else {
        if (PressedThisFrame()) {
            tracking_ = true;
        }
        over_ = HitTest(in.mousePosition());
        if (tracking_ && in.GetMouseButtonUp(0)) {
            // Cleared before Click, so the handlers already see the button as released.
            tracking_ = false;
            if (over_) {
                Click();
            }
        } else if (tracking_ && !in.GetMouseButton(0)) {
            // The pointer is no longer held and no release arrived this frame, so the press is
            // dropped without a click.
            tracking_ = false;
        }
    }
    if (Image* image = gameObject()->GetComponent<Image>()) {
        image->SetTint(StateTint());
    }
}

void Button::OnDisable() {
    tracking_ = false;
    over_ = false;
}

void Button::Draw(DrawContext& context) {
    if (!ReadyToDraw(context) || !ownLook()) {
        return;
    }
    SDL_FRect r = OutputRect(context);
    float k = context.canvasScale;
    float depth = kDepth * k;
    float radius = cornerRadius * k;
    Color tint = StateTint();
    float sink = labelSink() * k;
    UiDraw::Shadow(context, {r.x, r.y + depth, r.w, r.h - depth}, radius, 18.0f * k,
                   Color(0, 0, 0, 0.28f * tint.a));
    UiDraw::RoundedRect(context, {r.x, r.y + depth, r.w, r.h - depth}, radius, edgeColor * tint);
    SDL_FRect face{r.x, r.y + sink, r.w, r.h - depth};
    UiDraw::RoundedRect(context, face, radius, color * tint);
    // A light band on the upper half gives the face some gloss.
    SDL_FRect gloss{face.x + 14.0f * k, face.y + 10.0f * k, face.w - 28.0f * k, face.h * 0.42f};
    UiDraw::RoundedRect(context, gloss, std::max(0.0f, radius - 10.0f * k),
                        Color(1, 1, 1, 0.12f * tint.a), 3.0f * k);
}

}  // namespace df
