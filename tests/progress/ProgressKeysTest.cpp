/*
 * Checks how stored progress numbers are read back and combined. Get forces a stored value into
 * its key's range or supplies a default when the key is missing, and Sum and Product stop at the
 * limits of a 32-bit integer. Each check builds its own store, so no state is shared.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/store/SettingsStore.h"
#include "progress/ProgressKeys.h"

namespace df {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// What a damaged or edited store may hold, and what the game reads.
TEST(ProgressKeys, StoredValuesAreHeldToTheirRange) {
    struct Case {
        ProgressIntKey key;
        std::int32_t stored;
        std::int32_t read;
    };
    // Rows go beyond a limit to show the clamp, or sit within it to show that the value passes
    // unchanged: a percentage of 1000 reads as 100, -3 as 0, and 52 stays 52.
    const Case cases[] = {
        {ProgressKeys::kLevelIndex, 0, 1},
        {ProgressKeys::kLevelIndex, kMin, 1},
        {ProgressKeys::kLevelIndex, kMax, kMax},
        {ProgressKeys::kCurrency, -50, 0},
        {ProgressKeys::kCurrency, kMax, kMax},
        {ProgressKeys::kBSPCash, -20, 1},
        {ProgressKeys::kBSPCash, 0, 1},
        {ProgressKeys::kBSAPrice, kMin, 1},
        {ProgressKeys::kBSPercentage, 1000, 100},
        {ProgressKeys::kBSPercentage, -3, 0},
        {ProgressKeys::kBSPercentage, 52, 52},
        {ProgressKeys::kBSAmount, -100, 0},
        {ProgressKeys::kActiveSkinIndex, -4, 0},
        {ProgressKeys::kPlayerCount, kMax, 8},
        {ProgressKeys::kPlayerCount, 3, 3},
        {ProgressKeys::kIsMultiplayer, 2, 2},  // flags are tested for 1, not held
    };
    for (const Case& c : cases) {
        SettingsStore store({}, nullptr);
        store.SetInt(c.key.name, c.stored);
        EXPECT_EQ(ProgressKeys::Get(store, c.key), c.read) << c.key.name << " = " << c.stored;
    }
    // A missing key gives the default, which need not be the lower limit: currency starts at 10
    // but is held only to 0.
    SettingsStore empty({}, nullptr);
    EXPECT_EQ(ProgressKeys::Get(empty, ProgressKeys::kLevelIndex), 1);
    EXPECT_EQ(ProgressKeys::Get(empty, ProgressKeys::kCurrency), 10);
}

// Sum also has a floor: 5 - 50 is -45 and gives 0. For Product, 5 times 1,000,000,000 exceeds
// 2,147,483,647; wrapped to 32 bits it would become 705,032,704, which looks like a real amount.
TEST(ProgressKeys, SumsAndProductsSaturateInsteadOfWrapping) {
    EXPECT_EQ(ProgressKeys::Sum(kMax, 1), kMax);
    EXPECT_EQ(ProgressKeys::Sum(kMax - 10, 30), kMax);
    EXPECT_EQ(ProgressKeys::Sum(kMax, kMax), kMax);
    EXPECT_EQ(ProgressKeys::Sum(10, 30), 40);
    EXPECT_EQ(ProgressKeys::Sum(5, -50), 0);
    EXPECT_EQ(ProgressKeys::Product(5, 1'000'000'000), kMax);
    EXPECT_EQ(ProgressKeys::Product(kMax, kMax), kMax);
    EXPECT_EQ(ProgressKeys::Product(10, 52), 520);
}

}  // namespace
}  // namespace df
