/*
 * Feeds argument lists to CommandLine::Parse and checks the options it fills in or the error line
 * it leaves, then takes the text of Help apart. HelpLines splits that text and HelpItem gathers
 * one item with its continuation lines. The help tests compare the pieces with the option entries,
 * the data paths and the scenes that RegisterScenes adds, so an option or scene added in one place
 * but not the other makes a test fail.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "platform/core/SceneManager.h"
#include "scenes/BuildList.h"
#include "support/TestEngine.h"

namespace df {
namespace {

TEST(CommandLineParse, AcceptsEveryOption) {
    Options o;
    std::string error;
    // Both spellings of a value are mixed in: --seed=5 carries it after an equals sign, while
    // --frames 600 takes it from the next argument. The list begins with the first option, without
    // a program name.
    ASSERT_TRUE(CommandLine::Parse(
        {"--scene",    "Game",     "--headless", "--frames", "600",           "--size",
         "1280x720",   "--seed=5", "--prefs",    "p.db",     "--courses-dir", "c",
         "--input",    "in.txt",   "--record",   "out.txt",  "--screenshot",  "s.png",
         "--at-frame", "9",        "--autoplay", "--ads",    "instant",       "--data-dir",
         "d",          "--version"},
        o, error))
        << error;
    EXPECT_EQ(o.scene, "Game");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 600);
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 720);
    EXPECT_TRUE(o.sizeGiven) << "a named size is this run's only";
    EXPECT_EQ(o.seed, 5u);
    EXPECT_EQ(o.screenshotFrame, 9);
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.ads, "instant");
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_TRUE(o.version);
}

TEST(CommandLineParse, RefusesBadArgumentsWithOneClearLine) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // Messages are compared whole, so a change of wording must be made here too. The rows cover an
    // unknown option, a missing value, a value out of form or range, and options that need or
    // exclude another. One player name and five are refused, while CourseAndPlayers passes four
    // entries.
    const Case cases[] = {
        {{"--fly"}, "unknown option '--fly' (see --help)"},
        {{"--frames"}, "--frames needs a value: --frames N"},
        {{"--frames", "ten"}, "bad value 'ten' for --frames (expected N)"},
        {{"--frames", "-3"}, "bad value '-3' for --frames (expected N)"},
        {{"--size", "540"}, "bad value '540' for --size (expected WxH)"},
        {{"--size", "0x0"}, "bad value '0x0' for --size (expected WxH)"},
        {{"--ads", "sometimes"}, "bad value 'sometimes' for --ads (expected MODE)"},
        {{"--at-frame", "3"}, "--at-frame needs --screenshot FILE"},
        {{"--data-dir"}, "--data-dir needs a value: --data-dir DIR"},
        {{"--course", "Meadow", "--players", "Ann"},
         "bad value 'Ann' for --players (expected \"A,B\")"},
        {{"--course", "Meadow", "--players", "A,B,C,D,E"},
         "bad value 'A,B,C,D,E' for --players (expected \"A,B\")"},
        {{"--players", "Ann,Bob"}, "--players needs --course NAME"},
        {{"--course", "Meadow", "--scene", "MainMenu"},
         "--course starts the scene Game, not MainMenu"},
    };
    for (const Case& c : cases) {
        // Fresh for each row, so nothing set by an earlier row can satisfy a check such as
        // --players needing --course.
        Options o;
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(c.args, o, error)) << c.args[0];
        EXPECT_EQ(error, c.error);
    }
}

TEST(CommandLineParse, CourseAndPlayers) {
    Options o;
    std::string error;
    ASSERT_TRUE(
        CommandLine::Parse({"--course", "Meadow", "--players", " Ann , Bob,,Cy "}, o, error))
        << error;
    EXPECT_EQ(o.course, "Meadow");
    // The text is split at the commas and each name loses its outer blanks. The empty entry
    // between Bob and Cy is kept, so it still counts as a player and Cy stays fourth.
    EXPECT_EQ(o.players, (std::vector<std::string>{"Ann", "Bob", "", "Cy"}));
    // A new object, because the first already holds four players and could not show that the list
    // is empty by default.
    Options one;
    ASSERT_TRUE(CommandLine::Parse({"--course=Lakeside"}, one, error)) << error;
    EXPECT_TRUE(one.players.empty());
}

TEST(CommandLineParse, SwitchesTakeNoValue) {
    Options o;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse({"-h", "--list-scenes", "--random-input"}, o, error)) << error;
    EXPECT_TRUE(o.help);
    EXPECT_TRUE(o.listScenes);
    EXPECT_TRUE(o.randomInput);
    // A value attached to a switch is not split off: the whole argument counts as the option's
    // name, as the message shows.
    EXPECT_FALSE(CommandLine::Parse({"--headless=yes"}, o, error));
    EXPECT_EQ(error, "unknown option '--headless=yes' (see --help)");
}

// The lines of --help, and the one that starts with `prefix` joined with its
// continuation lines.
std::vector<std::string> HelpLines() {
    std::vector<std::string> lines;
    std::string help = CommandLine::Help();
    // Relies on the help text ending in a newline: "a\nb\n" gives "a" and "b", and start then
    // equals the size and ends the loop. Without that last newline find returns npos, and npos + 1
    // wraps round to 0.
    for (std::size_t start = 0; start < help.size();) {
        std::size_t end = help.find('\n', start);
        lines.push_back(help.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string HelpItem(const std::string& prefix) {
    std::vector<std::string> lines = HelpLines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Searching backwards from position 0 can only match at the very start, which makes this a
        // starts-with test.
        if (lines[i].rfind(prefix, 0) != 0) {
            continue;
        }
        std::string item = lines[i];
        // A continuation line is one indented by 24 blanks, the column where the descriptions
        // begin. The blanks are cut off and a single one joins the parts, so a phrase broken over
        // two lines can still be found.
        while (i + 1 < lines.size() && lines[i + 1].rfind(std::string(24, ' '), 0) == 0) {
            item += " " + lines[++i].substr(24);
        }
        return item;
    }
    // An item that is not there gives an empty string, in which the callers' searches and checks
    // fail.
    return "";
}

TEST(CommandLineHelp, ListsEveryOptionOnceInItsGroupWithinSeventyNineColumns) {
    for (const std::string& line : HelpLines()) {
        EXPECT_LE(line.size(), 79u) << line;
    }
    std::string help = CommandLine::Help();
    for (const char* option :
         {"--scene",    "--headless",    "--frames",  "--size",        "--seed",
          "--prefs",    "--courses-dir", "--input",   "--record",      "--screenshot",
          "--at-frame", "--autoplay",    "--ads",     "--help",        "--data-dir",
          "--version",  "--course",      "--players", "--list-scenes", "--random-input"}) {
        SCOPED_TRACE(option);
        int items = 0;
        for (const std::string& line : HelpLines()) {
            // The blank after the name keeps --course from also matching the line of
            // --courses-dir. The second form is for --help, whose line begins with its short name.
            items += line.rfind("  " + std::string(option) + " ", 0) == 0 ||
                     line.rfind("  -h, " + std::string(option), 0) == 0;
        }
        EXPECT_EQ(items, 1);
    }
    // Groups in their order, each option under its own group's heading.
    std::size_t at = 0;
    for (const char* heading : {"\nPlay:\n", "\nDisplay:\n", "\nData:\n", "\nTesting:\n",
                                "\nInformation:\n", "\nFiles:\n"}) {
        // Each search starts at the heading found before, so headings that are all present but out
        // of order fail as well.
        std::size_t found = help.find(heading, at);
        ASSERT_NE(found, std::string::npos) << heading;
        at = found;
    }
    std::string heading;
    std::vector<std::string> headingOfItem;
    for (const std::string& line : HelpLines()) {
        // A heading starts in the first column and ends in a colon, so "Play:" is kept as "Play".
        // Items start with two blanks and a dash and take the latest heading seen; the paths under
        // Files start with a tilde and are passed over.
        if (!line.empty() && line[0] != ' ' && line.back() == ':') {
            heading = line.substr(0, line.size() - 1);
        } else if (line.rfind("  -", 0) == 0) {
            headingOfItem.push_back(heading);
        }
    }
    std::vector<CommandLine::Entry> entries = CommandLine::Entries();
    // The loop below pairs the two lists by index, so it needs equal lengths, and the help must
    // print the options in the order of Entries.
    ASSERT_EQ(headingOfItem.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(headingOfItem[i], CommandLine::GroupTitle(entries[i].group)) << entries[i].name;
    }
}

TEST(CommandLineHelp, SaysWhereTheStoreAndTheCoursesAre) {
    EXPECT_NE(HelpItem("  ~/.local/share/Discfall/Discfall/settings.db").find("settings store"),
              std::string::npos);
    EXPECT_NE(HelpItem("  ~/.local/share/Discfall/Discfall/courses/").find("course editor saves"),
              std::string::npos);
    EXPECT_NE(CommandLine::Help().find("$XDG_DATA_HOME/Discfall/Discfall/"), std::string::npos);
}

TEST(CommandLineHelp, NamesExactlyTheScenesOfTheBuildList) {
    std::string line = HelpItem("  --scene NAME");
    ASSERT_FALSE(line.empty());
    // Everything after the first colon, including the blank that follows it; the expected text is
    // built with that same leading blank, as in " A, B".
    std::string listed = line.substr(line.find(':') + 1);
    // The names the engine's build list really holds.
    test::TestEngine t;
    SceneManager& scenes = t.engine().scenes();
    // The engine may hold scenes of its own already, so only those added after this count are
    // compared.
    int before = scenes.SceneCount();
    RegisterScenes(scenes);
    std::string expected;
    for (int i = before; i < scenes.SceneCount(); ++i) {
        expected += (expected.empty() ? " " : ", ") + scenes.NameOf(i);
    }
    EXPECT_EQ(listed, expected) << line;
}

}  // namespace
}  // namespace df
