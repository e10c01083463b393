/*
 * Checks how font faces are opened, shared and replaced when a file is missing. Problems arrive
 * through a callback that the tests collect into a list, so both the fallback and the number of
 * reports can be checked. The missing font case goes on to draw a label, to show that text without
 * a face leaves the surface untouched.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Fonts.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestSupport.h"

namespace df {
namespace {

using test::SoftwareCanvas;
using test::UiScene;

constexpr SDL_Color kBack{20, 60, 70, 255};

TEST(Fonts, MissingFontIsReportedOnceAndTextIsNotDrawn) {
    std::vector<std::string> lines;
    auto fonts = std::make_unique<Fonts>("/nonexistent/Missing.ttf", "/nonexistent/MissingBold.ttf",
                                         [&](const std::string& l) { lines.push_back(l); });
    EXPECT_EQ(fonts->Get(false, 20), nullptr);
    EXPECT_EQ(fonts->Get(false, 30), nullptr);
    EXPECT_EQ(fonts->Width("abc", false, 20), 0);
    // Two sizes and one width query failed on the same path, yet only the first failure is
    // reported.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("/nonexistent/Missing.ttf"), std::string::npos);

    UiScene ui;
    SoftwareCanvas canvas;
    auto* label = ui.Add<Text>("Label", {540, 960}, {800, 300});
    label->text = "Hello";
    // The context holds a plain pointer, so these fonts must outlive the draw; the working set is
    // put back at the end.
    canvas.context().fonts = fonts.get();
    canvas.Clear(kBack);
    canvas.Draw(ui.scene());
    EXPECT_EQ(canvas.PixelsDifferentFrom(kBack, {0, 0, 540, 960}), 0);
    EXPECT_EQ(label->drawnRect().w, 0.0f);
    canvas.context().fonts = &canvas.fonts();
}

TEST(Fonts, FacesAreOpenedOncePerSize) {
    Fonts fonts;
    TTF_Font* a = fonts.Get(false, 24);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(fonts.Get(false, 24), a);
    EXPECT_NE(fonts.Get(true, 24), a);
    EXPECT_NE(fonts.Get(false, 25), a);
    // The three are regular 24, bold 24 and regular 25; the repeated regular 24 adds nothing.
    EXPECT_EQ(fonts.openedCount(), 3u);
    // Sizes above kMaxSize are clamped to it and so share one face.
    EXPECT_EQ(fonts.Get(false, 100000), fonts.Get(false, Fonts::kMaxSize));
}

TEST(Fonts, MissingBoldFallsBackToTheRegularFace) {
    std::vector<std::string> lines;
    Fonts fonts(Fonts::DefaultRegular(), "/nonexistent/Bold.ttf",
                [&](const std::string& l) { lines.push_back(l); });
    EXPECT_NE(fonts.Get(true, 24), nullptr);
    EXPECT_EQ(lines.size(), 1u);
    // Bold text must still measure wider when it is made from the regular face.
    EXPECT_GT(fonts.Width("Bold", true, 24), fonts.Width("Bold", false, 24));
}

}  // namespace
}  // namespace df
