/*
 * Checks how the panel's buttons write three settings keys. Creation sets all keys to 0, and a
 * button writes 1 to its key only while its own flag is down; "Reset" lowers keys and flags
 * together. Since a repeated 1 would look like no write, tests first mark a key with 5 and see
 * whether it survives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ads_check.h"
#include "platform/store/SettingsStore.h"
#include "support/TestEngine.h"

namespace df {
namespace {

class AdsCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Values left from an earlier run: creation lowers all three.
        for (const char* key : {"adss_gameover", "adss_clear", "adss_pause"}) {
            // Seeded before the panel is created, since a 0 read later then proves that creation
            // wrote the key.
            store().SetInt(key, 7);
        }
        t.Load("Panel",
               [this](Scene& s) { panel = s.CreateObject("AdsPanel")->AddComponent<ads_check>(); });
    }
    SettingsStore& store() { return t.engine().settings(); }
    // Values in the order gameover, clear, pause; a missing key reads as -1 and so cannot pass for
    // a lowered one.
    std::vector<int> Keys() {
        return {store().GetInt("adss_gameover", -1), store().GetInt("adss_clear", -1),
                store().GetInt("adss_pause", -1)};
    }
    // Marks a key so a later write shows.
    void Mark(const char* key) { store().SetInt(key, 5); }

    test::TestEngine t;
    ads_check* panel = nullptr;
};

TEST_F(AdsCheckTest, CreationLowersAllThreeFlags) {
    EXPECT_EQ(Keys(), (std::vector<int>{0, 0, 0}));
}

TEST_F(AdsCheckTest, EachButtonWritesItsKeyOnceUntilReset) {
    panel->On_Button("Ovia");
    EXPECT_EQ(Keys(), (std::vector<int>{1, 0, 0}));
    Mark("adss_gameover");
    panel->On_Button("Ovia");
    EXPECT_EQ(store().GetInt("adss_gameover"), 5) << "a second press writes nothing";

    panel->On_Button("Reset");
    EXPECT_EQ(Keys(), (std::vector<int>{0, 0, 0}));
    panel->On_Button("Ovia");
    EXPECT_EQ(store().GetInt("adss_gameover"), 1);
}

TEST_F(AdsCheckTest, OviaAndVungleShareAKeyUnderTheirOwnFlags) {
    panel->On_Button("Ovia");
    Mark("adss_gameover");
    panel->On_Button("Vungle");  // its own flag is still up
    // Vungle overwrites the mark although Ovia has already been pressed, so the two flags are
    // separate even though the key is shared.
    EXPECT_EQ(store().GetInt("adss_gameover"), 1);
    Mark("adss_gameover");
    panel->On_Button("Vungle");
    EXPECT_EQ(store().GetInt("adss_gameover"), 5);

    panel->On_Button("Chartboost");
    // The 5 is the mark left by the ignored second Vungle press.
    EXPECT_EQ(Keys(), (std::vector<int>{5, 0, 1}));
    Mark("adss_pause");
    panel->On_Button("Chartboost");
    EXPECT_EQ(store().GetInt("adss_pause"), 5);
}

TEST_F(AdsCheckTest, OtherTextsDoNothingEvenIfOnlyTheCaseDiffers) {
    for (const char* text :
         {"ovia", "OVIA", "vungle", "chartboost", "reset", "RESET", "Ovia ", "", "Heyzap"}) {
        panel->On_Button(text);
        EXPECT_EQ(Keys(), (std::vector<int>{0, 0, 0})) << '"' << text << '"';
    }
    panel->On_Button("Chartboost");
    Mark("adss_pause");
    panel->On_Button("reset");  // not a reset: the flag stays down
    panel->On_Button("Chartboost");
    // Had "reset" in lower case worked, the second Chartboost press would have replaced the mark
    // with 1.
    EXPECT_EQ(store().GetInt("adss_pause"), 5);
}

}  // namespace
}  // namespace df
