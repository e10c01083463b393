/*
 * Draws labels and other widgets into a software canvas and checks the result by counting pixels
 * and by reading back the drawn rect. A label's text is rendered to a texture during a draw and
 * reused until something that affects the glyphs or their layout changes, which renders() makes
 * visible. So a test changes a field, calls Draw, and only then reads the count or the rect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestSupport.h"
#include "platform/ui/UiTextures.h"

namespace df {
namespace {

using test::SoftwareCanvas;
using test::UiScene;

constexpr SDL_Color kBack{20, 60, 70, 255};

class WidgetText : public testing::Test {
  protected:
    void SetUp() override {
        label = ui.Add<Text>("StrokeText", {540, 960}, {800, 300});
        label->text = "Shots: 3";
        label->color = Color::White();
    }
    // Clears first, so pixels left by an earlier draw cannot count as drawn by this one.
    void Draw() {
        canvas.Clear(kBack);
        canvas.Draw(ui.scene());
    }
    // The label's box in pixels: 800 by 300 units halve to 400 by 150, around the centre (270,
    // 480).
    SDL_Rect LabelArea() { return {540 / 2 - 200, 960 / 2 - 75, 400, 150}; }

    UiScene ui;
    // Declared after ui and so destroyed before it: at the end of each test the label outlives the
    // canvas and its fonts, the case WidgetMayOutliveItsFonts checks on purpose.
    SoftwareCanvas canvas;
    Text* label = nullptr;
};

TEST_F(WidgetText, UnchangedLabelIsNotRenderedAgain) {
    Draw();
    Draw();
    Draw();
    EXPECT_EQ(label->renders(), 1);
    label->color = Color::Hex(0xFFC93C);
    Draw();
    EXPECT_EQ(label->renders(), 1) << "colour is a tint";
    label->text = "Shots: 2";
    // The second draw shows that one change costs one render, not one per frame from then on.
    Draw();
    Draw();
    EXPECT_EQ(label->renders(), 2);
    label->fontSize = 60;
    Draw();
    EXPECT_EQ(label->renders(), 3);
    label->gameObject()->GetComponent<RectTransform>()->sizeDelta = {600, 300};
    Draw();
    EXPECT_EQ(label->renders(), 4) << "a new width wraps differently";
    label->bold = true;
    Draw();
    Draw();
    EXPECT_EQ(label->renders(), 5);
    EXPECT_EQ(canvas.fonts().textures().count(), 1u) << "older textures are freed";
}

TEST_F(WidgetText, AShrinkingLabelKeepsOneLineInsideItsBox) {
    label->fontSize = 64;
    label->bold = true;
    // In pixels the box is 100 by 50 and the font 32 high. "7" fits and keeps at least that
    // height; the longer numbers fit the width only by dropping below it, which is how the test
    // tells that a text shrank.
    label->gameObject()->GetComponent<RectTransform>()->sizeDelta = {200, 100};
    label->shrinkToFit = true;
    struct Case {
        const char* text;
        bool shrinks;
    };
    for (Case c : {Case{"7", false}, Case{"100000", true}, Case{"2147483647", true}}) {
        label->text = c.text;
        Draw();
        const SDL_FRect& r = label->drawnRect();
        EXPECT_LE(r.w, 100.0f + 0.5f) << c.text << ": within the box (100 px)";
        EXPECT_LE(r.h, 64 * 0.5f * 1.5f) << c.text << ": one line";
        EXPECT_EQ(r.h < 64 * 0.5f, c.shrinks) << c.text;
    }
}

TEST_F(WidgetText, DrawsItsTextInsideItsRectByAlignment) {
    Draw();
    EXPECT_GT(canvas.PixelsDifferentFrom(kBack, LabelArea()), 50);
    label->alignment = TextAnchor::MiddleCenter;
    Draw();
    const SDL_FRect& r = label->drawnRect();
    EXPECT_NEAR(r.x + r.w / 2, 270, 1.0);
    EXPECT_NEAR(r.y + r.h / 2, 480, 1.0);
    label->alignment = TextAnchor::LowerRight;
    Draw();
    EXPECT_NEAR(label->drawnRect().x + label->drawnRect().w, 270 + 200, 1.0);
    EXPECT_NEAR(label->drawnRect().y + label->drawnRect().h, 480 + 75, 1.0);
}

TEST_F(WidgetText, RichTextSizeGrowsTheRenderedText) {
    label->text = "\n<b>Ann</b>'s Stroke: 2";
    Draw();
    float plainH = label->drawnRect().h;
    float plainW = label->drawnRect().w;
    // The visible characters are the same as before, so only the size tag can explain the growth.
    label->text = "\n<b>Ann</b>'s Stroke: <size=90>2</size>";
    Draw();
    EXPECT_GT(label->drawnRect().h, plainH);
    EXPECT_GT(label->drawnRect().w, plainW);
}

TEST_F(WidgetText, HiddenLabelDrawsNothing) {
    label->gameObject()->SetActive(false);
    Draw();
    EXPECT_EQ(canvas.PixelsDifferentFrom(kBack, {0, 0, 540, 960}), 0);
}

TEST_F(WidgetText, WidgetMayOutliveItsFonts) {
    Draw();
    // On the heap so that it can be destroyed while the label lives on. The count goes from 1 to 2
    // here, and to 3 back on the first canvas.
    auto other = std::make_unique<SoftwareCanvas>();
    other->Clear(kBack);
    other->Draw(ui.scene());
    EXPECT_EQ(label->renders(), 2) << "a different renderer needs its own texture";
    other.reset();  // its fonts free the texture the label still points at
    Draw();
    EXPECT_EQ(label->renders(), 3);
    EXPECT_GT(canvas.PixelsDifferentFrom(kBack, LabelArea()), 50);
}

TEST_F(WidgetText, ScalingAPopUpShrinksTheTextWithoutRenderingAgain) {
    label->text = "Hole in one! Well played";
    label->alignment = TextAnchor::MiddleCenter;
    Draw();
    SDL_FRect full = label->drawnRect();
    // Scale 0 is drawn too, since it must cause no extra render either, but it leaves no width to
    // measure.
    for (float s : {0.0f, 0.1f, 0.5f, 1.2f, 1.0f}) {
        label->transform().SetLocalScale({s, s, 1});
        Draw();
        if (s > 0.0f) {
            EXPECT_NEAR(label->drawnRect().w, full.w * s, 1.0) << s;
            EXPECT_NEAR(label->drawnRect().x + label->drawnRect().w / 2, 270, 1.0) << s;
        }
    }
    EXPECT_EQ(label->renders(), 1) << "the same layout at every scale";
}

// Every widget draws something where it stands, and nothing when hidden.
TEST(WidgetDrawing, EachWidgetDrawsInItsRect) {
    UiScene ui;
    SoftwareCanvas canvas;
    std::vector<Widget*> widgets;
    widgets.push_back(ui.Add<Image>("Image", {540, 1700}, {600, 200}));
    widgets.push_back(ui.Add<Button>("Button", {540, 1400}, {600, 200}));
    widgets.push_back(ui.Add<Slider>("Slider", {540, 1100}, {600, 80}));
    auto* field = ui.Add<InputField>("Field", {540, 800}, {600, 120});
    field->placeholder = "Name";
    widgets.push_back(field);
    auto* dropdown = ui.Add<Dropdown>("Dropdown", {540, 500}, {600, 120});
    dropdown->options = {"9 holes", "18 holes"};
    widgets.push_back(dropdown);
    canvas.Clear(kBack);
    canvas.Draw(ui.scene());
    for (Widget* w : widgets) {
        UiRect r = w->screenRect();
        // For the image this gives 300 by 100 pixels from (120, 60), so more than 10000 of them
        // must differ from the background.
        SDL_Rect area{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                      static_cast<int>(r.height)};
        EXPECT_GT(canvas.PixelsDifferentFrom(kBack, area), area.w * area.h / 3)
            << w->gameObject()->name();
        // Hiding here does not disturb the remaining counts, as the picture is already drawn; it
        // prepares the empty second draw.
        w->gameObject()->SetActive(false);
    }
    canvas.Clear(kBack);
    canvas.Draw(ui.scene());
    EXPECT_EQ(canvas.PixelsDifferentFrom(kBack, {0, 0, 540, 960}), 0);
}

}  // namespace
}  // namespace df
