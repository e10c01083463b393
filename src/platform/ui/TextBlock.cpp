/*
 * Turns text into a single texture and draws from it until its key changes. Both draw calls go
 * through Prepare, which compares text, style, canvas scale, layout width, renderer and fonts with
 * the last key and rebuilds on a difference; Blit then places the texture in the box. Colour is
 * not part of the key and is applied while drawing. The texture belongs to the fonts' store, so
 * the raw pointer may be used only while the weak handle to that store is alive.
 */
#include "platform/ui/TextBlock.h"

#include <algorithm>
#include <cmath>

#include "platform/render/DrawContext.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UiTextures.h"

namespace df {
namespace {

int PixelSize(int canvasSize, float scale) {
    return std::clamp(static_cast<int>(std::lround(static_cast<float>(canvasSize) * scale)), 1,
                      RichText::kMaxSize);
}

// Smaller sizes until the line fits; every run keeps its size relative to the base.
TextLayout ShrinkToWidth(const Fonts& fonts, std::vector<TextRun>& runs,
                         const TextLayoutOptions& options, int& base, bool bold, int width,
                         TextLayout layout) {
    for (int tries = 0; tries < 6 && width > 0 && layout.width > width && base > 1; ++tries) {
        float factor = static_cast<float>(width) / static_cast<float>(layout.width);
        int smaller = std::clamp(static_cast<int>(static_cast<float>(base) * factor), 1, base - 1);
        for (TextRun& run : runs) {
            // Uses the old base, so base may change only after this loop. Going from 40 to 26, a
            // run of 80 becomes 52.
            run.size = std::max(1, run.size * smaller / base);
        }
        base = smaller;
        layout = RichText::Layout(runs, fonts, options, base, bold);
    }
    return layout;
}

}  // namespace

TextBlock::~TextBlock() {
    Release();
}

void TextBlock::Release() {
    // An expired store has already freed its textures in its destructor, so the pointer is then
    // just dropped.
    if (auto store = store_.lock(); store && texture_) {
        store->Destroy(texture_);
    }
    texture_ = nullptr;
    store_.reset();
    width_ = 0;
    height_ = 0;
}

void TextBlock::Rebuild(DrawContext& context, Key key) {
    Release();
    key_ = std::move(key);
    // Set before the steps that can fail, so a key that gives no texture is not tried again on
    // every draw, only once the key changes.
    built_ = true;
    ++renders_;
    const TextStyle& style = key_.style;
    int base = PixelSize(style.fontSize, key_.scale);
    std::vector<TextRun> runs =
        RichText::Parse(key_.text, style.fontSize, style.bold, style.richText);
    for (TextRun& run : runs) {
        run.size = PixelSize(run.size, key_.scale);
    }
    TextLayoutOptions options;
    // A shrinking line is laid out without a wrap width; the key's width serves below as the limit
    // to shrink to.
    options.wrapWidth = style.shrinkToFit ? 0 : key_.wrapWidth;
    options.alignX = HorizontalFactor(style.alignment);
    options.lineSpacing = style.lineSpacing;
    TextLayout layout = RichText::Layout(runs, *context.fonts, options, base, style.bold);
    if (style.shrinkToFit) {
        layout = ShrinkToWidth(*context.fonts, runs, options, base, style.bold, key_.wrapWidth,
                               std::move(layout));
    }
    SDL_Surface* surface = RichText::Render(layout, *context.fonts);
    if (!surface) {
        return;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(context.renderer, surface);
    width_ = surface->w;
    height_ = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) {
        width_ = height_ = 0;
        return;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // From here the store owns the texture, and the block may free it only through the store.
    store_ = context.fonts->texturesHandle();
    texture_ = context.fonts->textures().Adopt(texture);
}

bool TextBlock::Prepare(DrawContext& context, const std::string& text, const TextStyle& style,
                        float layoutWidth) {
    drawn_ = {};
    if (!context.renderer || !context.fonts) {
        return false;
    }
    // The width is 0 when the text neither wraps nor shrinks, so resizing the box then causes no
    // new rendering. Otherwise it is at least 1, which keeps a very narrow box from being read as
    // no wrapping.
    Key key{text,
            style,
            context.canvasScale,
            style.wrap || style.shrinkToFit
                ? std::max(1, static_cast<int>(std::lround(layoutWidth)))
                : 0,
            context.renderer,
            context.fonts};
    // An equal key does not prove that the texture still exists: once the store is gone it must be
    // rendered again.
    if (!built_ || !(key == key_) || (texture_ && store_.expired())) {
        Rebuild(context, std::move(key));
    }
    return texture_ && !store_.expired();
}

void TextBlock::Blit(DrawContext& context, const TextStyle& style, Color color,
                     const SDL_FRect& box, bool keepEnd, Vector2 offset, Vector2 scale) {
    // Set on every pass, because shadow and text share one texture and would otherwise inherit
    // each other's colour.
    SDL_SetTextureColorMod(texture_, Color::ToByte(color.r), Color::ToByte(color.g),
                           Color::ToByte(color.b));
    SDL_SetTextureAlphaMod(texture_, Color::ToByte(color.a));
    SDL_Rect src{0, 0, width_, height_};
    float w = static_cast<float>(width_);
    // A texture 300 wide in a box of 200 is read from x = 100, which leaves its last 200 pixels.
    if (keepEnd && w > box.w && box.w > 0) {
        src.w = static_cast<int>(box.w);
        src.x = width_ - src.w;
        w = static_cast<float>(src.w);
    }
    w *= scale.x;
    float h = static_cast<float>(height_) * scale.y;
    // The factor shares out the free space: text 120 wide in a box of 200 starts 40 in at a factor
    // of 0.5. Text wider than the box makes that space negative and spills over.
    float x = box.x + (box.w - w) * HorizontalFactor(style.alignment);
    float y = box.y + (box.h - h) * VerticalFactor(style.alignment);
    if (keepEnd && src.x > 0) {
        x = box.x;
    }
    SDL_FRect at{std::round(x + offset.x), std::round(y + offset.y), w, h};
    SDL_RenderCopyF(context.renderer, texture_, &src, &at);
    // An offset shadow pass is not recorded, so the stored rectangle is that of the text itself.
    if (offset.x == 0.0f && offset.y == 0.0f) {
        drawn_ = at;
    }
}

void TextBlock::Draw(DrawContext& context, const std::string& text, const TextStyle& style,
                     Color color, const SDL_FRect& box, bool keepEnd) {
    if (Prepare(context, text, style, box.w)) {
        Blit(context, style, color, box, keepEnd, {}, {1.0f, 1.0f});
    }
}

void TextBlock::DrawWithShadow(DrawContext& context, const std::string& text,
                               const TextStyle& style, Color color, const SDL_FRect& box,
                               Color shadow, Vector2 offset, Vector2 scale) {
    drawn_ = {};
    // The width is divided by the scale so that the layout stays the same while the rect is
    // scaled: a box of 100 at scale 0.5 is laid out at 200. A scale of zero or less leaves before
    // the division.
    if (scale.x <= 0.0f || scale.y <= 0.0f || !Prepare(context, text, style, box.w / scale.x)) {
        return;
    }
    if (shadow.a > 0.0f) {
        Blit(context, style, shadow, box, false, {offset.x * scale.x, offset.y * scale.y}, scale);
    }
    Blit(context, style, color, box, false, {}, scale);
}

}  // namespace df
