/*
 * Draws an object's sprite or disc skin as a textured rectangle. Draw takes the texture from Art,
 * projects the position, and scales the size by the object, the view and its animation. It gives
 * up early on what cannot be seen, lays the shadow down first, and leaves the picture itself to
 * DrawTinted.
 */
#include "platform/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/Animator.h"
#include "platform/Art.h"
#include "platform/DrawContext.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"

namespace df {

namespace {

void DrawTinted(SDL_Renderer* r, SDL_Texture* t, bool opaque, const SDL_FRect& dst, double angle,
                SDL_RendererFlip flip, Color tint) {
    Art::Tint(t, tint);
    // Opaque pictures drawn square need no blending.
    bool solid = opaque && tint.a >= 1.0f && std::fmod(std::fabs(angle), 90.0) < 1e-3;
    SDL_SetTextureBlendMode(t, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyExF(r, t, nullptr, &dst, angle, nullptr, flip);
    // Art shares its cached textures between sprites, so the blend mode is put back after each
    // special draw.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Channels above 1: add the excess on top, like an over-bright tint.
    Color excess{std::max(tint.r - 1.0f, 0.0f), std::max(tint.g - 1.0f, 0.0f),
                 std::max(tint.b - 1.0f, 0.0f), tint.a};
    if (excess.r > 0.0f || excess.g > 0.0f || excess.b > 0.0f) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_ADD);
        // Additive blending multiplies by alpha, so alpha is folded into the channels and passed
        // as 1. Red 1.5 at alpha 0.8 adds 0.5 * 0.8 = 0.4 red.
        Art::Tint(t, {excess.r * tint.a, excess.g * tint.a, excess.b * tint.a, 1.0f});
        SDL_RenderCopyExF(r, t, nullptr, &dst, angle, nullptr, flip);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
}

}  // namespace

void SpriteRenderer::Draw(DrawContext& context) {
    if (!context.art) {
        return;
    }
    SDL_Texture* texture = skin ? context.art->SkinTexture(*skin) : context.art->Texture(sprite);
    if (!texture) {
        return;
    }
    Vector3 pos = transform().position();
    Renderer::Projected p = Renderer::Project(context, pos);
    if (!p.visible) {
        return;
    }
    Vector3 scale = transform().lossyScale();
    float anim = Animator::ScaleFor(gameObject());
    float w = size.x * std::fabs(scale.x) * p.pixelsPerUnit * anim;
    float h = size.y * std::fabs(scale.y) * p.pixelsPerUnit * anim;
    // Also catches a scale or animation that has shrunk to zero.
    if (w < 0.05f || h < 0.05f) {
        return;
    }
    SDL_FRect dst{p.output.x - w * 0.5f, p.output.y - h * 0.5f, w, h};
    // Skip what lies wholly outside the play area (cheap culling with room
    // for rotation).
    float reach = std::max(w, h);
    const SDL_Rect& v = context.viewport;
    // The reach is the whole longer side, more than any rotated corner needs: a 40 by 10 sprite
    // has corners about 20.6 from its centre and a reach of 40.
    if (p.output.x + reach < static_cast<float>(v.x) ||
        p.output.x - reach > static_cast<float>(v.x + v.w) ||
        p.output.y + reach < static_cast<float>(v.y) ||
        p.output.y - reach > static_cast<float>(v.y + v.h)) {
        return;
    }
    int flip = SDL_FLIP_NONE;
    // A negative scale mirrors the picture, and together with flipX the two cancel out. The size
    // above uses the absolute scale.
    if (flipX != (scale.x < 0.0f)) {
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (flipY != (scale.y < 0.0f)) {
        flip |= SDL_FLIP_VERTICAL;
    }
    // SDL turns clockwise for positive angles, hence the sign change.
    double angle = -static_cast<double>(transform().rotation());
    Color tint = color;
    tint.a *= Animator::AlphaFor(gameObject());
    if (dropShadow) {
        if (SDL_Texture* shadow = context.art->Texture("shadow")) {
            float sw = w * 1.25f;
            float sh = h * 1.25f;
            float off = std::min(w, h) * 0.08f;
            // The shadow falls to the lower right: a 100 by 100 sprite gets one 125 across, moved
            // 8 right and 11.2 down. It is not rotated with the sprite.
            SDL_FRect sd{p.output.x - sw * 0.5f + off, p.output.y - sh * 0.5f + off * 1.4f, sw, sh};
            // The shadow fades along with the sprite.
            Art::Tint(shadow, {1, 1, 1, std::min(tint.a, 1.0f)});
            SDL_RenderCopyF(context.renderer, shadow, nullptr, &sd);
        }
    }
    DrawTinted(context.renderer, texture, context.art->IsOpaque(texture), dst, angle,
               static_cast<SDL_RendererFlip>(flip), tint);
}

}  // namespace df
