/*
 * Checks markup parsing, line layout and rendering, where each stage feeds the next: Parse turns a
 * string into styled runs, Layout breaks the runs into positioned lines, and Render paints those
 * lines onto a surface. Parsed runs are compared through a compact printed form, which keeps a
 * mismatch readable. Most layout tests use a simple measure with round numbers, so the expected
 * widths and heights can be worked out by hand. The render tests use real fonts and therefore
 * check relations and pixel counts rather than fixed glyph sizes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/ui/Fonts.h"
#include "platform/ui/RichText.h"

namespace df {
namespace {

TextRun R(std::string text, int size = 40, bool bold = false) {
    return {std::move(text), bold, size, false};
}
TextRun B(std::string text, int size = 40) {
    return R(std::move(text), size, true);
}
TextRun Br(int size = 40, bool bold = false) {
    return {"", bold, size, true};
}

// A bold run "x" at size 40 prints as [b40:x] and a regular one as [40:x]. A line break prints as
// [br] whatever its size or weight.
std::string Show(const std::vector<TextRun>& runs) {
    std::string s;
    for (const TextRun& r : runs) {
        s += r.lineBreak ? "[br]"
                         : "[" + std::string(r.bold ? "b" : "") + std::to_string(r.size) + ":" +
                               r.text + "]";
    }
    return s;
}

// The name becomes part of the test's name, so it must stay unique after the clean-up done where
// the cases are listed.
struct ParseCase {
    const char* name;
    std::string input;
    std::vector<TextRun> expected;
};

class RichTextParse : public testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, SplitsIntoStyledRuns) {
    const ParseCase& c = GetParam();
    std::vector<TextRun> runs = RichText::Parse(c.input, 40, false);
    EXPECT_EQ(Show(runs), Show(c.expected)) << c.input;
}

// Bold nests: in "double bold" the first closer leaves y bold, so x and y join into one run. Bold
// and size close independently: in "crossed tags" c has lost its bold but keeps size 20. Tags that
// are unknown, have an unusable size or close nothing stay in the text as written, while an
// unclosed tag holds to the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextParse,
    testing::Values(
        ParseCase{"plain", "Level 12", {R("Level 12")}}, ParseCase{"empty", "", {}},
        ParseCase{"bold", "<b>Park</b> course", {B("Park"), R(" course")}},
        ParseCase{"size", "a<size=30>2</size>c", {R("a"), R("2", 30), R("c")}},
        ParseCase{"nested", "<b>x<size=20>y</size>z</b>w", {B("x"), B("y", 20), B("z"), R("w")}},
        ParseCase{"nested sizes",
                  "<size=10>a<size=20>b</size>c</size>",
                  {R("a", 10), R("b", 20), R("c", 10)}},
        ParseCase{"double bold", "<b><b>x</b>y</b>z", {B("xy"), R("z")}},
        ParseCase{"crossed tags",
                  "<b>a<size=20>b</b>c</size>d",
                  {B("a"), B("b", 20), R("c", 20), R("d")}},
        ParseCase{
            "unknown tag", "<i>hi</i> <color=red>x</color>", {R("<i>hi</i> <color=red>x</color>")}},
        ParseCase{"unclosed bold", "<b>open to the end", {B("open to the end")}},
        ParseCase{"unclosed size", "x<size=25>big", {R("x"), R("big", 25)}},
        ParseCase{"stray closers", "x</b></size>y", {R("x</b></size>y")}},
        ParseCase{"bad sizes",
                  "<size=abc>a<size=0>b<size=>c<size=-3>d<size=99999>e",
                  {R("<size=abc>a<size=0>b<size=>c<size=-3>d<size=99999>e")}},
        ParseCase{"lone bracket", "1 < 2 > 0", {R("1 < 2 > 0")}},
        ParseCase{"line breaks", "a\nb\n\nc", {R("a"), Br(), R("b"), Br(), Br(), R("c")}},
        ParseCase{"break keeps style", "<b>a\nb</b>", {B("a"), Br(40, true), B("b")}},
        ParseCase{"course label", "<b>Park</b>\n9 Holes", {B("Park"), Br(), R("9 Holes")}},
        ParseCase{"stroke line",
                  "\n<b>Ann</b>'s Stroke: <size=30>2</size>",
                  {Br(), B("Ann"), R("'s Stroke: "), R("2", 30)}},
        ParseCase{"utf8", "<b>Zoë</b> ✓", {B("Zoë"), R(" ✓")}}),
    [](const testing::TestParamInfo<ParseCase>& param) {
        std::string n = param.param.name;
        // GoogleTest accepts only letters, digits and underscores here, so "nested sizes" becomes
        // nested_sizes. The cast is needed because isalnum is undefined for negative char values.
        for (char& ch : n) {
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return n;
    });

// Turning markup off affects tags only; a newline still splits the text.
TEST(RichTextParse, MarkupOffKeepsTagsAsText) {
    EXPECT_EQ(Show(RichText::Parse("<b>x</b>\ny", 40, false, false)),
              Show({R("<b>x</b>"), Br(), R("y")}));
}

// Closing a tag goes back to the base style, not to regular. With a bold base both letters have
// the same style and merge into one run.
TEST(RichTextParse, BoldBaseStaysBoldAfterClosing) {
    EXPECT_EQ(Show(RichText::Parse("<b>a</b>b", 40, true)), Show({B("ab")}));
}

// Every character is half its size wide; lines are 1.25 sizes apart.
class FixedMeasure : public TextMeasure {
  public:
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so characters are counted,
    // not bytes: "Zoë" is four bytes but three characters, 3 * 40 / 2 = 60 px at size 40.
    int Width(const std::string& s, bool /*bold*/, int size) const override {
        int n = 0;
        for (char c : s) {
            n += (static_cast<unsigned char>(c) & 0xC0) == 0x80 ? 0 : 1;
        }
        return n * size / 2;
    }
    // Size 40 gives 50 px and size 80 gives 100 px, the heights expected in the layout tests.
    int LineSkip(bool /*bold*/, int size) const override { return size * 5 / 4; }
    int Ascent(bool /*bold*/, int size) const override { return size; }
};

std::vector<std::string> Lines(const TextLayout& layout) {
    std::vector<std::string> out;
    for (const TextLine& l : layout.lines) {
        out.push_back(l.plain());
    }
    return out;
}

// Parses and lays out with a regular base of size 40. A wrap of 0 means no width limit, so only
// newlines break lines.
TextLayout Lay(const std::string& text, int wrap, float alignX = 0.0f, float spacing = 1.0f) {
    FixedMeasure m;
    TextLayoutOptions o;
    o.wrapWidth = wrap;
    o.alignX = alignX;
    o.lineSpacing = spacing;
    return RichText::Layout(RichText::Parse(text, 40, false), m, o, 40, false);
}

using Strings = std::vector<std::string>;

struct WrapCase {
    std::string text;
    int wrap;
    Strings lines;
};

class RichTextWrap : public testing::TestWithParam<WrapCase> {};

// "hello world" is 11 characters or 220 px, so it fits at 220 and breaks at 219, and the space at
// the break is dropped. A word too long for a line is cut: at 90 px four characters, 80 px, fit.
// Even at 5 px a line takes one character, or layout could not move on.
TEST_P(RichTextWrap, BreaksLines) {
    const WrapCase& c = GetParam();
    EXPECT_EQ(Lines(Lay(c.text, c.wrap)), c.lines) << c.text << " at " << c.wrap;
}

// At size 40 a character is 20 px wide.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextWrap,
    testing::Values(WrapCase{"hello world", 0, {"hello world"}},
                    WrapCase{"hello world", 220, {"hello world"}},
                    WrapCase{"hello world", 219, {"hello", "world"}},
                    WrapCase{"aa bb cc", 110, {"aa bb", "cc"}},
                    WrapCase{"aa   bb", 60, {"aa", "bb"}},
                    WrapCase{"abcdefghij", 90, {"abcd", "efgh", "ij"}},
                    WrapCase{"ab abcdefghij", 90, {"ab", "abcd", "efgh", "ij"}},
                    WrapCase{"x", 5, {"x"}}, WrapCase{"a\n\nb", 0, {"a", "", "b"}},
                    WrapCase{"one two\nthree", 100, {"one", "two", "three"}},
                    WrapCase{"ab<b>cd</b> ef", 100, {"abcd", "ef"}}, WrapCase{"", 100, {""}}));

TEST(RichTextLayout, LineHeightFollowsTheTallestRunAndSpacingSpreadsLines) {
    TextLayout l = Lay("a<size=80>B</size>\nc", 0, 0.0f, 1.5f);
    ASSERT_EQ(l.lines.size(), 2u);
    // The size 80 run sets the height, 80 * 5 / 4 = 100. Spacing 1.5 moves the next line to 150,
    // but the last line adds only its plain 50, for a total of 200.
    EXPECT_EQ(l.lines[0].height, 100);
    EXPECT_EQ(l.lines[0].ascent, 80);
    EXPECT_EQ(l.lines[0].width, 20 + 40);
    EXPECT_EQ(l.lines[0].pieces[1].x, 20);
    EXPECT_EQ(l.lines[1].y, 150);
    EXPECT_EQ(l.height, 150 + 50);
}

TEST(RichTextLayout, EmptyLinesKeepTheBaseHeight) {
    TextLayout l = Lay("\nx", 0);
    ASSERT_EQ(l.lines.size(), 2u);
    // The first line has no run to measure, so it takes its height from the base size: 40 * 5 / 4
    // = 50.
    EXPECT_EQ(l.lines[0].height, 50);
    EXPECT_EQ(l.lines[1].y, 50);
}

TEST(RichTextLayout, AlignmentPlacesEachLineInTheWidestLine) {
    TextLayout centre = Lay("abcd\nab", 0, 0.5f);
    // The widest line is "abcd" at 80 px, which leaves "ab" 40 px to spare: half of it when
    // centred, all of it when aligned right.
    EXPECT_EQ(centre.width, 80);
    EXPECT_EQ(centre.lines[0].x, 0);
    EXPECT_EQ(centre.lines[1].x, 20);
    TextLayout right = Lay("abcd\nab", 0, 1.0f);
    EXPECT_EQ(right.lines[1].x, 40);
}

TEST(RichTextLayout, WrappedLinesNeverExceedTheWidth) {
    std::string text = "The quick brown fox jumps over the lazy dog again and again";
    for (int wrap : {30, 75, 130, 333}) {
        TextLayout l = Lay(text, wrap);
        for (const TextLine& line : l.lines) {
            // A line holds at least one character, 20 px at this size, so the limit cannot go
            // lower even for a narrower wrap.
            EXPECT_LE(line.width, std::max(wrap, 20)) << line.plain() << " at " << wrap;
        }
    }
}

TEST(RichTextRender, DrawsAntiAliasedWhiteTextTheSizeOfItsLayout) {
    Fonts fonts;
    TextLayoutOptions o;
    auto runs = RichText::Parse("<b>Ann</b>'s Stroke: <size=30>2</size>", 24, false);
    TextLayout layout = RichText::Layout(runs, fonts, o, 24, false);
    SDL_Surface* s = RichText::Render(layout, fonts);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, layout.width);
    EXPECT_EQ(s->h, layout.height);
    int solid = 0;
    int partial = 0;
    int tinted = 0;
    auto* px = static_cast<Uint32*>(s->pixels);
    // Running one index through w * h relies on four-byte pixels and rows without padding.
    for (int i = 0; i < s->w * s->h; ++i) {
        Uint8 r, g, b, a;
        SDL_GetRGBA(px[i], s->format, &r, &g, &b, &a);
        solid += a == 255;
        partial += a > 0 && a < 255;
        // Visible pixels must stay near white in every channel, even where they are partly
        // transparent; fully transparent ones are ignored because their colour does not show.
        tinted += a > 0 && std::min({r, g, b}) < 250;
    }
    // The caller owns the surface that Render returns; px points into it and must not be used
    // after this.
    SDL_FreeSurface(s);
    EXPECT_GT(solid, 20);
    EXPECT_GT(partial, 20) << "edges are blended";
    EXPECT_EQ(tinted, 0) << "glyph edges stay white so a tint colours them evenly";
}

TEST(RichTextRender, BoldAndBiggerRunsMeasureWider) {
    Fonts fonts;
    EXPECT_GT(fonts.Width("Stroke", true, 30), fonts.Width("Stroke", false, 30));
    EXPECT_GT(fonts.Width("Stroke", false, 40), fonts.Width("Stroke", false, 30));
    EXPECT_EQ(fonts.Width("", false, 30), 0);
}

TEST(RichTextRender, EmptyTextRendersNothing) {
    Fonts fonts;
    TextLayout layout = RichText::Layout(RichText::Parse("", 24, false), fonts, {}, 24, false);
    EXPECT_EQ(layout.width, 0);
    // With no width there is nothing to paint, so callers must be ready for a null surface.
    EXPECT_EQ(RichText::Render(layout, fonts), nullptr);
}

}  // namespace
}  // namespace df
