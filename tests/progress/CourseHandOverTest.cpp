/*
 * Checks what CourseHandOver puts into a SettingsStore for a chosen course and its players, and
 * how it bounds text on the way in and out. Each test builds its own engine, writes through the
 * static calls, then reads the raw keys, so the key names are pinned along with the values.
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
    CourseHandOver::WriteOnePlayer(store, "Meadow");
    EXPECT_EQ(store.GetString("Course"), "Meadow");
    // The default of -1 tells a stored 0 from a key that was not written.
    EXPECT_EQ(store.GetInt("IsMultiplayer", -1), 0);
    // The count stays 3 after a one-player write, so PlayerCount alone does not mean a multiplayer
    // round; IsMultiplayer has to be read with it.
    EXPECT_EQ(store.GetInt("PlayerCount"), 3);
    EXPECT_EQ(store.GetString("Player2Name"), "Cy");
}

TEST(CourseHandOver, NamesAreWrittenAsTypedLessMarkUp) {
    test::TestEngine t;
    SettingsStore& store = t.engine().settings();
    CourseHandOver::WriteMultiplayer(store, "Meadow", {"<b>Ann</b>", "", "B<size=90>o"});
    EXPECT_EQ(store.GetInt("IsMultiplayer"), 1);
    EXPECT_EQ(store.GetInt("PlayerCount"), 3);
    EXPECT_EQ(store.GetString("Player0Name", "?"), "bAnn/b");
    // An empty name is stored as such; a skipped key would give "?".
    EXPECT_EQ(store.GetString("Player1Name", "?"), "");
    EXPECT_EQ(store.GetString("Player2Name", "?"), "Bsize=90o");
}

// Names are held to the menu's 16 characters however they come (the command line and the
// store take any length), counted in UTF-8 characters; a course name read back from the store
// is held to the name rule's 40.
TEST(CourseHandOver, NamesAndCoursesAreBoundedWhereverTheyComeFrom) {
    test::TestEngine t;
    SettingsStore& store = t.engine().settings();
    const std::string huge(120 * 1024, 'x');
    CourseHandOver::WriteMultiplayer(store, "Meadow", {huge, "\xC3\xA9" + huge, "<<Bob>>"});
    EXPECT_EQ(store.GetString("Player0Name"), std::string(16, 'x'));
    EXPECT_EQ(store.GetString("Player1Name"), "\xC3\xA9" + std::string(15, 'x'));
    EXPECT_EQ(store.GetString("Player2Name"), "Bob");
    // The brackets must go before the cut: cutting to 16 first would keep brackets alone and leave
    // an empty name.
    EXPECT_EQ(CourseHandOver::CleanName(std::string(20, '<') + "Ann"), "Ann");
    EXPECT_EQ(CourseHandOver::CleanName(huge, CourseHandOver::kHoldersCharacters).size(), 73u);

    store.SetString("Course", std::string(1 << 20, 'c'));
    EXPECT_EQ(CourseHandOver::ReadCourse(store), std::string(40, 'c'));
    store.SetString("Course", "Pebble Lagoon");
    EXPECT_EQ(CourseHandOver::ReadCourse(store), "Pebble Lagoon");
}

}  // namespace
}  // namespace df
