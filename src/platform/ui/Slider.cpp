/*
 * Holds a number within a range, lets the pointer move it and draws it as a track with a handle.
 * Update begins a drag on a press and passes the pointer through FollowPointer to SetValue, the
 * same path code uses, so both raise the event. The drag flag lasts across frames until release,
 * disabling or loss of interactability.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/render/DrawContext.h"
#include "platform/ui/UiDraw.h"

namespace df {

float Slider::Clamp(float v) const {
    // minValue may be the larger one, for a slider that falls to the right; std::clamp needs its
    // bounds in order.
    float lo = std::min(minValue, maxValue);
    float hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
}

void Slider::SetValue(float v) {
    float next = Clamp(v);
    // Compared after clamping and rounding, so dragging beyond an end or within one whole step
    // raises no further events.
    if (next == value_) {
        return;
    }
    value_ = next;
    onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    float span = maxValue - minValue;
    return span == 0.0f ? 0.0f : std::clamp((value_ - minValue) / span, 0.0f, 1.0f);
}

bool Slider::HitTest(Vector2 p) const {
    UiRect r = screenRect();
    // Half the height is the radius Draw gives the handle, whose centre reaches the track's ends.
    float grow = r.height * 0.5f;
    float margin = r.height * touchMargin;
    return UiRect{r.x - grow, r.y - margin, r.width + 2 * grow, r.height + 2 * margin}.Contains(p);
}

void Slider::FollowPointer(Vector2 p) {
    UiRect r = screenRect();
    if (r.width <= 0.0f) {
        return;
    }
    float t = std::clamp((p.x - r.x) / r.width, 0.0f, 1.0f);
    SetValue(minValue + (maxValue - minValue) * t);
}

// A range set in the scene after the value pulls the value into it.
void Slider::Start() {
    value_ = Clamp(value_);
}

void Slider::Update() {
    const Input& in = input();
    if (!interactable) {
        dragging_ = false;
        return;
    }
    if (PressedThisFrame()) {
        dragging_ = true;
    }
    if (!dragging_) {
        return;
    }
    // Followed before the release check, so a press and release within one frame still moves the
    // handle.
    FollowPointer(in.mousePosition());
    if (in.GetMouseButtonUp(0) || !in.GetMouseButton(0)) {
        dragging_ = false;
    }
}

void Slider::OnDisable() {
    dragging_ = false;
}

void Slider::Draw(DrawContext& context) {
    if (!ReadyToDraw(context)) {
        return;
    }
    SDL_FRect r = OutputRect(context);
    Color tint = interactable ? Color::White() : Color(0.7f, 0.7f, 0.7f, 0.8f);
    float trackH = r.h * 0.36f;
    SDL_FRect track{r.x, r.y + (r.h - trackH) * 0.5f, r.w, trackH};
    UiDraw::RoundedRect(context, track, trackH * 0.5f, trackColor * tint);
    float hx = r.x + r.w * normalizedValue();
    // Never narrower than the track is high, which keeps the rounded ends whole at the minimum.
    SDL_FRect fill{track.x, track.y, std::max(trackH, hx - r.x), trackH};
    UiDraw::RoundedRect(context, fill, trackH * 0.5f, fillColor * tint);
    float radius = r.h * 0.5f;
    Vector2 c{hx, r.y + r.h * 0.5f};
    UiDraw::Circle(context, {c.x, c.y + radius * 0.12f}, radius, Color(0, 0, 0, 0.25f));
    UiDraw::Circle(context, c, radius, handleColor * tint);
    UiDraw::Circle(context, c, radius * 0.42f, fillColor * tint);
}

}  // namespace df
