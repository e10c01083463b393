#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "ads/AdMarkerKeys.h"

namespace df {

class SettingsStore;

// A stored integer: its key, the default its readers pass, and the range a value read back
// is held to. A damaged or edited store can hold anything; a negative price or a level of 0
// would turn into coins for nothing or a level that does not exist.
struct ProgressIntKey {
    const char* name;
    std::int32_t fallback;
    std::int32_t min = std::numeric_limits<std::int32_t>::min();
    std::int32_t max = std::numeric_limits<std::int32_t>::max();
};

// Every key the game keeps in the settings store. Readers and writers go through these
// names so a key is spelled in one place only.
struct ProgressKeys {
    static constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
    using IntKey = ProgressIntKey;

    static constexpr IntKey kLevelIndex{"LevelIndex", 1, 1};
    static constexpr IntKey kCurrency{"Currency", 10, 0};
    static constexpr IntKey kActiveSkinIndex{"ActiveSkinIndex", 0, 0};
    static constexpr IntKey kBSPercentage{"BSPercentage", 2, 0, 100};
    static constexpr IntKey kBSPCash{"BSPCash", 20, 1};
    static constexpr IntKey kBSAmount{"BSAmount", 100, 0};
    static constexpr IntKey kBSAPrice{"BSAPrice", 10, 1};
    static constexpr IntKey kIsMultiplayer{"IsMultiplayer", 0};
    // No course menu offers more than a few players; a damaged store's count in the millions
    // would build a roster of millions.
    static constexpr IntKey kPlayerCount{"PlayerCount", 0, 0, 8};
    static constexpr IntKey kAdssGameover{AdMarkerKeys::kGameover, 0};
    static constexpr IntKey kAdssClear{AdMarkerKeys::kClear, 0};
    static constexpr IntKey kAdssPause{AdMarkerKeys::kPause, 0};
    // The settings panel's sound switch: 1 (the default) plays sound, anything else is silent.
    static constexpr IntKey kSoundOn{"SoundOn", 1};
    // 1 once the first cleared section has granted the bonus shot that teaches it.
    static constexpr IntKey kBonusShotTaught{"BonusShotTaught", 0, 0, 1};
    static constexpr const char* kCourse = "Course";

    // "UnlockSkins" + index: 1 when the skin is owned.
    static std::string UnlockSkins(int skinIndex) {
        return "UnlockSkins" + std::to_string(skinIndex);
    }
    // "Player" + index + "Name": the name typed for that player.
    static std::string PlayerName(int playerIndex) {
        return "Player" + std::to_string(playerIndex) + "Name";
    }

    // The records of the course file `course` (a file name has no "/", so no two courses
    // share a key): the fingerprint of the holes and pars they were set on, the best
    // one-player total and per-hole strokes, the best hot-seat total and who made it.
    static std::string RecordHoles(const std::string& course) { return Record(course, "Holes"); }
    static std::string RecordBest(const std::string& course) { return Record(course, "Best"); }
    static std::string RecordHoleBest(const std::string& course, int holeNumber) {
        return Record(course, "Hole" + std::to_string(holeNumber));
    }
    static std::string RecordHotSeat(const std::string& course) {
        return Record(course, "HotSeat");
    }
    static std::string RecordHotSeatName(const std::string& course) {
        return Record(course, "HotSeatName");
    }

    // "Player" + index + "Kind": who plays that seat of a hot-seat game, 0 (the default) a
    // person, 1 to 3 the computer from its loosest aim to its sharpest.
    static std::string PlayerKind(int playerIndex) {
        return "Player" + std::to_string(playerIndex) + "Kind";
    }

    // Reads with the key's own default, held to the key's range.
    static std::int32_t Get(const SettingsStore& store, IntKey key);
    static void Set(SettingsStore& store, IntKey key, std::int32_t value);
    // Sums and products of stored values, held to 0..kLargest: the largest balance plus a
    // reward stays the largest, and nothing wraps into a negative balance or price.
    static std::int32_t Sum(std::int64_t a, std::int64_t b);
    static std::int32_t Product(std::int64_t a, std::int64_t b);
    // Flags are integers tested for equality with 1.
    static bool IsSet(const SettingsStore& store, IntKey key) { return Get(store, key) == 1; }

  private:
    static std::string Record(const std::string& course, const std::string& what) {
        return "Record/" + course + "/" + what;
    }
};

}  // namespace df
