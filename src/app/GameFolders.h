#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/Options.h"

namespace df {

// Where the game's files are. The data root holds data/ (sections, skins) and
// courses/ (the shipped courses). It is found from the executable: an
// installed game keeps it in BIN/../share/discfall, a build tree links
// BUILD/share/discfall to the project's folders. --data-dir names it instead.
//
// Courses: --courses-dir names the one folder that is listed and saved into.
// Otherwise the shipped courses are listed first; an installed game lays the
// per-user course folder over them, where the editor saves, so its courses
// follow the shipped ones and one with a shipped course's name replaces that
// course in the listing (the shipped file stays as it was). A build tree has
// no per-user layer: the editor saves into the project's courses/.
struct GameFolders {
    std::filesystem::path dataRoot;        // empty when no data was found
    std::filesystem::path dataDir;         // where data/ is, or would be when installed
    std::filesystem::path coursesDir;      // the shipped courses, or the --courses-dir folder
    std::filesystem::path userCoursesDir;  // empty: new courses go into coursesDir
    bool buildTree = false;

    // The folders for these options. Fails (with one clear line in `error`)
    // only for a --data-dir that holds no game data; data that cannot be found
    // from the executable leaves dataRoot empty, and the game plays without it.
    // `userDir` is asked only when the per-user layer is used.
    static std::optional<GameFolders> For(const Options& options,
                                          const std::filesystem::path& executableDir,
                                          const std::function<std::filesystem::path()>& userDir,
                                          std::string& error);
    // The same for this process: its executable's folder and this user's folder.
    static std::optional<GameFolders> ForThisGame(const Options& options, std::string& error);

    // The window's icon, installed (and painted in a build tree) beside the data root.
    static std::filesystem::path WindowIcon(const std::filesystem::path& dataDir);

    static bool HoldsData(const std::filesystem::path& root);
    static std::filesystem::path ExecutableDir();
    // The per-user folder for saved courses (not created here).
    static std::filesystem::path UserCoursesDir();
};

}  // namespace df
