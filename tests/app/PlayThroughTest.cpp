#include <gtest/gtest.h>

#include <filesystem>

#include "app/AutoPlayer.h"
#include "app/Runner.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"
#include "scenes/GameScene.h"
#include "support/TestEngine.h"

namespace df {
namespace {

TEST(PlayThrough, ARecordedDragShootsTheCueDiscIntoATarget) {
    test::TestEngine t;
    t.Load("Game", GameScene::Build, GameScene::kCourseIntent);
    std::vector<Vector3> before;
    for (GameObject* target : t.scene().FindGameObjectsWithTag("Target")) {
        before.push_back(target->transform().position());
    }
    std::string error;
    auto script = InputScript::Load(
        std::filesystem::path(DISCFALL_SOURCE_DIR) / "tests/app/data/straight-shot.txt", error);
    ASSERT_TRUE(script) << error;
    Runner runner(t.engine());
    runner.PlayScript(std::move(*script));
    runner.Run(240);

    EXPECT_EQ(t.scene().FindWithTag("StrokeText")->GetComponent<Text>()->text, "1");
    int moved = 0;
    auto targets = t.scene().FindGameObjectsWithTag("Target");
    for (std::size_t i = 0; i < targets.size(); ++i) {
        moved += Vector3::Distance(targets[i]->transform().position(), before[i]) > 0.2f ? 1 : 0;
    }
    EXPECT_GE(moved, 1) << "the shot reached a target";
}

TEST(PlayThrough, TheBuiltInPlayerFinishesLevelOneFromAFreshStore) {
    EngineConfig config;
    config.ads = "instant";
    test::TestEngine t(config);
    t.Load("Game", GameScene::Build);
    AutoPlayer player(t.engine());
    Runner runner(t.engine());
    runner.AddSource([&player](std::int64_t frame, Input& input) { player.Feed(frame, input); });
    SettingsStore& store = t.engine().settings();
    runner.Run(60 * 60 * 10, [&store] { return store.GetInt("LevelIndex", 1) >= 2; });

    EXPECT_EQ(store.GetInt("LevelIndex", 1), 2);
    int currency = store.GetInt("Currency", 10);
    // 10 to start, 30 for the level, and 100 for every bonus shot sunk.
    EXPECT_GE(currency, 40);
    EXPECT_EQ((currency - 40) % 100, 0) << currency;
    EXPECT_GT(player.shotsTaken(), 2);
}

}  // namespace
}  // namespace df
