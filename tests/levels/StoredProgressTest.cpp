// What the level flow writes, at the edges of what the store can hold and at the moment a
// crash could cut it.
#include <cstdint>
#include <limits>

#include "levels/LevelFixture.h"
#include "support/StoreOnDisk.h"

namespace df {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

class StoredProgress : public test::LevelFixture {};

// The level used to be saved before its reward: a kill between the two writes left the next
// level without the 30 coins.
TEST_F(StoredProgress, TheNextLevelAndItsRewardReachTheFileTogether) {
    store().SetInt("LevelIndex", 4);
    store().SetInt("Currency", 70);
    LoadLevel();
    test::CommitLog commits(store(), {"LevelIndex", "Currency"});
    levels->NextLevelLoad();
    levels->NextLevelLoad();
    ASSERT_FALSE(commits.snapshots().empty());
    for (const auto& on : commits.snapshots()) {
        const std::int64_t level = on.at("LevelIndex").value_or(1);
        const std::int64_t coins = on.at("Currency").value_or(10);
        EXPECT_EQ(coins - 70, 30 * (level - 4))
            << "torn on disk: level " << level << " with " << coins << " coins";
    }
    EXPECT_EQ(test::StoredOnDisk(store().Path(), "LevelIndex"), 6);
    EXPECT_EQ(test::StoredOnDisk(store().Path(), "Currency"), 130);
}

// Each of these aborted the sanitizer build and wrapped around in the release build.
TEST_F(StoredProgress, TheLargestStoredValuesStayTheLargest) {
    store().SetInt("LevelIndex", kMax);
    store().SetInt("Currency", kMax - 5);
    LoadLevel();
    EXPECT_EQ(budget->CurrentLevel->text, std::to_string(kMax));
    EXPECT_EQ(budget->NextLevel->text, std::to_string(kMax));
    levels->NextLevelLoad();
    EXPECT_EQ(store().GetInt("LevelIndex", 0), kMax);
    EXPECT_EQ(store().GetInt("Currency", 0), kMax);
    EXPECT_EQ(levels->NextLevelIndexText->text, std::to_string(kMax));
}

TEST_F(StoredProgress, ABonusOfTheLargestAmountKeepsTheBalanceAtTheLargest) {
    store().SetInt("BSPercentage", 99);
    store().SetInt("BSAmount", kMax);
    store().SetInt("Currency", 1000);
    LoadLevel();
    SinkAllTargets();
    ASSERT_TRUE(budget->BonusShotPanel->activeSelf());
    CountShot();  // the bonus shot
    Enter(Pocket(), cue->gameObject(), 1.0f);
    EXPECT_EQ(store().GetInt("Currency", 0), kMax);
    EXPECT_EQ(levels->currncyText->text, std::to_string(kMax));
}

TEST_F(StoredProgress, ALevelBelowOneIsPlayedAndShownAsLevelOne) {
    for (std::int32_t stored : {0, -7, std::numeric_limits<std::int32_t>::min()}) {
        store().SetInt("LevelIndex", stored);
        LoadLevel();
        EXPECT_EQ(budget->CurrentLevel->text, "1") << stored;
        EXPECT_EQ(budget->NextLevel->text, "2") << stored;
        levels->NextLevelLoad();
        EXPECT_EQ(store().GetInt("LevelIndex", 0), 2) << stored;
    }
}

}  // namespace
}  // namespace df
