/*
 * Checks how anchors, pivot, offsets and scale turn into rectangles, both in canvas units (y up,
 * 1080 by 1920) and in screen pixels (y down, 540 by 960). Each test builds its own scene, sets up
 * a transform and compares its rect with numbers worked out by hand. A child's rect follows its
 * parent's size and scale, so several tests nest objects.
 */
#include <gtest/gtest.h>

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTestSupport.h"

namespace df {
namespace {

using test::UiScene;

void ExpectRect(const UiRect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}

TEST(WidgetRectTransform, CanvasRootCoversTheReferenceCanvasAndTheScreen) {
    UiScene ui;
    auto* rt = ui.canvas()->GetComponent<RectTransform>();
    rt->sizeDelta = {5, 5};  // a canvas ignores its own fields
    ExpectRect(rt->rect(), 0, 0, 1080, 1920);
    ExpectRect(rt->screenRect(), 0, 0, 540, 960);
}

TEST(WidgetRectTransform, WiderPlayAreaGetsMoreUnitsAcross) {
    UiScene ui;
    // The 1920 units of height are kept, so the scale stays 960 / 1920 = 0.5 and the width becomes
    // 960 / 0.5 = 1920 units.
    ui.engine().SetScreenSize({960, 960});
    ExpectRect(ui.canvas()->GetComponent<RectTransform>()->rect(), 0, 0, 1920, 1920);
}

TEST(WidgetRectTransform, PinnedAnchorPivotAndOffset) {
    UiScene ui;
    GameObject* o = ui.scene().CreateObject("Badge", &ui.canvas()->transform());
    auto* rt = o->AddComponent<RectTransform>();
    // Top-right corner, pivot at its own top-right, 40 units in from each edge.
    rt->Pin({1, 1}, {200, 100}, {-40, -40});
    // The badge's top-right corner lands at (1040, 1880), so its pixel rect starts at x 840 / 2 =
    // 420 and y (1920 - 1880) / 2 = 20.
    ExpectRect(rt->rect(), 1080 - 40 - 200, 1920 - 40 - 100, 200, 100);
    // Screen pixels: y down from the top, half scale.
    ExpectRect(rt->screenRect(), 420, 20, 100, 50);
}

TEST(WidgetRectTransform, StretchedAnchorsFollowTheParentWithInsets) {
    UiScene ui;
    GameObject* panel = ui.Object("Panel", {540, 960}, {800, 1000});
    GameObject* bar = ui.scene().CreateObject("Bar", &panel->transform());
    auto* rt = bar->AddComponent<RectTransform>();
    // The insets run left, bottom, right, top: x is 140 + 20, y is 460 + 30, and 20 + 40 and 30 +
    // 50 come off the size.
    rt->Stretch(20, 30, 40, 50);
    // Panel spans x 140..940, y 460..1460.
    ExpectRect(rt->rect(), 160, 490, 800 - 60, 1000 - 80);
    rt->anchorMin = {0, 1};  // a strip along the panel's top edge, 120 tall
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    // Across, the anchors span the parent, so 0 means its full width of 800; upwards they
    // coincide, so 120 is the height itself.
    rt->sizeDelta = {0, 120};
    rt->anchoredPosition = {0, 0};
    ExpectRect(rt->rect(), 140, 1460 - 120, 800, 120);
}

TEST(WidgetRectTransform, ScaleShrinksAboutThePivotAndCarriesToChildren) {
    UiScene ui;
    GameObject* pop = ui.Object("Pop", {540, 960}, {400, 200});
    GameObject* child = ui.Object("Child", {100, 0}, {100, 100}, pop);
    pop->transform().SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(pop->GetComponent<RectTransform>()->rect(), 440, 910, 200, 100);
    // The child sat 100 right of the centre: now 50, at half size.
    ExpectRect(child->GetComponent<RectTransform>()->rect(), 540 + 50 - 25, 960 - 25, 50, 50);
    pop->transform().SetLocalScale({0, 0, 0});
    EXPECT_FLOAT_EQ(pop->GetComponent<RectTransform>()->rect().width, 0);
}

TEST(WidgetRectTransform, SetScreenPositionPutsThePivotOnThePixel) {
    UiScene ui;
    GameObject* panel = ui.Object("Panel", {300, 300}, {200, 200});
    GameObject* tag = ui.Object("Tag", {0, 0}, {100, 40}, panel);
    panel->transform().SetLocalScale({2, 2, 1});
    auto* rt = tag->GetComponent<RectTransform>();
    // Pixel (250, 400) is canvas point (500, 1120), which is (200, 820) from the panel's centre
    // and so (100, 410) in its doubled units: the parent's scale has to be undone.
    rt->SetScreenPosition({250, 400});
    UiRect r = rt->screenRect();
    EXPECT_NEAR(r.center().x, 250, 1e-3);
    EXPECT_NEAR(r.center().y, 400, 1e-3);
}

}  // namespace
}  // namespace df
