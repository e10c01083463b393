/*
 * Takes marked-up text to a drawn surface in three steps. Parse turns the string into runs of one
 * style, with line breaks as separate runs. Layout splits those runs into words and spaces, wraps
 * them paragraph by paragraph, and gives the lines and their pieces pixel positions. Render then
 * draws the pieces in white at those positions. Layout gets its font sizes through the TextMeasure
 * it is given while Render asks Fonts, so the two must agree for the pieces to fit.
 */
#include "platform/ui/RichText.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/ui/Fonts.h"

namespace df {
namespace {

struct Style {
    bool bold = false;
    int size = 0;
    bool operator==(const Style&) const = default;
};

class RunBuilder {
  public:
    // Text joins the last run while the style stays the same. A break run is not extended, so text
    // after it starts a new run.
    void Add(char c, Style style) {
        if (!runs_.empty() && !runs_.back().lineBreak && runs_.back().bold == style.bold &&
            runs_.back().size == style.size) {
            runs_.back().text += c;
        } else {
            runs_.push_back({std::string(1, c), style.bold, style.size, false});
        }
    }
    void Break(Style style) { runs_.push_back({"", style.bold, style.size, true}); }
    std::vector<TextRun> Take() { return std::move(runs_); }

  private:
    std::vector<TextRun> runs_;
};

// "<size=N>" with 1 <= N <= kMaxSize; returns the tag length or 0.
std::size_t SizeTag(std::string_view rest, int& size) {
    constexpr std::string_view kOpen = "<size=";
    if (!rest.starts_with(kOpen)) {
        return 0;
    }
    std::size_t close = rest.find('>');
    // The opening part holds no '>', so a match right after it means "<size=>" with no number.
    if (close == std::string_view::npos || close == kOpen.size()) {
        return 0;
    }
    std::string_view digits = rest.substr(kOpen.size(), close - kOpen.size());
    int value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The number must fill the whole tag: "<size=12px>" stops at the 'p' and is refused. A number
    // too large for int is reported through ec. The caller's size is left untouched on refusal.
    if (ec != std::errc{} || end != digits.data() + digits.size() || value < 1 ||
        value > RichText::kMaxSize) {
        return 0;
    }
    size = value;
    return close + 1;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

// Length of the UTF-8 sequence that starts with this byte (1 for stray bytes).
std::size_t CodePointLength(unsigned char c) {
    // The tests run from the highest lead byte down, since a four-byte lead would also pass the
    // lower limits.
    if (c >= 0xF0) {
        return 4;
    }
    if (c >= 0xE0) {
        return 3;
    }
    if (c >= 0xC0) {
        return 2;
    }
    return 1;
}

// A piece of a paragraph that is either all spaces or all non-spaces, in one style. A word whose
// style changes midway, as in "ab<b>cd</b>", is several of these in a row and still wraps as one
// unit.
struct Segment {
    std::string text;
    Style style;
    bool space = false;
};

using Word = std::vector<Segment>;

class LineBuilder {
  public:
    LineBuilder(const TextMeasure& measure, const TextLayoutOptions& options, Style base)
        : measure_(measure), options_(options), base_(base) {}

    // Spaces are held back until the next word arrives, because only then is it known whether they
    // stay on the line or vanish at a wrap. Spaces after the last word are therefore dropped,
    // while those before the first word are kept.
    void Paragraph(const std::vector<Segment>& segments) {
        std::vector<Segment> spaces;
        Word word;
        for (const Segment& s : segments) {
            if (s.space) {
                if (!word.empty()) {
                    PlaceWord(spaces, word);
                    spaces.clear();
                    word.clear();
                }
                spaces.push_back(s);
            } else {
                word.push_back(s);
            }
        }
        if (!word.empty()) {
            PlaceWord(spaces, word);
        } else if (current_.empty()) {
            Append(spaces);  // a line of nothing but spaces keeps them
        }
        // Runs even for an empty paragraph, which is how a blank line gets into the layout.
        Finish();
    }

    TextLayout Take() {
        TextLayout layout;
        int y = 0;
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            TextLine line = Close(lines_[i]);
            line.y = y;
            layout.width = std::max(layout.width, line.width);
            // The spacing moves the next line's top but adds nothing below the last. Two lines of
            // 50 at spacing 1.5 start at 0 and 75, for a total height of 125.
            layout.height = y + line.height;
            y += static_cast<int>(std::lround(static_cast<float>(line.height) *
                                              std::max(0.0f, options_.lineSpacing)));
            layout.lines.push_back(std::move(line));
        }
        // Alignment needs the widest line, known only after the first pass. In a layout 300 wide,
        // a centred line of 200 starts at 50.
        for (TextLine& line : layout.lines) {
            line.x = static_cast<int>(
                std::lround(static_cast<float>(layout.width - line.width) * options_.alignX));
        }
        return layout;
    }

  private:
    int Measure(const Segment& s) const {
        return measure_.Width(s.text, s.style.bold, s.style.size);
    }
    int Measure(const std::vector<Segment>& list) const {
        int w = 0;
        for (const Segment& s : list) {
            w += Measure(s);
        }
        return w;
    }

    bool Wraps() const { return options_.wrapWidth > 0; }

    void PlaceWord(const std::vector<Segment>& spaces, const Word& word) {
        int wordWidth = Measure(word);
        int spaceWidth = Measure(spaces);
        // With a wrap width of 100, a line at 60, a space of 10 and a word of 40 come to 110, so
        // the line ends and the space is dropped.
        if (Wraps() && !current_.empty() && width_ + spaceWidth + wordWidth > options_.wrapWidth) {
            Finish();
        } else {
            Append(spaces);
        }
        // Checked again because the line may be new by now. The word is cut if it is wider than a
        // full line, or if leading spaces leave too little room for it.
        if (Wraps() && wordWidth > options_.wrapWidth - width_) {
            CutWord(word);
        } else {
            Append(word);
        }
    }

    // Fills lines with as many characters as fit, at least one per line.
    void CutWord(const Word& word) {
        Word chunk;
        for (const Segment& s : word) {
            for (std::size_t i = 0; i < s.text.size();) {
                // The minimum keeps a sequence that is cut short at the end of the text from
                // reading past it.
                std::size_t n = std::min(CodePointLength(static_cast<unsigned char>(s.text[i])),
                                         s.text.size() - i);
                // The character is tried on a copy, so the chunk that still fits is intact when
                // the longer one does not.
                Word tryChunk = chunk;
                if (tryChunk.empty() || !(tryChunk.back().style == s.style)) {
                    tryChunk.push_back({"", s.style, false});
                }
                tryChunk.back().text += s.text.substr(i, n);
                if (!chunk.empty() && width_ + Measure(tryChunk) > options_.wrapWidth) {
                    Append(chunk);
                    Finish();
                    chunk.clear();
                    continue;  // retry this character on the new line
                }
                // Leading spaces can fill the line before the first character fits. They get a
                // line of their own, and the retry meets an empty line, where one character is
                // accepted whatever its width, so the loop moves on.
                if (chunk.empty() && !current_.empty() &&
                    width_ + Measure(tryChunk) > options_.wrapWidth) {
                    Finish();
                    continue;
                }
                chunk = std::move(tryChunk);
                i += n;
            }
        }
        // The last chunk stays on the open line, so the next word can follow it there.
        Append(chunk);
    }

    void Append(const std::vector<Segment>& list) {
        for (const Segment& s : list) {
            if (!current_.empty() && current_.back().style == s.style) {
                current_.back().text += s.text;
            } else {
                current_.push_back(s);
            }
            // The joined text is measured again instead of adding widths up, since kerning can
            // make it differ from the sum of its parts.
            width_ = Measure(current_);
        }
    }

    void Finish() {
        lines_.push_back(std::move(current_));
        // A moved-from vector has no guaranteed contents, so it is cleared before the next line
        // uses it.
        current_.clear();
        width_ = 0;
    }

    TextLine Close(const std::vector<Segment>& segments) const {
        TextLine line;
        int x = 0;
        for (const Segment& s : segments) {
            int w = Measure(s);
            line.pieces.push_back({s.text, s.style.bold, s.style.size, x, w});
            x += w;
            // The tallest piece sets the line's height, and the largest ascent sets the baseline
            // that the pieces share.
            line.height = std::max(line.height, measure_.LineSkip(s.style.bold, s.style.size));
            line.ascent = std::max(line.ascent, measure_.Ascent(s.style.bold, s.style.size));
        }
        line.width = x;
        // A blank line has no piece to take a height from, so it gets that of the base style.
        if (segments.empty()) {
            line.height = measure_.LineSkip(base_.bold, base_.size);
            line.ascent = measure_.Ascent(base_.bold, base_.size);
        }
        return line;
    }

    // Held by reference, so the measure and the options must outlive the builder.
    const TextMeasure& measure_;
    const TextLayoutOptions& options_;
    Style base_;
    std::vector<std::vector<Segment>> lines_;
    std::vector<Segment> current_;
    int width_ = 0;
};

// Appends to the paragraph so far, so several runs can build up one paragraph. A new segment
// starts where the style changes or where spaces meet other text, and a tab becomes a single
// space.
void SplitSpaces(const TextRun& run, std::vector<Segment>& out) {
    Style style{run.bold, run.size};
    for (char c : run.text) {
        bool space = IsSpace(c);
        if (out.empty() || out.back().space != space || !(out.back().style == style)) {
            out.push_back({"", style, space});
        }
        out.back().text += c == '\t' ? ' ' : c;
    }
}

}  // namespace

std::string TextLine::plain() const {
    std::string s;
    for (const TextPiece& p : pieces) {
        s += p.text;
    }
    return s;
}

std::vector<TextRun> RichText::Parse(std::string_view text, int baseSize, bool baseBold,
                                     bool markup) {
    RunBuilder out;
    int boldDepth = 0;
    std::vector<int> sizes;
    // The innermost open size wins, and closing it brings back the one before. Bold is a depth
    // count, so nested tags need as many closings, and base bold cannot be closed by a tag.
    auto style = [&] {
        return Style{baseBold || boldDepth > 0, sizes.empty() ? baseSize : sizes.back()};
    };
    for (std::size_t i = 0; i < text.size();) {
        std::string_view rest = text.substr(i);
        if (rest[0] == '\n') {
            out.Break(style());
            ++i;
            continue;
        }
        if (markup && rest[0] == '<') {
            int size = 0;
            if (rest.starts_with("<b>")) {
                ++boldDepth;
                i += 3;
                continue;
            }
            if (rest.starts_with("</b>") && boldDepth > 0) {
                --boldDepth;
                i += 4;
                continue;
            }
            if (std::size_t n = SizeTag(rest, size); n > 0) {
                sizes.push_back(size);
                i += n;
                continue;
            }
            if (rest.starts_with("</size>") && !sizes.empty()) {
                sizes.pop_back();
                i += 7;
                continue;
            }
        }
        // Reached by plain characters and by a '<' that opened no accepted tag, which is then kept
        // as text. Carriage returns are dropped, so "\r\n" gives one break. Going byte by byte is
        // fine for UTF-8, as the bytes tested here do not occur inside longer sequences.
        if (rest[0] != '\r') {
            out.Add(rest[0], style());
        }
        ++i;
    }
    return out.Take();
}

TextLayout RichText::Layout(const std::vector<TextRun>& runs, const TextMeasure& measure,
                            const TextLayoutOptions& options, int baseSize, bool baseBold) {
    LineBuilder lines(measure, options, Style{baseBold, baseSize});
    std::vector<Segment> paragraph;
    for (const TextRun& run : runs) {
        if (run.lineBreak) {
            lines.Paragraph(paragraph);
            paragraph.clear();
        } else {
            SplitSpaces(run, paragraph);
        }
    }
    // The text after the last break still needs its line: "a\n" gives two lines, the second blank,
    // and no runs at all give one blank line.
    if (!paragraph.empty() || runs.empty() || runs.back().lineBreak) {
        lines.Paragraph(paragraph);
    }
    return lines.Take();
}

SDL_Surface* RichText::Render(const TextLayout& layout, const Fonts& fonts) {
    if (layout.width <= 0 || layout.height <= 0) {
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        return nullptr;
    }
    // Transparent white underneath, so blending the white glyphs keeps
    // their edges white and only the alpha fades.
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 0));
    const SDL_Color white{255, 255, 255, 255};
    bool drewAny = false;
    for (const TextLine& line : layout.lines) {
        for (const TextPiece& piece : line.pieces) {
            TTF_Font* font = fonts.Get(piece.bold, piece.size);
            if (!font || piece.text.empty()) {
                continue;
            }
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, piece.text.c_str(), white);
            if (!glyphs) {
                continue;
            }
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
            // Each piece is lowered by the difference in ascent so that baselines meet: with a
            // line ascent of 40, a piece whose font has 30 starts 10 pixels down.
            SDL_Rect at{line.x + piece.x, line.y + line.ascent - TTF_FontAscent(font), glyphs->w,
                        glyphs->h};
            SDL_BlitSurface(glyphs, nullptr, surface, &at);
            SDL_FreeSurface(glyphs);
            drewAny = true;
        }
    }
    // Without a single drawn piece the surface is freed here; otherwise it passes to the caller,
    // who must free it.
    if (!drewAny) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

}  // namespace df
