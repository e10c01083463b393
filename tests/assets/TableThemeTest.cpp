/*
 * Checks that the table's look changes every twenty levels and that play stays readable on each
 * look. The level tests pin which band a level falls in and when a new table is announced. The
 * contrast tests first pin the ratio itself, then apply it to the felt as painted, so a change to
 * a texture or to the palette can fail them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "assets/Art.h"
#include "assets/Palette.h"
#include "assets/TableTheme.h"

namespace df {
namespace {

TEST(TableTheme, EveryBandOfTwentyLevelsHasItsOwnTable) {
    struct Case {
        int level;
        int band;
    };
    // Levels below 1 count as the first band, and the bands repeat after level 100: 100 is in band
    // 4, and 101 is back in band 0.
    const Case cases[] = {{-3, 0}, {0, 0},  {1, 0},  {20, 0},  {21, 1},  {40, 1}, {41, 2},
                          {61, 3}, {80, 3}, {81, 4}, {100, 4}, {101, 0}, {121, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(TableTheme::BandOf(c.level), c.band) << c.level;
        EXPECT_EQ(TableTheme::ForLevel(c.level).band, c.band) << c.level;
    }
    std::set<std::string> names;
    for (int band = 0; band < TableTheme::kCount; ++band) {
        names.insert(TableTheme::Of(band).name);
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(TableTheme::kCount));
    // The announcement belongs to the first level of a band; 20 and 22, on either side, get an
    // empty text.
    EXPECT_EQ(TableTheme::Intro(21), "A new table: Steel Blue");
    EXPECT_EQ(TableTheme::Intro(20), "");
    EXPECT_EQ(TableTheme::Intro(22), "");
    EXPECT_EQ(TableTheme::Intro(1), "A new table: Club Green");
}

TEST(TableTheme, ContrastIsTheUsualRatio) {
    // Black and white give (1 + 0.05) / (0 + 0.05) = 21, although the darker colour is passed
    // first.
    EXPECT_NEAR(TableTheme::Contrast(Color::Black(), Color::White()), 21.0f, 0.01f);
    EXPECT_NEAR(TableTheme::Contrast(Palette::kCue, Palette::kCue), 1.0f, 1e-6f);
    EXPECT_NEAR(TableTheme::Contrast(Color::Hex(0x777777), Color::White()), 4.48f, 0.02f);
}

// The felt as painted, brightest and darkest tones (the 1st and 99th percentile of its
// pixels, so a stray speck does not decide).
struct FeltRange {
    float darkest;
    float brightest;
};

FeltRange PaintedFelt(const std::string& texture) {
    SDL_Surface* s = Art::Paint(texture);
    std::vector<float> lum;
    for (int y = 0; y < s->h; y += 2) {
        for (int x = 0; x < s->w; x += 2) {
            const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
            Uint8 r, g, b, a;
            // Goes through the surface's format, so the result does not depend on the order of the
            // bytes.
            SDL_GetRGBA(*reinterpret_cast<const Uint32*>(p), s->format, &r, &g, &b, &a);
            lum.push_back(TableTheme::Luminance(Color(r / 255.0f, g / 255.0f, b / 255.0f)));
        }
    }
    SDL_FreeSurface(s);
    std::sort(lum.begin(), lum.end());
    // With 10000 sorted samples these are numbers 100 and 9900.
    return {lum[lum.size() / 100], lum[lum.size() * 99 / 100]};
}

// The lower of the ratios against the felt's two ends. For a luminance of 0.5 on felt from 0.05 to
// 0.1 they are 0.55 / 0.10 = 5.5 and 0.55 / 0.15 = 3.67, so 3.67 counts.
float WorstContrast(Color c, FeltRange felt) {
    auto ratio = [](float a, float b) {
        return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
    };
    float l = TableTheme::Luminance(c);
    return std::min(ratio(l, felt.darkest), ratio(l, felt.brightest));
}

TEST(TableTheme, TargetsAndHazardRimsStandOutFromEveryFelt) {
    for (int band = 0; band < TableTheme::kCount; ++band) {
        const TableTheme& theme = TableTheme::Of(band);
        FeltRange felt = PaintedFelt(theme.FeltTexture());
        EXPECT_GE(WorstContrast(Palette::kTarget, felt), 3.0f) << theme.name << ": target";
        EXPECT_GE(WorstContrast(Palette::kHazard, felt), 3.0f) << theme.name << ": hazard rim";
    }
}

TEST(TableTheme, EachBandPaintsItsOwnFeltAndRail) {
    std::set<std::vector<Uint8>> pictures;
    for (int band = 0; band < TableTheme::kCount; ++band) {
        const TableTheme& theme = TableTheme::Of(band);
        for (const std::string& name : {theme.FeltTexture(), theme.RailTexture()}) {
            SDL_Surface* s = Art::Paint(name);
            ASSERT_NE(s, nullptr) << name;
            const auto* p = static_cast<const Uint8*>(s->pixels);
            pictures.insert(std::vector<Uint8>(p, p + s->pitch * s->h));
            SDL_FreeSurface(s);
        }
        EXPECT_TRUE(Art::LookOf(theme.RailTexture()).alongLong) << theme.name;
    }
    // Two pictures a band: a felt or rail shared by two bands would leave the set smaller.
    EXPECT_EQ(pictures.size(), static_cast<std::size_t>(2 * TableTheme::kCount));
}

}  // namespace
}  // namespace df
