/*
 * Runs the real game program in a window and checks what it leaves in the settings store for the
 * next start. One test covers the remembered window size, the other a purchase followed by a
 * terminate signal. Both prepare files in a temporary directory, let the game process end, and
 * then open the same store themselves, so nothing is read while the game may still be writing.
 * Without a DISPLAY they are skipped.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/WindowPlacement.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"
#include "progress/BonusShotUpgrades.h"
#include "progress/MainMenuManager.h"
#include "scenes/BuildList.h"
#include "support/TestEngine.h"

namespace df {
namespace {

// Finds the game next to the running test program through Linux's /proc/self/exe link, so both
// must be built into the same directory, whatever the working directory is.
std::filesystem::path Game() {
    return std::filesystem::canonical("/proc/self/exe").parent_path() / "discfall";
}

// Writes a window place as an earlier run would have left it. The store lives for this call alone,
// so it is gone before the game opens the file.
void Remember(const std::filesystem::path& prefs, int x, int y, int w, int h) {
    SettingsStore store(prefs, nullptr);
    WindowPlacement p;
    p.x = x;
    p.y = y;
    p.width = w;
    p.height = h;
    p.positioned = true;
    p.Save(store);
}

// The size of the PNG a window run saved: the window's own size.
std::pair<int, int> ShotSize(const std::filesystem::path& png) {
    SDL_Surface* image = IMG_Load(png.string().c_str());
    if (!image) {
        // An image that can't be loaded gives a size no window has, so the caller's comparison
        // fails with a plain message instead of a crash.
        return {0, 0};
    }
    std::pair<int, int> size{image->w, image->h};
    SDL_FreeSurface(image);
    return size;
}

TEST(WindowRemembered, TheNextRunOpensWhereThisOneLeftUnlessItNamesASize) {
    if (!std::getenv("DISPLAY")) {
        GTEST_SKIP() << "no display";
    }
    struct Case {
        const char* what;
        int storedW, storedH;
        const char* size;  // --size, or empty
        int openW, openH;  // the window this run opens
        int keptW, keptH;  // what the store holds afterwards
    };
    // The second case shows that a stored size the display can't hold gives way to 540x960, which
    // is then stored in its place. The third shows that --size rules the run it is given to but
    // leaves the stored 600x800 alone.
    const Case cases[] = {
        {"as left", 600, 800, "", 600, 800, 600, 800},
        {"too big for the display", 5000, 5000, "", 540, 960, 540, 960},
        {"a size asked for", 600, 800, "400x700", 400, 700, 600, 800},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        auto prefs = dir.path() / "prefs.db";
        Remember(prefs, 50, 60, c.storedW, c.storedH);
        auto shot = dir.path() / "shot.png";
        // The run ends by itself after three frames, so the call below returns. The shell handles
        // the redirection, which keeps the game's output out of the test's.
        std::string command = Game().string() + " --scene MainMenu --frames 3 --ads none --prefs " +
                              prefs.string() + " --screenshot " + shot.string() +
                              (*c.size ? std::string(" --size ") + c.size : "") + " > " +
                              (dir.path() / "log.txt").string() + " 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << c.what << ": " << command;
        EXPECT_EQ(ShotSize(shot), std::make_pair(c.openW, c.openH)) << c.what;
        SettingsStore store(prefs, nullptr);
        auto kept = WindowPlacement::Load(store);
        ASSERT_TRUE(kept) << c.what;
        EXPECT_EQ(kept->width, c.keptW) << c.what;
        EXPECT_EQ(kept->height, c.keptH) << c.what;
    }
}

// Taps the upgrades button, then the payout upgrade (10 coins of the first
// run's 10), then moves the pointer at frame 90; the run's screenshot at
// frame 95 marks that all came before.
constexpr const char* kPurchase =
    "30 down 370 575\n"
    "32 up 370 575\n"
    "60 down 385 695\n"
    "62 up 385 695\n"
    "90 move 10 10\n";

// Starts a program without waiting for it and returns its process id, or -1 if it could not be
// started. The caller has to collect the process with waitpid. The argument pointers point into
// args, which outlives the call, and the list must end with a null pointer.
pid_t Spawn(const std::vector<std::string>& args, const std::filesystem::path& log) {
    std::vector<char*> argv;
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Order matters here: descriptor 1 is already the log file when 2 becomes a copy of it. The
    // other way round, errors would go to the test's own output.
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

// A file that can't be opened reads as empty, so a missing recording counts as not containing the
// text.
bool Contains(const std::filesystem::path& file, const std::string& text) {
    std::stringstream s;
    s << std::ifstream(file).rdbuf();
    return s.str().find(text) != std::string::npos;
}

// The desktop closes the game in the middle of play (a close request or a
// logout's terminate signal): the frame running finishes, the store holds
// the whole purchase the player saw, and the next start shows it.
TEST(WindowClosed, MidPlayTheStoreKeepsWhatThePlayerSawAndTheNextStartShowsIt) {
    if (!std::getenv("DISPLAY")) {
        GTEST_SKIP() << "no display";
    }
    test::TempDir dir;
    auto prefs = dir.path() / "prefs.db";
    auto script = dir.path() / "buy.txt";
    auto record = dir.path() / "seen.txt";
    auto shot = dir.path() / "frame95.png";
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the game starts.
    std::ofstream(script) << kPurchase;
    pid_t pid = Spawn({Game().string(), "--scene", "MainMenu", "--ads", "none", "--prefs",
                       prefs.string(), "--input", script.string(), "--record", record.string(),
                       "--screenshot", shot.string(), "--at-frame", "95"},
                      dir.path() / "log.txt");
    ASSERT_GT(pid, 0);
    // The screenshot is renamed into place once written: its name is the sign.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Polls until the picture appears, with a 60 second limit so that a game that never gets to
    // frame 95 fails the test instead of hanging it.
    while (!std::filesystem::exists(shot) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(std::filesystem::exists(shot)) << "the run reached frame 95";
    kill(pid, SIGTERM);
    int status = 0;
    // Blocks until the game has ended; the recording and the store are read after this.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // The recording, too, is kept whole when the desktop ends the game.
    EXPECT_TRUE(Contains(record, "\n90 move")) << "the recording was finished";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the game quits in order, status " << status;

    {
        // The defaults are the values of a first run, so a purchase that was never stored would
        // read 10, 100 and 10 and fail all three checks. The enclosing block closes this store
        // before the next engine opens the same file.
        SettingsStore store(prefs, nullptr);
        EXPECT_EQ(store.GetInt("Currency", 10), 0);
        EXPECT_EQ(store.GetInt("BSAmount", 100), 200);
        EXPECT_EQ(store.GetInt("BSAPrice", 10), 50);
        EXPECT_TRUE(WindowPlacement::Load(store)) << "an orderly quit leaves the window's place";
    }

    // The second start runs inside the test, headless, on the same store: what it shows can come
    // from the first run through that file alone.
    EngineConfig config;
    config.prefsPath = prefs;
    config.dataDir = std::filesystem::path(DISCFALL_SOURCE_DIR) / "data";
    config.headless = true;
    config.echoLog = false;
    config.ads = "none";
    Engine next(config);
    RegisterScenes(next.scenes());
    next.scenes().LoadScene("MainMenu");
    next.scenes().ApplyPending();
    next.Step();
    auto* menu = next.activeScene().FindObjectOfType<MainMenuManager>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Currency->text, "0");
    menu->OpenUpgradesPanel();
    next.Step();
    auto* upgrades = next.activeScene().FindObjectOfType<BonusShotUpgrades>();
    ASSERT_NE(upgrades, nullptr);
    EXPECT_EQ(upgrades->BS_ReciveAmount->text, "200");
}

}  // namespace
}  // namespace df
