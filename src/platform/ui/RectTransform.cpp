/*
 * Works out where a rectangle lies on the canvas and converts it to play-area and output pixels.
 * Place climbs through the nearest ancestor rects to the canvas and returns with the local
 * rectangle and its mapping to canvas units. The public queries and SetScreenPosition start from
 * that result, which is computed anew on each call, so changed anchors or scales count at once.
 * Only the links between rects are cached, by LookUp.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/core/EngineCore.h"
#include "platform/core/GameObject.h"
#include "platform/core/HierarchyStamp.h"
#include "platform/render/DrawContext.h"
#include "platform/ui/Canvas.h"

namespace df {

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    pivot = {0.5f, 0.5f};
    // Insets of 10 left and 30 right in a parent 100 wide give a width of 60 and a centre moved by
    // -10 to 40, so the rect runs from 10 to 70.
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

void RectTransform::Pin(Vector2 anchor, Vector2 size, Vector2 position) {
    anchorMin = anchor;
    anchorMax = anchor;
    pivot = anchor;
    sizeDelta = size;
    anchoredPosition = position;
}

Vector2 RectTransform::CanvasSize() const {
    return Canvas::SizeFor(core().screenSize());
}

const RectTransform* RectTransform::ParentRect() const {
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        // Ancestors without a RectTransform are passed over, so their scale plays no part in the
        // layout.
        if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) {
            return rt;
        }
    }
    return nullptr;
}

void RectTransform::LookUp() const {
    HierarchyStamp::Value now = HierarchyStamp::Now();
    // parentRect_ is a raw pointer that holds only for the stamp it was found under, so this must
    // run before either cached field is read.
    if (now != lookedUpAt_) {
        onCanvas_ = gameObject()->GetComponent<Canvas>() != nullptr;
        parentRect_ = ParentRect();
        lookedUpAt_ = now;
    }
}

RectTransform::Placement RectTransform::Place() const {
    Placement p;
    LookUp();
    // The object's own anchors and scale are ignored here, and both mappings stay the identity.
    if (onCanvas_) {
        Vector2 size = CanvasSize();
        p.local = {0.0f, 0.0f, size.x, size.y};
        p.pivotAt = p.local.center();
        return p;
    }
    UiRect parentRect;
    if (const RectTransform* parent = parentRect_) {
        // Children lay out in the parent's rect, in its units, through its scale.
        Placement above = parent->Place();
        parentRect = above.local;
        p.parent = above.own;
    } else {
        Vector2 size = CanvasSize();
        parentRect = {0.0f, 0.0f, size.x, size.y};
    }
    Vector2 span{parentRect.width, parentRect.height};
    Vector2 size{(anchorMax.x - anchorMin.x) * span.x + sizeDelta.x,
                 (anchorMax.y - anchorMin.y) * span.y + sizeDelta.y};
    // The pivot also picks the point between the anchors: with anchors 0 and 1 and pivot 0.5, the
    // offset is measured from the parent's middle.
    Vector2 anchorAt{parentRect.x + span.x * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x),
                     parentRect.y + span.y * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y)};
    p.pivotAt = anchorAt + anchoredPosition;
    p.local = {p.pivotAt.x - size.x * pivot.x, p.pivotAt.y - size.y * pivot.y, size.x, size.y};
    Vector3 s = transform().localScale();
    // own(q) = parent(pivot + s * (q - pivot))
    p.own.scale = {p.parent.scale.x * s.x, p.parent.scale.y * s.y};
    // Keeps the pivot still under scaling: with an unscaled parent, pivot 100 and scale 2 give
    // origin -100, and 2 * 100 - 100 is 100 again.
    p.own.origin = p.parent.Apply({p.pivotAt.x * (1.0f - s.x), p.pivotAt.y * (1.0f - s.y)});
    return p;
}

UiRect RectTransform::rect() const {
    Placement p = Place();
    Vector2 a = p.own.Apply({p.local.x, p.local.y});
    Vector2 b = p.own.Apply({p.local.xMax(), p.local.yMax()});
    // A negative scale swaps the corners, so the smaller coordinate and the absolute size are
    // taken.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

Vector2 RectTransform::scaleOnCanvas() const {
    Placement p = Place();
    return {std::abs(p.own.scale.x), std::abs(p.own.scale.y)};
}

Vector2 RectTransform::CanvasToScreen(Vector2 c) const {
    float k = Canvas::ScaleFor(core().screenSize());
    return {c.x * k, (Canvas::kReferenceHeight - c.y) * k};
}

Vector2 RectTransform::ScreenToCanvas(Vector2 s) const {
    float k = Canvas::ScaleFor(core().screenSize());
    if (k <= 0.0f) {
        return {};
    }
    return {s.x / k, Canvas::kReferenceHeight - s.y / k};
}

UiRect RectTransform::screenRect() const {
    UiRect r = rect();
    // With y up on the canvas, the top edge is yMax; the conversion flips it to the smaller screen
    // y.
    Vector2 topLeft = CanvasToScreen({r.x, r.yMax()});
    float k = Canvas::ScaleFor(core().screenSize());
    return {topLeft.x, topLeft.y, r.width * k, r.height * k};
}

SDL_FRect RectTransform::OutputRect(const DrawContext& context) const {
    UiRect r = rect();
    float k = context.canvasScale;
    return {static_cast<float>(context.viewport.x) + r.x * k,
            static_cast<float>(context.viewport.y) + (Canvas::kReferenceHeight - r.yMax()) * k,
            r.width * k, r.height * k};
}

void RectTransform::SetScreenPosition(Vector2 screenPoint) {
    Placement p = Place();
    Vector2 target = ScreenToCanvas(screenPoint);
    // Undoes the parent's mapping, because anchoredPosition is in parent units. A zero scale has
    // no inverse, so that axis uses 0.
    Vector2 local{
        p.parent.scale.x != 0.0f ? (target.x - p.parent.origin.x) / p.parent.scale.x : 0.0f,
        p.parent.scale.y != 0.0f ? (target.y - p.parent.origin.y) / p.parent.scale.y : 0.0f};
    anchoredPosition += local - p.pivotAt;
}

}  // namespace df
