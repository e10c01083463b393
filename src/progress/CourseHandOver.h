#pragma once

#include <string>
#include <vector>

namespace df {

class SettingsStore;

// What the course menu hands to the course scene through the settings store: the course,
// and for hot-seat play the players' names. One-player play leaves the player keys alone.
class CourseHandOver {
  public:
    // Removes what the text labels would read as mark-up.
    static std::string CleanName(const std::string& typed);
    static void WriteOnePlayer(SettingsStore& store, const std::string& course);
    static void WriteMultiplayer(SettingsStore& store, const std::string& course,
                                 const std::vector<std::string>& names);
    // The same, with who plays each seat (see ProgressKeys::PlayerKind); a seat without a
    // kind is a person's.
    static void WriteMultiplayer(SettingsStore& store, const std::string& course,
                                 const std::vector<std::string>& names,
                                 const std::vector<int>& kinds);
};

}  // namespace df
