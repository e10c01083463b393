/*
 * Draws a text widget by handing its fields to a text block as a style, unless it is not ready or
 * its box is empty.
 */
#include "platform/Text.h"

#include "platform/DrawContext.h"

namespace df {

TextStyle Text::style() const {
    return {fontSize, bold, alignment, wrap, lineSpacing, richText};
}

void Text::Draw(DrawContext& context) {
    if (!ReadyToDraw(context)) {
        return;
    }
    SDL_FRect box = OutputRect(context);
    if (box.w <= 0.0f || box.h <= 0.0f) {
        return;
    }
    // The canvas scale brings the shadow offset to the box's output scale.
    block_.DrawWithShadow(context, text, style(), color, box, shadowColor,
                          shadowOffset * context.canvasScale);
}

}  // namespace df
