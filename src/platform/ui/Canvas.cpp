#include "platform/ui/Canvas.h"

#include "platform/engine/Engine.h"

namespace df {

Vector2 Canvas::SizeFor(Vector2 screenSize) {
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) {
        return {kReferenceWidth, kReferenceHeight};
    }
    return {kReferenceHeight * screenSize.x / screenSize.y, kReferenceHeight};
}

float Canvas::ScaleFor(Vector2 screenSize) {
    return screenSize.y > 0.0f ? screenSize.y / kReferenceHeight : 0.0f;
}

Vector2 Canvas::size() const {
    return SizeFor(engine().screenSize());
}

float Canvas::scale() const {
    return ScaleFor(engine().screenSize());
}

}  // namespace df
