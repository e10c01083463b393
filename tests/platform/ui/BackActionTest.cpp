/*
 * Drives back presses through a small scene and checks which control answers them. The fixture
 * gives the play area, a panel and a dialog inside that panel one button each, ties each button to
 * its object through BackAction::Press, and has the button's listener append its name to a shared
 * log. A test shows or hides layers, steps a frame so the change is in place, sends a key and
 * reads the log. The log grows within a test unless it is cleared, so repeats and order show up in
 * it too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/BackAction.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiTestSupport.h"

namespace df {
namespace {

using test::UiScene;

// A play area with its own button under a panel, and a dialog that opens over
// the panel: each with a control that back presses, logging who acted.
class BackActions : public testing::Test {
  protected:
    void SetUp() override {
        base = Control("Pause", nullptr, {900, 1800});
        BackAction::Press(base->gameObject(), base);
        panel = ui.Object("Panel", {540, 960}, {900, 900});
        close = Control("Close", panel, {350, 350});
        BackAction::Press(panel, close);
        dialog = ui.Object("Dialog", {0, 0}, {600, 400}, panel);
        ok = Control("Ok", dialog, {0, -100});
        BackAction::Press(dialog, ok);
        // Both layers start hidden, so a test that changes nothing has only Pause to answer a
        // press.
        panel->SetActive(false);
        dialog->SetActive(false);
        ui.Step();
    }

    // The listener copies name, because the reference parameter is gone by the time a press runs
    // it.
    Button* Control(const std::string& name, GameObject* parent, Vector2 at) {
        auto* button = ui.Add<Button>(name, at, {160, 120}, parent);
        button->onClick.AddListener([this, name] { acted.push_back(name); });
        return button;
    }

    // Key queues the press and its release together, so one Step handles the whole stroke in a
    // single frame.
    void Back(const std::string& key = "Escape") {
        ui.Key(key);
        ui.Step();
    }

    UiScene ui;
    Button* base = nullptr;
    GameObject* panel = nullptr;
    Button* close = nullptr;
    GameObject* dialog = nullptr;
    Button* ok = nullptr;
    std::vector<std::string> acted;
};

TEST_F(BackActions, TheActionDrawnOnTopTakesThePress) {
    struct Case {
        bool panel;
        bool dialog;
        const char* acts;
    };
    const Case cases[] = {
        {false, false, "Pause"},
        {true, false, "Close"},
        {true, true, "Ok"},
        {false, true, "Pause"},  // a dialog inside a hidden panel is not up
    };
    for (const Case& c : cases) {
        panel->SetActive(c.panel);
        dialog->SetActive(c.dialog);
        ui.Step();
        // The rows share one fixture; without this the second row would compare {Pause, Close}
        // with {Close}.
        acted.clear();
        Back();
        EXPECT_EQ(acted, std::vector<std::string>{c.acts}) << c.panel << c.dialog;
    }
}

TEST_F(BackActions, ThePhonesBackKeyDoesWhatEscapeDoes) {
    panel->SetActive(true);
    ui.Step();
    Back("AC Back");
    EXPECT_EQ(acted, std::vector<std::string>{"Close"});
}

TEST_F(BackActions, OnePressActsOnceEvenWhenActingOpensAPanelWithItsOwnBack) {
    base->onClick.AddListener([this] { panel->SetActive(true); });
    close->onClick.AddListener([this] { panel->SetActive(false); });
    // Shown once before, so its back action runs in the frame it reopens.
    panel->SetActive(true);
    ui.Step();
    panel->SetActive(false);
    ui.Step();
    Back();
    EXPECT_EQ(acted, std::vector<std::string>{"Pause"});
    EXPECT_TRUE(panel->activeSelf());
    // Three more frames pass with no new key, so a press left over from the first stroke would
    // show here by closing the panel.
    ui.Step(3);
    EXPECT_TRUE(panel->activeSelf()) << "the same press does not close what it opened";
    Back();
    EXPECT_EQ(acted, (std::vector<std::string>{"Pause", "Close"}));
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(BackActions, APanelThatBlocksOrCannotBePressedKeepsThePressFromWhatLiesBeneath) {
    GameObject* blocker = ui.Object("Blocker", {540, 960}, {1080, 1920});
    BackAction::Block(blocker);
    ui.Step();
    Back();
    EXPECT_TRUE(acted.empty()) << "a blocking panel swallows back";

    blocker->SetActive(false);
    panel->SetActive(true);
    // Close is still the front action although it cannot run. The press has to stop there and not
    // fall through to Pause, so the log stays empty.
    close->interactable = false;
    ui.Step();
    Back();
    EXPECT_TRUE(acted.empty())
        << "a control that cannot be pressed does nothing, nor does the play area";
}

TEST_F(BackActions, ACalledActionRunsAndABlockedInputRunsNothing) {
    GameObject* page = ui.Object("Page", {540, 960}, {1080, 1920});
    int previous = 0;
    // Call ties the press to a function rather than a button, so a run shows in the counter and
    // leaves the log empty.
    BackAction::Call(page, [&previous] { ++previous; });
    ui.Step();
    Back();
    EXPECT_EQ(previous, 1);
    EXPECT_TRUE(acted.empty());

    ui.engine().input().SetBlocked(true);  // an advert covers the screen
    Back();
    EXPECT_EQ(previous, 1);
}

}  // namespace
}  // namespace df
