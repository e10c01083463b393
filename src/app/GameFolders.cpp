/*
 * Settles where the game reads its data and where courses are listed and saved. For tries the data
 * roots in a fixed order, takes the first that fits, then derives the data and course folders from
 * it. The executable's folder and the per-user lookup come in as arguments; ForThisGame supplies
 * the real ones from SDL.
 */
#include "app/GameFolders.h"

#include <SDL.h>

namespace df {

namespace fs = std::filesystem;

namespace {

// The data root relative to the executable, in an installed game and in a build tree.
constexpr const char* kInstalledRoot = DISCFALL_DATA_FROM_BIN;
constexpr const char* kBuildTreeRoot = "share/discfall";

fs::path Normal(const fs::path& path) {
    std::error_code ec;
    // weakly_canonical accepts a path whose tail does not exist, so an installed root that is
    // absent still gets a tidy name.
    fs::path canonical = fs::weakly_canonical(path, ec);
    return ec ? path.lexically_normal() : canonical;
}

}  // namespace

bool GameFolders::HoldsData(const fs::path& root) {
    // With an error code, a missing or unreadable folder counts as false instead of throwing.
    std::error_code ec;
    return fs::is_directory(root / "data" / "sections", ec);
}

std::optional<GameFolders> GameFolders::For(const Options& options, const fs::path& executableDir,
                                            const std::function<fs::path()>& userDir,
                                            std::string& error) {
    GameFolders folders;
    if (!options.dataDir.empty()) {
        if (!HoldsData(options.dataDir)) {
            error = "no game data in " + options.dataDir + " (it needs data/sections)";
            return std::nullopt;
        }
        folders.dataRoot = Normal(options.dataDir);
    } else if (HoldsData(executableDir / kInstalledRoot)) {
        folders.dataRoot = Normal(executableDir / kInstalledRoot);
    } else if (HoldsData(executableDir / kBuildTreeRoot)) {
        folders.dataRoot = Normal(executableDir / kBuildTreeRoot);
        folders.buildTree = true;
    }
    // Without data the game still plays; what it reports missing is named
    // where an installed game keeps it.
    fs::path root =
        folders.dataRoot.empty() ? Normal(executableDir / kInstalledRoot) : folders.dataRoot;
    folders.dataDir = root / "data";
    folders.coursesDir = root / "courses";
    if (!options.coursesDir.empty()) {
        folders.coursesDir = options.coursesDir;
    } else if (!folders.buildTree) {
        // Only the build tree lookup sets buildTree, so a run with --data-dir gets the per-user
        // layer too.
        folders.userCoursesDir = userDir();
    }
    return folders;
}

fs::path GameFolders::WindowIcon(const fs::path& dataDir) {
    // Two levels up from share/discfall/data is share, where the icons folder sits.
    return dataDir.parent_path().parent_path() / "icons/hicolor/64x64/apps/discfall.png";
}

std::optional<GameFolders> GameFolders::ForThisGame(const Options& options, std::string& error) {
    return For(options, ExecutableDir(), UserCoursesDir, error);
}

fs::path GameFolders::ExecutableDir() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) {
        return fs::current_path();
    }
    fs::path dir(base);
    SDL_free(base);
    // SDL ends the base path with a separator: /opt/bin/ has no filename, so parent_path gives
    // /opt/bin.
    return dir.has_filename() ? dir : dir.parent_path();
}

fs::path GameFolders::UserCoursesDir() {
    char* pref = SDL_GetPrefPath("Discfall", "Discfall");
    if (pref == nullptr) {
        return {};
    }
    fs::path dir = fs::path(pref) / "courses";
    SDL_free(pref);
    return dir;
}

}  // namespace df
