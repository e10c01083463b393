/*
 * Passes a chosen course, and the roster of a hot-seat game, through the settings store. The
 * writers build on one another: the one with kinds calls the one with names, which calls the
 * one-player writer, and each opens its own write group around the inner call. Course names are
 * cut when read, player names when written.
 */
#include "progress/CourseHandOver.h"

#include "platform/store/SettingsStore.h"
#include "platform/ui/TextCut.h"
#include "progress/ProgressKeys.h"

namespace df {

std::string CourseHandOver::CleanName(std::string_view typed, std::size_t limit) {
    std::string clean;
    for (char c : typed) {
        if (c != '<' && c != '>') {
            clean += c;
        }
    }
    // The cut comes after the filter, so dropped characters do not use up the limit.
    return TextCut::Cut(clean, limit);
}

std::string CourseHandOver::ReadCourse(const SettingsStore& store) {
    return TextCut::Cut(store.GetString(ProgressKeys::kCourse, ""), kCourseNameCharacters);
}

void CourseHandOver::WriteOnePlayer(SettingsStore& store, const std::string& course) {
    SettingsStore::WriteGroup handOver(store);
    store.SetString(ProgressKeys::kCourse, course);
    ProgressKeys::Set(store, ProgressKeys::kIsMultiplayer, 0);
}

void CourseHandOver::WriteMultiplayer(SettingsStore& store, const std::string& course,
                                      const std::vector<std::string>& names) {
    // The course and its roster land together: a crash never pairs one course's players
    // with another's count.
    SettingsStore::WriteGroup handOver(store);
    WriteOnePlayer(store, course);
    // Replaces the 0 that WriteOnePlayer has just stored, so it must come after that call.
    ProgressKeys::Set(store, ProgressKeys::kIsMultiplayer, 1);
    ProgressKeys::Set(store, ProgressKeys::kPlayerCount, static_cast<std::int32_t>(names.size()));
    for (std::size_t i = 0; i < names.size(); ++i) {
        store.SetString(ProgressKeys::PlayerName(static_cast<int>(i)), CleanName(names[i]));
    }
}

void CourseHandOver::WriteMultiplayer(SettingsStore& store, const std::string& course,
                                      const std::vector<std::string>& names,
                                      const std::vector<int>& kinds) {
    SettingsStore::WriteGroup handOver(store);
    WriteMultiplayer(store, course, names);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Writing 0 for a seat without a kind replaces whatever an earlier game stored there.
        store.SetInt(ProgressKeys::PlayerKind(static_cast<int>(i)),
                     i < kinds.size() ? kinds[i] : 0);
    }
}

}  // namespace df
