#pragma once

#include <string>

#include "platform/math/Color.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextBlock.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Widget.h"

namespace df {

// A text label. `text` may carry <b> and <size=N> mark-up (N in canvas
// units, like fontSize) and "\n" line breaks. Rendered once and redrawn from
// a cached texture until text, size, style or width change; colour is a tint.
// Labels let the pointer through unless raycastTarget is set.
class Text : public Widget {
  public:
    Text() { raycastTarget = false; }
    explicit Text(std::string initial, int size = 48) : Text() {
        text = std::move(initial);
        fontSize = size;
    }

    std::string text;
    int fontSize = 48;  // canvas units
    Color color = Theme::kInk;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;
    bool richText = true;
    // One line that shrinks to fit its box instead of wrapping: numbers that may grow.
    bool shrinkToFit = false;
    // A soft copy beneath the text (clear: none); offset in canvas units, y down.
    Color shadowColor = Color::Clear();
    Vector2 shadowOffset{0.0f, 4.0f};

    TextStyle style() const;
    void Draw(DrawContext& context) override;

    // How many times the label was rendered to a texture.
    int renders() const { return block_.renders(); }
    // Where the text landed in the last draw, output pixels.
    const SDL_FRect& drawnRect() const { return block_.drawnRect(); }

  private:
    TextBlock block_;
};

}  // namespace df
