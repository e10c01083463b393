#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/UiRect.h"

namespace df {

class Fonts;
class UiTextures;
struct DrawContext;

// How a block of text is set. Sizes are canvas units.
struct TextStyle {
    int fontSize = 40;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;
    bool richText = true;
    // One line, made smaller when it is wider than its box (never wrapped).
    bool shrinkToFit = false;
    bool operator==(const TextStyle&) const = default;
};

// Text drawn into a box, rendered once to a texture and drawn from it until
// what it shows changes. Colour is a tint, so changing it costs no rendering.
class TextBlock {
  public:
    TextBlock() = default;
    TextBlock(const TextBlock&) = delete;
    TextBlock& operator=(const TextBlock&) = delete;
    ~TextBlock();

    // `box` is in output pixels. Text wider than a box it does not wrap in
    // is cut to its right part when `keepEnd` is set (typing), else it overflows.
    void Draw(DrawContext& context, const std::string& text, const TextStyle& style, Color color,
              const SDL_FRect& box, bool keepEnd = false);
    // The same, with a copy in `shadow` offset by `offset` output pixels
    // beneath. `scale` (the rect's scale on the canvas) shrinks or grows the
    // drawn text without laying it out again: `box` is the scaled rect.
    void DrawWithShadow(DrawContext& context, const std::string& text, const TextStyle& style,
                        Color color, const SDL_FRect& box, Color shadow, Vector2 offset,
                        Vector2 scale = {1.0f, 1.0f});

    // How many times a texture was rendered.
    int renders() const { return renders_; }
    // Where the last drawn text ended up, in output pixels (empty if nothing).
    const SDL_FRect& drawnRect() const { return drawn_; }

  private:
    struct Key {
        std::string text;
        TextStyle style;
        float scale = 0.0f;
        int wrapWidth = 0;
        const SDL_Renderer* renderer = nullptr;
        const Fonts* fonts = nullptr;
        bool operator==(const Key&) const = default;
    };

    void Rebuild(DrawContext& context, Key key);
    // Renders if needed; false when there is nothing to draw.
    bool Prepare(DrawContext& context, const std::string& text, const TextStyle& style,
                 float layoutWidth);
    void Blit(DrawContext& context, const TextStyle& style, Color color, const SDL_FRect& box,
              bool keepEnd, Vector2 offset, Vector2 scale);
    void Release();

    Key key_;
    bool built_ = false;
    std::weak_ptr<UiTextures> store_;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int renders_ = 0;
    SDL_FRect drawn_{};
};

}  // namespace df
