/*
 * Packs a label's public fields into a style on each draw and passes it to the text block, which
 * decides whether anything must be rendered again. A label directly under a button also takes on
 * that button's sink and tint.
 */
#include "platform/ui/Text.h"

#include "platform/core/GameObject.h"
#include "platform/render/DrawContext.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace df {

TextStyle Text::style() const {
    return {fontSize, bold, alignment, wrap, lineSpacing, richText, shrinkToFit};
}

void Text::Draw(DrawContext& context) {
    if (!ReadyToDraw(context)) {
        return;
    }
    SDL_FRect box = OutputRect(context);
    if (box.w <= 0.0f || box.h <= 0.0f) {
        return;
    }
    Color tint = Color::White();
    // A button's label sinks with its face and fades when it is disabled.
    if (Transform* parent = transform().parent()) {
        if (auto* button = parent->gameObject()->GetComponent<Button>()) {
            box.y += button->labelSink() * context.canvasScale;
            tint = button->labelTint();
        }
    }
    // The shadow is multiplied by the same tint, so it fades with the text.
    block_.DrawWithShadow(context, text, style(), color * tint, box, shadowColor * tint,
                          shadowOffset * context.canvasScale, rectTransform()->scaleOnCanvas());
}

}  // namespace df
