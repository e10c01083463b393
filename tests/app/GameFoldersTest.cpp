/*
 * Lays out throwaway folder trees and checks which data, courses and per-user folders GameFolders
 * picks, given the executable's folder and the options. Each table case builds its own Machine, so
 * no case sees another's folders, and the user's folder comes from a callback so that its calls
 * can be counted. The last test asks about the running test program instead and compares the
 * answer with the project's source folders.
 */
#include <gtest/gtest.h>

#include "app/GameFolders.h"
#include "support/TestEngine.h"

namespace df {
namespace {

namespace fs = std::filesystem;

enum class Layout { Installed, InstalledGame, BuildTree, Nothing };

// An executable folder with its data laid out one way, and a data folder of
// its own elsewhere for --data-dir.
struct Machine {
    test::TempDir dir;
    fs::path exe;
    fs::path data;
    // Only folders are made, no files, since data/sections is what marks a place as holding game
    // data. No layout creates a courses folder, so the courses paths expected below are worked
    // out, not found on disk.
    explicit Machine(Layout layout) {
        data = dir.path() / "elsewhere";
        fs::create_directories(data / "data" / "sections");
        switch (layout) {
            case Layout::Installed:
                exe = dir.path() / "usr" / "bin";
                fs::create_directories(dir.path() / "usr/share/discfall/data/sections");
                break;
            case Layout::InstalledGame:  // as Debian places games
                exe = dir.path() / "usr" / "games";
                fs::create_directories(dir.path() / "usr/share/discfall/data/sections");
                break;
            // Here share lies inside the executable's folder; in the installed layouts it lies
            // beside that folder, one level up.
            case Layout::BuildTree:
                exe = dir.path() / "build";
                fs::create_directories(exe / "share/discfall/data/sections");
                break;
            case Layout::Nothing:
                exe = dir.path() / "bare";
                break;
        }
        // The build tree has already made this folder through its data path; create_directories
        // accepts one that exists.
        fs::create_directories(exe);
    }
};

// The user's layer depends on both options: naming a data folder brings it in even for a build
// tree, while naming a courses folder leaves it out in every layout tried.
TEST(GameFolders, FindsDataFromTheExecutableAndLaysTheUsersCoursesOverTheShipped) {
    struct Case {
        const char* name;
        Layout layout;
        bool dataDirOption;
        const char* coursesDirOption;
        const char* root;  // relative to the machine's folder; "" for none
        const char* courses;
        bool userLayer;
    };
    const Case cases[] = {
        {"installed", Layout::Installed, false, "", "usr/share/discfall",
         "usr/share/discfall/courses", true},
        {"installed in games/", Layout::InstalledGame, false, "", "usr/share/discfall",
         "usr/share/discfall/courses", true},
        {"build tree", Layout::BuildTree, false, "", "build/share/discfall",
         "build/share/discfall/courses", false},
        // Without data, the folders named are where an installed game keeps them.
        {"no data", Layout::Nothing, false, "", "", "share/discfall/courses", true},
        {"data dir over installed", Layout::Installed, true, "", "elsewhere", "elsewhere/courses",
         true},
        {"data dir over a game in games/", Layout::InstalledGame, true, "", "elsewhere",
         "elsewhere/courses", true},
        {"data dir in a build tree", Layout::BuildTree, true, "", "elsewhere", "elsewhere/courses",
         true},
        {"courses dir installed", Layout::Installed, false, "mine", "usr/share/discfall", "mine",
         false},
        {"courses dir build tree", Layout::BuildTree, false, "mine", "build/share/discfall", "mine",
         false},
        {"courses dir, no data", Layout::Nothing, false, "mine", "", "mine", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Machine machine(c.layout);
        // Path equality compares spelling, not the folder on disk, so the expected paths all start
        // from one resolved base, free of symbolic links.
        const fs::path base = fs::weakly_canonical(machine.dir.path());
        Options options;
        if (c.dataDirOption) {
            options.dataDir = machine.data.string();
        }
        // The folder "mine" is never created, so these cases also show that a named courses folder
        // is accepted before it exists.
        if (*c.coursesDirOption) {
            options.coursesDir = (base / c.coursesDirOption).string();
        }
        int asked = 0;
        auto user = [&] {
            ++asked;
            return base / "home/courses";
        };
        std::string error;
        auto folders = GameFolders::For(options, machine.exe, user, error);
        ASSERT_TRUE(folders) << error;
        fs::path root = *c.root ? base / c.root : fs::path();
        EXPECT_EQ(folders->dataRoot, root);
        // With no data the root stays empty but dataDir is still named: from base/bare the
        // expected path is base/share/discfall/data, one level up and into share, as for an
        // installed game.
        EXPECT_EQ(folders->dataDir, *c.root ? root / "data" : base / "share/discfall/data");
        EXPECT_EQ(folders->coursesDir, *c.courses ? base / c.courses : fs::path());
        EXPECT_EQ(folders->userCoursesDir, c.userLayer ? base / "home/courses" : fs::path());
        // The per-user folder is only looked up (and so made) when it is used.
        EXPECT_EQ(asked, c.userLayer ? 1 : 0);
    }
}

TEST(GameFolders, ADataDirWithoutDataIsAnError) {
    Machine machine(Layout::Installed);
    // One folder does not exist; the other exists but has its data deeper, under share/discfall.
    // The machine has installed data too, so a bad option must fail and not fall back to that.
    for (const fs::path& bad : {machine.dir.path() / "missing", machine.dir.path() / "usr"}) {
        Options options;
        options.dataDir = bad.string();
        std::string error;
        EXPECT_FALSE(GameFolders::For(
            options, machine.exe, [] { return fs::path(); }, error));
        EXPECT_EQ(error, "no game data in " + bad.string() + " (it needs data/sections)");
    }
}

TEST(GameFolders, TheTestProgramFindsTheProjectsDataThroughItsBuildTree) {
    std::string error;
    auto folders = GameFolders::ForThisGame(Options{}, error);
    ASSERT_TRUE(folders) << error;
    EXPECT_TRUE(folders->buildTree);
    EXPECT_TRUE(folders->userCoursesDir.empty());
    // Both sides are resolved because the build tree may reach the folder by another route.
    // canonical throws on a missing path, so this also proves that the folders exist.
    EXPECT_EQ(fs::canonical(folders->dataDir),
              fs::canonical(fs::path(DISCFALL_SOURCE_DIR) / "data"));
    EXPECT_EQ(fs::canonical(folders->coursesDir),
              fs::canonical(fs::path(DISCFALL_SOURCE_DIR) / "courses"));
}

}  // namespace
}  // namespace df
