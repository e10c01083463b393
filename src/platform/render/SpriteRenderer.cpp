#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/DrawContext.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureCache.h"

namespace df {

namespace {

// One sprite's placement in output pixels: centre, unturned size, angle
// (SDL's, clockwise) and flips.
struct Placement {
    Vector2 centre;
    float w = 0;
    float h = 0;
    double angle = 0;
    int flip = SDL_FLIP_NONE;
};

void Copy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const Placement& at, float lx0,
          float ly0, float lx1, float ly1) {
    SDL_FRect dst{at.centre.x + lx0, at.centre.y + ly0, lx1 - lx0, ly1 - ly0};
    SDL_FPoint pivot{-lx0, -ly0};  // every piece turns about the sprite's centre
    SDL_RenderCopyExF(r, t, src, &dst, at.angle, &pivot, static_cast<SDL_RendererFlip>(at.flip));
}

// The texture over the placement, whole or as nine slices.
void Lay(SDL_Renderer* r, SDL_Texture* t, const TextureLook& look, const Placement& at) {
    float hw = at.w * 0.5f;
    float hh = at.h * 0.5f;
    if (look.slice <= 0) {
        Copy(r, t, nullptr, at, -hw, -hh, hw, hh);
        return;
    }
    int tw = 0;
    int th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    int sb = std::min({look.slice, tw / 2, th / 2});
    // Keep the border at its painted size relative to a square sprite of the short side.
    float db = std::min(
        {static_cast<float>(sb) / static_cast<float>(std::min(tw, th)) * std::min(at.w, at.h), hw,
         hh});
    const int sx[4] = {0, sb, tw - sb, tw};
    const int sy[4] = {0, sb, th - sb, th};
    const float dx[4] = {-hw, -hw + db, hw - db, hw};
    const float dy[4] = {-hh, -hh + db, hh - db, hh};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            SDL_Rect src{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
            if (src.w > 0 && src.h > 0 && dx[i + 1] > dx[i] && dy[j + 1] > dy[j]) {
                Copy(r, t, &src, at, dx[i], dy[j], dx[i + 1], dy[j + 1]);
            }
        }
    }
}

void DrawTinted(SDL_Renderer* r, SDL_Texture* t, const TextureLook& look, bool opaque,
                const Placement& at, Color tint) {
    TextureCache::Tint(t, tint);
    // Opaque pictures drawn square need no blending.
    bool solid = opaque && tint.a >= 1.0f && std::fmod(std::fabs(at.angle), 90.0) < 1e-3;
    SDL_SetTextureBlendMode(t, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    Lay(r, t, look, at);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Channels above 1: add the excess on top, like an over-bright tint.
    Color excess{std::max(tint.r - 1.0f, 0.0f), std::max(tint.g - 1.0f, 0.0f),
                 std::max(tint.b - 1.0f, 0.0f), tint.a};
    if (excess.r > 0.0f || excess.g > 0.0f || excess.b > 0.0f) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_ADD);
        TextureCache::Tint(t, {excess.r * tint.a, excess.g * tint.a, excess.b * tint.a, 1.0f});
        Lay(r, t, look, at);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
}

// Discs cast a soft round shadow; other shapes a dark copy of themselves,
// turned with them, a little down and to the right.
void DrawShadow(DrawContext& context, SDL_Texture* t, const TextureLook& look, Placement at,
                float alpha) {
    float off = std::min(at.w, at.h) * 0.08f;
    if (look.round) {
        SDL_Texture* shadow = context.textures->Texture("shadow");
        if (!shadow) {
            return;
        }
        float sw = at.w * 1.25f;
        float sh = at.h * 1.25f;
        SDL_FRect sd{at.centre.x - sw * 0.5f + off, at.centre.y - sh * 0.5f + off * 1.4f, sw, sh};
        TextureCache::Tint(shadow, {1, 1, 1, alpha});
        SDL_RenderCopyF(context.renderer, shadow, nullptr, &sd);
        return;
    }
    off = std::clamp(off, 2.0f, 8.0f * context.canvasScale * 2.0f);
    at.flip = SDL_FLIP_NONE;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    for (float k : {1.6f, 0.8f}) {
        Placement s = at;
        s.centre += Vector2{off * k * 0.7f, off * k};
        TextureCache::Tint(t, {0, 0, 0, alpha * 0.22f});
        Lay(context.renderer, t, look, s);
    }
}

}  // namespace

void SpriteRenderer::Draw(DrawContext& context) {
    if (!context.textures) {
        return;
    }
    SDL_Texture* texture = context.textures->Texture(sprite);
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
    Placement at;
    at.centre = p.output;
    at.w = size.x * std::fabs(scale.x) * p.pixelsPerUnit * anim;
    at.h = size.y * std::fabs(scale.y) * p.pixelsPerUnit * anim;
    if (at.w < 0.05f || at.h < 0.05f) {
        return;
    }
    at.w += 2.0f * bleedPixels;
    at.h += 2.0f * bleedPixels;
    // Skip what lies wholly outside the play area (with room for rotation).
    float reach = std::max(at.w, at.h);
    const SDL_Rect& v = context.viewport;
    if (at.centre.x + reach < static_cast<float>(v.x) ||
        at.centre.x - reach > static_cast<float>(v.x + v.w) ||
        at.centre.y + reach < static_cast<float>(v.y) ||
        at.centre.y - reach > static_cast<float>(v.y + v.h)) {
        return;
    }
    if (flipX != (scale.x < 0.0f)) {
        at.flip |= SDL_FLIP_HORIZONTAL;
    }
    if (flipY != (scale.y < 0.0f)) {
        at.flip |= SDL_FLIP_VERTICAL;
    }
    at.angle = -static_cast<double>(transform().rotation());
    texture = context.textures->Level(texture, std::max(at.w, at.h));
    TextureLook look = context.textures->LookOf(texture);
    if (look.alongLong && at.h > at.w) {
        // A long picture laid on a tall sprite: turn it a quarter to run along.
        std::swap(at.w, at.h);
        at.angle += 90.0;
    }
    Color tint = color;
    tint.a *= Animator::AlphaFor(gameObject());
    if (dropShadow) {
        DrawShadow(context, texture, look, at, std::min(tint.a, 1.0f));
    }
    DrawTinted(context.renderer, texture, look, context.textures->IsOpaque(texture), at, tint);
}

}  // namespace df
