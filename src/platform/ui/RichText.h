#pragma once

#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/TextMeasure.h"

namespace df {

class Fonts;

// A stretch of text in one style. A line break is a run of its own.
struct TextRun {
    std::string text;
    bool bold = false;
    int size = 0;
    bool lineBreak = false;
    bool operator==(const TextRun&) const = default;
};

// One placed stretch of a laid-out line; x is from the line's left edge.
struct TextPiece {
    std::string text;
    bool bold = false;
    int size = 0;
    int x = 0;
    int width = 0;
};

struct TextLine {
    std::vector<TextPiece> pieces;
    int x = 0;  // offset from the layout's left edge (alignment)
    int y = 0;  // top of the line
    int width = 0;
    int height = 0;
    int ascent = 0;
    std::string plain() const;
};

struct TextLayout {
    std::vector<TextLine> lines;
    int width = 0;
    int height = 0;
};

struct TextLayoutOptions {
    int wrapWidth = 0;    // pixels; 0 lays every paragraph on one line
    float alignX = 0.0f;  // 0 left, 0.5 centre, 1 right
    float lineSpacing = 1.0f;
};

// The label mark-up: <b>...</b> and <size=N>...</size>, nested, with "\n"
// line breaks. Tags it does not know, and closing tags with nothing open,
// stay as literal text; an unclosed tag runs to the end.
class RichText {
  public:
    static std::vector<TextRun> Parse(std::string_view text, int baseSize, bool baseBold,
                                      bool markup = true);
    // Word wrap at spaces; a word wider than the wrap width is cut between
    // characters. Sizes are pixel sizes. Trailing spaces at a wrap are dropped.
    static TextLayout Layout(const std::vector<TextRun>& runs, const TextMeasure& measure,
                             const TextLayoutOptions& options, int baseSize, bool baseBold);
    // White anti-aliased text on a transparent surface (tint it when drawing).
    // Null for an empty layout or when no face could be opened.
    static SDL_Surface* Render(const TextLayout& layout, const Fonts& fonts);

    static constexpr int kMaxSize = 512;
};

}  // namespace df
