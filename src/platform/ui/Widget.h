#pragma once

#include <SDL.h>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/render/Drawable.h"
#include "platform/ui/UiRect.h"

namespace df {

struct DrawContext;
class Input;
class RectTransform;

// Base of the canvas widgets. A widget lives on an object with a
// RectTransform (without one it has no area: it neither draws nor catches
// the pointer). Hidden (inactive) widgets neither draw nor catch the pointer.
//
// Widgets read the input in their Update. A press on a widget is not taken
// away from game code; game code asks EventSystem whether to ignore it.
// Of overlapping widgets only the one drawn on top receives a press.
class Widget : public Component, public Drawable {
  public:
    // Catches the pointer (blocks what lies beneath and counts for
    // EventSystem::IsPointerOverGameObject).
    bool raycastTarget = true;

    bool onCanvas() const override { return true; }

    RectTransform* rectTransform() const;
    // In play-area pixels; empty without a RectTransform.
    UiRect screenRect() const;
    // In the renderer's output pixels.
    SDL_FRect OutputRect(const DrawContext& context) const;

    virtual bool HitTest(Vector2 screenPoint) const;
    // Takes presses: a press on a child that catches the pointer comes here.
    virtual bool interactive() const { return false; }
    // Above every other widget right now, for drawing and the pointer
    // (an open drop-down list).
    virtual bool overlay() const { return false; }

  protected:
    Input& input() const;
    // The primary pointer went down this frame, on this widget, on top.
    bool PressedThisFrame() const;
    // Drawing: active, enabled and with a context to draw into.
    bool ReadyToDraw(const DrawContext& context) const;
};

}  // namespace df
