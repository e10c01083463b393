#pragma once

#include <SDL.h>

#include "platform/core/Component.h"
#include "platform/core/HierarchyStamp.h"
#include "platform/math/Vector2.h"
#include "platform/ui/UiRect.h"

namespace df {

struct DrawContext;

// The rectangle of a widget, laid out in its parent's rectangle (the nearest
// ancestor with a RectTransform, or the whole canvas) as in the familiar
// engine: canvas units, x to the right and y UP, (0, 0) the parent's
// lower-left corner in anchors and pivot.
//
// - anchorMin / anchorMax: corners in 0..1 of the parent rect. Equal anchors
//   pin a point; apart, the rect stretches with the parent.
// - pivot: 0..1 inside the rect; anchoredPosition is the pivot's offset from
//   the anchor point, and scaling (the object's local scale) happens about it.
// - sizeDelta: the size, added to the anchors' span.
//
// An object carrying a Canvas always covers the whole canvas.
class RectTransform : public Component {
  public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100.0f, 100.0f};

    // Fills the parent, inset by these canvas units on each side.
    void Stretch(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);
    // Anchors and pivot at one point of the parent, a fixed size, an offset.
    void Pin(Vector2 anchor, Vector2 size, Vector2 position = {});

    // On the canvas, canvas units, y up, after the scales of this object and
    // its parents.
    UiRect rect() const;
    // The product of this object's and its parents' scales.
    Vector2 scaleOnCanvas() const;
    // In play-area pixels, origin top left, y down (what input reports).
    UiRect screenRect() const;
    // In the renderer's output pixels.
    SDL_FRect OutputRect(const DrawContext& context) const;

    // Moves the pivot onto a play-area pixel (a label that follows a ball).
    void SetScreenPosition(Vector2 screenPoint);

    // Canvas units <-> play-area pixels.
    Vector2 CanvasToScreen(Vector2 canvasPoint) const;
    Vector2 ScreenToCanvas(Vector2 screenPoint) const;

  private:
    // canvas = origin + scale * local
    struct Mapping {
        Vector2 origin{0.0f, 0.0f};
        Vector2 scale{1.0f, 1.0f};
        Vector2 Apply(Vector2 p) const {
            return {origin.x + scale.x * p.x, origin.y + scale.y * p.y};
        }
    };
    struct Placement {
        UiRect local;     // in the parent's unscaled units
        Vector2 pivotAt;  // pivot, same units
        Mapping parent;   // parent units -> canvas
        Mapping own;      // own units (children's parent units) -> canvas
    };
    Placement Place() const;
    // Whether this object carries the canvas, and the nearest rect above it, looked up again
    // only when the shape of the scenes changed: layout asks every frame.
    void LookUp() const;
    mutable bool onCanvas_ = false;
    mutable const RectTransform* parentRect_ = nullptr;
    mutable HierarchyStamp::Value lookedUpAt_;
    const RectTransform* ParentRect() const;
    Vector2 CanvasSize() const;
};

}  // namespace df
