// The largest numbers the game can reach stay on one line inside their
// chips, clear of the controls and markers beside them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "budget/UIGameManager.h"
#include "levels/LevelManager.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestSupport.h"
#include "scenes/GameScene.h"
#include "scenes/MainMenuScene.h"
#include "support/TestEngine.h"

namespace df {
namespace {

// The largest 32-bit signed integer, 2^31 - 1, as plain digits. Open stores the same number as the
// balance, so the two must change together.
constexpr const char* kLargestBalance = "2147483647";

// Strict comparisons: boxes that only share an edge do not overlap.
bool Overlap(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class NumberFit : public ::testing::Test {
  protected:
    // Both values are stored before the load, so the scene comes up already showing them.
    void Open(const std::string& name, void (*build)(Scene&)) {
        t.engine().settings().SetInt("LevelIndex", 100000);
        t.engine().settings().SetInt("Currency", 2147483647);
        t.Load(name, build);
        t.Step();
    }
    // A missing object is recorded as a failure but does not stop the test; the caller gets null
    // and has to allow for it.
    Widget* Named(const char* name) {
        GameObject* object = t.scene().Find(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? object->GetComponent<Widget>() : nullptr;
    }
    // Null both when the object is missing and when its widget is not a Text, since casting a null
    // pointer gives null again.
    Text* Label(const char* name) { return dynamic_cast<Text*>(Named(name)); }
    // Drawn on one line inside its own box, and over none of `neighbours`.
    void ExpectFits(const char* name, const std::vector<const char*>& neighbours = {}) {
        Text* label = Label(name);
        ASSERT_NE(label, nullptr) << name;
        SDL_FRect box = label->OutputRect(canvas.context());
        const SDL_FRect& drawn = label->drawnRect();
        ASSERT_GT(drawn.w, 0.0f) << name << " drew nothing";
        EXPECT_GE(drawn.x, box.x - 1) << name << " \"" << label->text << "\"";
        EXPECT_LE(drawn.x + drawn.w, box.x + box.w + 1) << name << " \"" << label->text << "\"";
        float line = static_cast<float>(label->fontSize) * canvas.context().canvasScale;
        // Allows a little over one line. At font size 40 and scale 0.5 a line is 20 pixels and the
        // limit 32, which two lines of 20 would pass.
        EXPECT_LT(drawn.h, line * 1.6f) << name << " wraps";
        for (const char* other : neighbours) {
            // A neighbour that is missing has already failed in Named, so only the comparison is
            // left out. The label counts with its drawn text, the neighbour with its whole box.
            if (Widget* widget = Named(other)) {
                EXPECT_FALSE(Overlap(drawn, widget->OutputRect(canvas.context())))
                    << name << " covers " << other;
            }
        }
    }
    void Draw() {
        canvas.Clear({0, 0, 0, 255});
        canvas.Draw(t.scene());
    }

    test::TestEngine t;
    test::SoftwareCanvas canvas;
};

TEST_F(NumberFit, ThePlayHudAndItsPanels) {
    Open("Game", GameScene::Build);
    // Both end panels are forced on together, so one drawing covers the HUD and the two panels.
    // This must come before Draw(), since a hidden label draws nothing and fails the width check.
    t.scene().FindObjectOfType<LevelManager>()->LevelComplete->SetActive(true);
    t.scene().FindObjectOfType<UIGameManager>()->FailedPanel->SetActive(true);
    for (const char* name : {"CurrentLevelIndexText", "CurrentLevelFailed"}) {
        // Written by hand to match the stored level index of 100000; the labels for the next level
        // get one more.
        Label(name)->text = "100000";
    }
    for (const char* name : {"NextLevelIndexText", "NextLevelFailed"}) {
        Label(name)->text = "100001";
    }
    Draw();
    ExpectFits("CurrentLevel", {"Section1", "Arrow", "NextLevel"});
    ExpectFits("NextLevel", {"Section3", "Shots Caption"});
    ExpectFits("CurrencyText", {"PauseButton", "CoinIcon"});
    ExpectFits("ShotAttemps");
    for (const char* name :
         {"CurrentLevelIndexText", "NextLevelIndexText", "CurrentLevelFailed", "NextLevelFailed"}) {
        ExpectFits(name);
    }
    // Shows that the text measured above really was the largest balance, not a shortened or capped
    // form of it.
    EXPECT_EQ(Label("CurrencyText")->text, kLargestBalance);
}

TEST_F(NumberFit, TheMenuChips) {
    Open("MainMenu", MainMenuScene::Build);
    Draw();
    ExpectFits("CurrentLevel");
    ExpectFits("Currency");
    // The menu must also show every digit, so that the fit was tested at full length.
    EXPECT_EQ(Label("Currency")->text, kLargestBalance);
}

}  // namespace
}  // namespace df
