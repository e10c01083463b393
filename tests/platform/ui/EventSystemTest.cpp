/*
 * Checks which widget, if any, lies under a pointer, a finger or a given pixel. The fixture places
 * a button, a slider and a label on the canvas; a test pushes pointer or touch events, steps the
 * engine so the input state is updated, and then asks EventSystem. The queries look at the scene
 * as it stands at the call, so a widget hidden or changed after the step already counts as such
 * without another frame. Pointer questions go through Over, touch questions through Finger with
 * the id that the events carried.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestSupport.h"

namespace df {
namespace {

using test::UiScene;

class EventSystemOver : public testing::Test {
  protected:
    void SetUp() override {
        // The boxes leave the middle free: the slider spans y 250 to 350, the label y 1650 to 1750
        // and the button x 800 to 1000, so {540, 1000} hits none of them.
        button = ui.Add<Button>("Pause", {900, 1800}, {200, 200});
        slider = ui.Add<Slider>("Break", {540, 300}, {700, 100});
        label = ui.Add<Text>("Level", {540, 1700}, {400, 100});
        label->text = "Level 3";
    }
    void PointerAt(Vector2 canvasPoint) {
        ui.Move(canvasPoint);
        ui.Step();
    }
    bool Over() { return EventSystem::IsPointerOverGameObject(ui.scene()); }
    bool Finger(int id) { return EventSystem::IsPointerOverGameObject(ui.scene(), id); }

    UiScene ui;
    Button* button = nullptr;
    Slider* slider = nullptr;
    Text* label = nullptr;
};

TEST_F(EventSystemOver, TrueOnWidgetsFalseOnThePlayArea) {
    PointerAt({900, 1800});
    EXPECT_TRUE(Over());
    PointerAt({540, 300});
    EXPECT_TRUE(Over());
    PointerAt({540, 1000});
    EXPECT_FALSE(Over());
}

TEST_F(EventSystemOver, LabelsLetThePointerThroughUnlessMarked) {
    PointerAt({540, 1700});
    EXPECT_FALSE(Over());
    label->raycastTarget = true;
    // No Step comes between the change and the query, so the flag must be read at the time of the
    // call.
    EXPECT_TRUE(Over());
}

TEST_F(EventSystemOver, HiddenOrDisabledWidgetsDoNotCount) {
    PointerAt({900, 1800});
    button->gameObject()->SetActive(false);
    EXPECT_FALSE(Over());
    button->gameObject()->SetActive(true);
    button->SetEnabled(false);
    EXPECT_FALSE(Over());
}

TEST_F(EventSystemOver, HiddenParentPanelHidesItsChildren) {
    GameObject* panel = ui.Object("Failed", {540, 960}, {800, 800});
    panel->AddComponent<Image>();
    ui.Add<Button>("Restart", {0, -200}, {400, 140}, panel);
    // The button sits 200 units below the panel's centre, 960 - 200 = 760. The panel's own image
    // covers the point as well, so both have to vanish when the panel is hidden.
    PointerAt({540, 760});
    EXPECT_TRUE(Over());
    panel->SetActive(false);
    EXPECT_FALSE(Over());
}

TEST_F(EventSystemOver, TouchByFingerId) {
    ui.Push(InputEvent::Kind::TouchBegin, UiScene::Px({540, 1000}), 3);
    ui.Push(InputEvent::Kind::TouchBegin, UiScene::Px({900, 1800}), 8);
    ui.Step();
    EXPECT_FALSE(Finger(3)) << "first finger on the play area";
    EXPECT_TRUE(Finger(8)) << "second finger on the pause button";
    EXPECT_FALSE(Finger(5)) << "no such finger";
    // Finger 3 began first and rests on the play area, so the query without an id is false even
    // though finger 8 is on a button.
    EXPECT_FALSE(Over()) << "the primary pointer follows the first touch";
    ui.Push(InputEvent::Kind::TouchMove, UiScene::Px({540, 300}), 3);
    ui.Step();
    EXPECT_TRUE(Finger(3));
    button->gameObject()->SetActive(false);
    EXPECT_FALSE(Finger(8));
}

TEST_F(EventSystemOver, EndedTouchStillAnswersInItsLastFrame) {
    ui.Push(InputEvent::Kind::TouchBegin, UiScene::Px({900, 1800}), 2);
    ui.Step();
    ui.Push(InputEvent::Kind::TouchEnd, UiScene::Px({900, 1800}), 2);
    ui.Step();
    EXPECT_TRUE(Finger(2));
    // The frame that handles the end still knows the finger, which lets code reacting to the
    // release ask where it was; one frame later the id is unknown.
    ui.Step();
    EXPECT_FALSE(Finger(2));
}

TEST_F(EventSystemOver, WidgetsKeptAcrossLoadsCount) {
    GameObject* keptCanvas = ui.scene().CreateObject("AdCanvas");
    keptCanvas->AddComponent<Canvas>();
    keptCanvas->AddComponent<RectTransform>();
    GameObject* banner = ui.scene().CreateObject("Banner", &keptCanvas->transform());
    auto* rt = banner->AddComponent<RectTransform>();
    rt->Pin({0.5f, 0}, {1080, 170});
    banner->AddComponent<Image>();
    // The banner's canvas is handed over to outlive scene loads, yet the query below still passes
    // ui.scene(), so kept objects must be searched along with that scene.
    ui.engine().scenes().DontDestroyOnLoad(keptCanvas);
    PointerAt({540, 80});
    EXPECT_TRUE(Over());
}

TEST_F(EventSystemOver, PressTargetIsTheTopmostInteractiveWidget) {
    PointerAt({900, 1800});
    EXPECT_EQ(EventSystem::PressTarget(ui.scene(), UiScene::Px({900, 1800})), button);
    GameObject* cover = ui.Object("Cover", {900, 1800}, {300, 300});
    cover->AddComponent<Image>();
    // The cover is 300 units square around the same centre as the 200 unit button and is drawn
    // later. It takes the hit but has nothing to press, so PressTarget gives null instead of
    // looking through to the button.
    EXPECT_EQ(EventSystem::RaycastTopmost(ui.scene(), UiScene::Px({900, 1800})), cover);
    EXPECT_EQ(EventSystem::PressTarget(ui.scene(), UiScene::Px({900, 1800})), nullptr);
}

}  // namespace
}  // namespace df
