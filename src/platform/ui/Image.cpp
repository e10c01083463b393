/*
 * Paints a rectangle either from a named texture or as a flat rounded shape. A sprite, when the
 * context has a texture cache, replaces everything else: shadow and outline belong to the flat
 * shape only. The tint multiplies the fill and the outline.
 */
#include "platform/ui/Image.h"

#include "platform/render/DrawContext.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/UiDraw.h"

namespace df {

// The interface textures are nine-sliced so their corners keep their shape.
void Image::DrawSprite(DrawContext& context, const SDL_FRect& r, float radius, Color fill) const {
    if (sprite == "panel") {
        context.textures->DrawPanel(r, radius, fill);
    } else if (sprite == "button" || sprite == "button_pressed") {
        context.textures->DrawButton(r, radius, fill,
                                     sprite == "button_pressed" || tint_ != Color::White());
    } else {
        context.textures->DrawTexture(sprite, r, fill);
    }
}

void Image::Draw(DrawContext& context) {
    if (!ReadyToDraw(context)) {
        return;
    }
    SDL_FRect r = OutputRect(context);
    float k = context.canvasScale;
    float radius = cornerRadius * k;
    Color fill = color * tint_;
    if (!sprite.empty() && context.textures) {
        DrawSprite(context, r, radius, fill);
        return;
    }
    if (shadow) {
        SDL_FRect s{r.x, r.y + 14.0f * k, r.w, r.h};
        UiDraw::Shadow(context, s, radius, 28.0f * k, Color(0, 0, 0, 0.35f * fill.a));
    }
    if (outlineColor.a > 0.0f && outlineWidth > 0.0f) {
        // The outline is a full rounded rectangle that the smaller fill then covers. The radius
        // shrinks by the same width, for example from 24 to 18 for an outline of 6, to keep both
        // curves concentric.
        UiDraw::RoundedRect(context, r, radius, outlineColor * tint_);
        r = UiDraw::Inset(r, outlineWidth * k);
        radius -= outlineWidth * k;
    }
    UiDraw::RoundedRect(context, r, radius, fill);
}

}  // namespace df
