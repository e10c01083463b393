/*
 * Checks the command line as plain text in, values out: Parse either fills an Options or returns
 * false with one message in error, and Help returns the text shown to the user. The last test
 * compares that text with the scenes the game registers, so adding, renaming or reordering a scene
 * means editing the help as well.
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
    // Both ways of giving a value are covered: --seed=5 carries it after an equals sign, the
    // others take the next argument. --screenshot has to be present because --at-frame is refused
    // without it.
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

// Messages are compared whole, so rewording one means changing this table. A value that starts
// with a dash is still taken as the value: "--frames -3" complains about '-3', not about an
// unknown option. One name and five names are both refused for --players.
TEST(CommandLineParse, RefusesBadArgumentsWithOneClearLine) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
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
        // Fresh for each case, so neither a parsed value nor a message carries over to the next.
        Options o;
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(c.args, o, error)) << c.args[0];
        EXPECT_EQ(error, c.error);
    }
}

// Blanks around a name are trimmed and an empty name keeps its place: " Ann , Bob,,Cy " gives four
// entries with the third empty. A course without --players is accepted and leaves the list empty.
TEST(CommandLineParse, CourseAndPlayers) {
    Options o;
    std::string error;
    ASSERT_TRUE(
        CommandLine::Parse({"--course", "Meadow", "--players", " Ann , Bob,,Cy "}, o, error))
        << error;
    EXPECT_EQ(o.course, "Meadow");
    EXPECT_EQ(o.players, (std::vector<std::string>{"Ann", "Bob", "", "Cy"}));
    Options one;
    ASSERT_TRUE(CommandLine::Parse({"--course=Lakeside"}, one, error)) << error;
    EXPECT_TRUE(one.players.empty());
}

TEST(CommandLineParse, HelpListsEveryOption) {
    std::string help = CommandLine::Help();
    for (const char* option :
         {"--scene", "--headless", "--frames", "--size", "--seed", "--prefs", "--courses-dir",
          "--input", "--record", "--screenshot", "--at-frame", "--autoplay", "--ads", "--help",
          "--data-dir", "--version", "--course", "--players"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

TEST(CommandLineParse, HelpNamesExactlyTheScenesOfTheBuildList) {
    std::string help = CommandLine::Help();
    auto at = help.find("--scene NAME");
    ASSERT_NE(at, std::string::npos);
    // Cuts out the one help line about --scene, then keeps what follows its colon. The blank after
    // the colon stays in, which is why the expected text starts with one too.
    std::string line = help.substr(at, help.find('\n', at) - at);
    std::string listed = line.substr(line.find(':') + 1);
    // The names the engine's build list really holds.
    test::TestEngine t;
    SceneManager& scenes = t.engine().scenes();
    // The engine may already hold scenes of its own, so only those added from this index on are
    // compared.
    int before = scenes.SceneCount();
    RegisterScenes(scenes);
    std::string expected;
    for (int i = before; i < scenes.SceneCount(); ++i) {
        // Builds the list as the help writes it, in registration order: a blank before the first
        // name and a comma with a blank before each later one.
        expected += (expected.empty() ? " " : ", ") + scenes.NameOf(i);
    }
    EXPECT_EQ(listed, expected) << line;
}

}  // namespace
}  // namespace df
