/*
 * Follows a button through presses, releases, hiding and covering, and checks when its click
 * listeners run. The fixture's listener counts clicks, so a click that is missed or doubled shows
 * in the number. Input is queued first and takes effect in the next Step; how the events are
 * spread over frames is part of what is tested. A click needs a press that began on the button and
 * a release over it, with the button shown and usable throughout.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestSupport.h"

namespace df {
namespace {

using test::UiScene;

class WidgetButton : public testing::Test {
  protected:
    void SetUp() override {
        button = ui.Add<Button>("Play", center, {400, 160});
        button->onClick.AddListener([this] { ++clicks; });
    }
    UiScene ui;
    Vector2 center{540, 600};
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(WidgetButton, ReleaseOverTheButtonRunsEveryBoundOperationOnce) {
    int second = 0;
    button->onClick.AddListener([&] { ++second; });
    ui.Down(center);
    ui.Step();
    EXPECT_TRUE(button->pressed());
    EXPECT_EQ(clicks, 0) << "nothing runs on the press";
    // The button reaches 200 units sideways and 80 up from its centre, so an offset of {150, 60}
    // is still on it.
    ui.Up(center + Vector2{150, 60});  // still inside
    ui.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(second, 1);
    ui.Step(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetButton, PressAndReleaseInOneFrameIsAClick) {
    ui.Down(center);
    ui.Up(center);
    // By the end of this frame the pointer is up again, so both events must be handled in turn,
    // not just the final state.
    ui.Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetButton, PressThatLeavesBeforeReleaseDoesNothing) {
    ui.Down(center);
    ui.Step();
    // 400 units up is well beyond the button's half height of 80.
    ui.Move(center + Vector2{0, 400});
    ui.Step();
    EXPECT_FALSE(button->pressed());
    ui.Up(center + Vector2{0, 400});
    ui.Step();
    EXPECT_EQ(clicks, 0);
}

TEST_F(WidgetButton, PressElsewhereReleasedOverTheButtonDoesNothing) {
    ui.Down({100, 100});
    ui.Step();
    ui.Move(center);
    ui.Step();
    ui.Up(center);
    ui.Step();
    EXPECT_EQ(clicks, 0);
}

TEST_F(WidgetButton, ComingBackBeforeReleaseStillClicks) {
    ui.Down(center);
    ui.Step();
    ui.Move({100, 100});
    ui.Step();
    // No move precedes this release; its own position brings the pointer back onto the button.
    ui.Up(center);
    ui.Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetButton, NotInteractableOrHiddenButtonsIgnoreClicks) {
    button->interactable = false;
    ui.Click(center);
    EXPECT_EQ(clicks, 0);
    button->interactable = true;
    button->gameObject()->SetActive(false);
    ui.Click(center);
    EXPECT_EQ(clicks, 0);
    // Clicking again once the button is usable shows that the ignored clicks were not stored up.
    button->gameObject()->SetActive(true);
    ui.Click(center);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetButton, HidingMidPressForgetsThePress) {
    ui.Down(center);
    ui.Step();
    button->gameObject()->SetActive(false);
    // The press is dropped during this hidden frame, so showing the button again before the
    // release does not revive it.
    ui.Step();
    button->gameObject()->SetActive(true);
    ui.Up(center);
    ui.Step();
    EXPECT_EQ(clicks, 0);
}

TEST_F(WidgetButton, PanelDrawnOnTopTakesThePress) {
    // The panel spans the whole canvas and is added after the button, so it is drawn above it.
    GameObject* panel = ui.Object("PausedPanel", {540, 960}, {1080, 1920});
    panel->AddComponent<Image>();
    ui.Click(center);
    EXPECT_EQ(clicks, 0) << "the panel covers the button";
    panel->SetActive(false);
    ui.Click(center);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetButton, PressOnItsLabelReachesTheButton) {
    auto* label = ui.Add<Text>("Text", {0, 0}, {400, 160}, button->gameObject());
    // The label now takes the hit itself. Being a child of the button, it passes the press up to
    // it, where an unrelated cover would swallow it.
    label->raycastTarget = true;
    ui.Click(center);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetButton, ImageOnTheButtonIsTintedByItsState) {
    auto* image = button->gameObject()->AddComponent<Image>();
    // The tint is read only after a step, since the button's state reaches the image during the
    // frame.
    ui.Step();
    EXPECT_EQ(image->tint(), Color::White());
    ui.Down(center);
    ui.Step();
    EXPECT_EQ(image->tint(), button->pressedTint);
    ui.Up(center);
    ui.Step();
    button->interactable = false;
    ui.Step();
    EXPECT_EQ(image->tint(), button->disabledTint);
}

TEST_F(WidgetButton, ListenerMayRemoveListenersWhileRunning) {
    // The counting listener was added first and runs in the first click; the second click finds an
    // empty list, so the count stays at 1.
    button->onClick.AddListener([this] { button->onClick.RemoveAllListeners(); });
    ui.Click(center);
    ui.Click(center);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetButton, WorksWithTheFirstTouch) {
    // The id 7 shows that the first touch acts as the pointer whatever number it carries.
    ui.Push(InputEvent::Kind::TouchBegin, UiScene::Px(center), 7);
    ui.Step();
    ui.Push(InputEvent::Kind::TouchEnd, UiScene::Px(center), 7);
    ui.Step();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace df
