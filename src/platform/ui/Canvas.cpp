/*
 * Turns play-area pixels into canvas units by fixing the height at 1920, so a square area is also
 * 1920 units across.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/EngineCore.h"

namespace df {

Vector2 Canvas::SizeFor(Vector2 screenSize) {
    // With no usable area, fall back rather than divide by zero.
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) {
        return {kReferenceWidth, kReferenceHeight};
    }
    return {kReferenceHeight * screenSize.x / screenSize.y, kReferenceHeight};
}

float Canvas::ScaleFor(Vector2 screenSize) {
    return screenSize.y > 0.0f ? screenSize.y / kReferenceHeight : 0.0f;
}

Vector2 Canvas::size() const {
    return SizeFor(core().screenSize());
}

float Canvas::scale() const {
    return ScaleFor(core().screenSize());
}

}  // namespace df
