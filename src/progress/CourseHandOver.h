#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace df {

class SettingsStore;

// What the course menu hands to the course scene through the settings store: the course,
// and for hot-seat play the players' names. One-player play leaves the player keys alone.
class CourseHandOver {
  public:
    // A player's name, as the menu's name field takes it.
    static constexpr std::size_t kNameCharacters = 16;
    // A course's name, as the editor's name rule takes it.
    static constexpr std::size_t kCourseNameCharacters = 40;
    // The hot-seat record's holders: four names joined by " & ".
    static constexpr std::size_t kHoldersCharacters = 4 * kNameCharacters + 3 * 3;

    /// Removes what the text labels would read as mark-up and keeps at most `limit` UTF-8
    /// characters of the rest: a name from anywhere (the menu, the command line, the store) is
    /// bounded here.
    static std::string CleanName(std::string_view typed, std::size_t limit = kNameCharacters);
    /// The course handed over, held to kCourseNameCharacters characters.
    static std::string ReadCourse(const SettingsStore& store);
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
