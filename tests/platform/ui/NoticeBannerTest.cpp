/*
 * Runs a headless engine whose settings path cannot hold a file, then steps it frame by frame to
 * follow the warning from appearing to hiding.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/NoticeBanner.h"
#include "support/TestEngine.h"

namespace df {
namespace {

// Looks the banner up by object name in the persistent scene; null means no object there has that
// name, or the one that has carries no such component.
const NoticeBanner* FindBanner(Engine& engine) {
    for (const auto& object : engine.scenes().persistentScene().objects()) {
        if (object->name() == NoticeBanner::kObjectName) {
            return object->GetComponent<NoticeBanner>();
        }
    }
    return nullptr;
}

// A store that cannot keep anything is said once on screen, then gets out of the way.
TEST(NoticeBanner, TellsThePlayerOnceThatProgressWillNotBeSaved) {
    test::TempDir dir;
    // A named pipe takes the path first, so the store finds something there that cannot serve as
    // its database.
    ASSERT_EQ(::mkfifo((dir.path() / "settings.db").c_str(), 0600), 0);
    EngineConfig config;
    config.prefsPath = dir.path() / "settings.db";
    config.headless = true;
    config.echoLog = false;
    Engine engine(config);
    engine.scenes().Add("Empty", [](Scene&) {});
    engine.scenes().LoadScene(0);
    engine.scenes().ApplyPending();
    engine.Step();
    const NoticeBanner* banner = FindBanner(engine);
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->showing());
    EXPECT_NE(banner->text().find("Progress cannot be saved"), std::string::npos);
    // The cast drops any part frame, so two extra steps carry the loop past kSeconds.
    const int frames = static_cast<int>(NoticeBanner::kSeconds / engine.time().step()) + 2;
    for (int i = 0; i < frames; ++i) {
        engine.Step();
    }
    EXPECT_FALSE(banner->showing());
    engine.settings().SetInt("LevelIndex", 2);
    engine.Step();
    EXPECT_FALSE(banner->showing()) << "told once";
}

}  // namespace
}  // namespace df
