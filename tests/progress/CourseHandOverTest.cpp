/*
 * Checks which keys the one-player and multiplayer writers put into the settings store, and in
 * what form.
 */
#include <gtest/gtest.h>

#include "platform/store/SettingsStore.h"
#include "progress/CourseHandOver.h"
#include "support/TestEngine.h"

namespace df {
namespace {

TEST(CourseHandOver, OnePlayerLeavesThePlayerKeysAsTheyWere) {
    test::TestEngine t;
    SettingsStore& store = t.engine().settings();
    CourseHandOver::WriteMultiplayer(store, "Lakeside", {"Ann", "Bob", "Cy"});
    // Course and IsMultiplayer change, but the count of 3 and the names from the earlier call
    // stay, so a reader has to look at IsMultiplayer first.
    CourseHandOver::WriteOnePlayer(store, "Meadow");
    EXPECT_EQ(store.GetString("Course"), "Meadow");
    EXPECT_EQ(store.GetInt("IsMultiplayer", -1), 0);
    EXPECT_EQ(store.GetInt("PlayerCount"), 3);
    EXPECT_EQ(store.GetString("Player2Name"), "Cy");
}

TEST(CourseHandOver, NamesAreWrittenAsTypedLessMarkUp) {
    test::TestEngine t;
    SettingsStore& store = t.engine().settings();
    // Just the angle brackets are dropped, not whole tags. An empty name is stored and still
    // counts; the "?" fallback tells it from a missing key.
    CourseHandOver::WriteMultiplayer(store, "Meadow", {"<b>Ann</b>", "", "B<size=90>o"});
    EXPECT_EQ(store.GetInt("IsMultiplayer"), 1);
    EXPECT_EQ(store.GetInt("PlayerCount"), 3);
    EXPECT_EQ(store.GetString("Player0Name", "?"), "bAnn/b");
    EXPECT_EQ(store.GetString("Player1Name", "?"), "");
    EXPECT_EQ(store.GetString("Player2Name", "?"), "Bsize=90o");
}

}  // namespace
}  // namespace df
