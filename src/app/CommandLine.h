#pragma once

#include <string>
#include <vector>

#include "app/Options.h"

namespace df {

// Parses the command line; on a bad argument, error holds one clear line.
// One table of options feeds the parser, --help and the manual page.
class CommandLine {
  public:
    enum class Group { Play, Display, Data, Testing, Information };

    // What --help and the manual page say of one option.
    struct Entry {
        std::string name;   // "--scene"
        std::string alias;  // "-h", or empty
        std::string meta;   // the value's placeholder ("NAME"), empty for a switch
        Group group;
        std::string text;  // what it does, one plain sentence without a full stop
    };

    // A file the game keeps for the player: its path (with ~ for the home folder) and use.
    struct File {
        std::string path;
        std::string text;
    };

    static bool Parse(const std::vector<std::string>& args, Options& options, std::string& error);

    /// The text of --help: the options in their groups and the player's files, every line at
    /// most 79 columns.
    static std::string Help();

    /// Every option in the order --help lists them (grouped, groups in enum order).
    static std::vector<Entry> Entries();

    /// The heading of a group in --help and the manual page ("Play").
    static std::string GroupTitle(Group group);

    /// Where the settings store and the per-user courses are (by SDL's per-user folder).
    static std::vector<File> Files();

    /// The sentence that follows the files: where they move with XDG_DATA_HOME.
    static std::string FilesNote();
};

}  // namespace df
