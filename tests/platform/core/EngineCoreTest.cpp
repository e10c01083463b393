#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/EngineCore.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace df {
namespace {

// The core alone, as the engine's lower folders see it, with no Engine around it.
class BareCore : public EngineCore {
  public:
    BareCore() : EngineCore(nullptr, 1, Time::kDefaultStep, {540.0f, 960.0f}, false) {}
    using EngineCore::SetPhysicsWorldMaker;

    Scene& Load(const std::string& name) {
        int index = scenes().IndexOf(name);
        if (index < 0) {
            index = scenes().Add(name, [](Scene&) {});
        }
        scenes().LoadScene(index);
        scenes().ApplyPending();
        return activeScene();
    }
};

struct Pointer {};
struct Speaker {};
struct LoudSpeaker : Speaker {};

TEST(EngineCoreTest, PartsAreFoundByTheTypeTheyWereProvidedAsUntilWithdrawn) {
    BareCore core;
    Pointer pointer;
    Speaker first;
    Speaker second;
    LoudSpeaker loud;

    core.Provide(&pointer);
    core.Provide(&first);
    EXPECT_EQ(core.Find<Pointer>(), &pointer);
    EXPECT_EQ(&core.Get<Speaker>(), &first);

    core.Provide(&second);  // a later part of the same type replaces the first
    EXPECT_EQ(core.Find<Speaker>(), &second);

    core.Provide<Speaker>(nullptr);
    EXPECT_EQ(core.Find<Speaker>(), nullptr);
    EXPECT_THROW(core.Get<Speaker>(), std::logic_error);
    EXPECT_EQ(core.Find<Pointer>(), &pointer);  // withdrawing one leaves the others

    // Found by the exact type only: a part is provided as the type its users ask for.
    core.Provide(&loud);
    EXPECT_EQ(core.Find<Speaker>(), nullptr);
    EXPECT_EQ(core.Find<LoudSpeaker>(), &loud);
}

int worldsReleased = 0;

TEST(EngineCoreTest, AScenesPhysicsWorldComesFromTheInstalledMakerOnceAndGoesWithTheScene) {
    BareCore core;
    int made = 0;
    core.SetPhysicsWorldMaker([&made] {
        ++made;
        return PhysicsWorldPtr(new PhysicsWorld(nullptr), [](PhysicsWorld* world) {
            ++worldsReleased;
            delete world;
        });
    });
    worldsReleased = 0;

    Scene& first = core.Load("First");
    EXPECT_FALSE(first.hasPhysics());  // no world until something asks for one
    PhysicsWorld* world = &first.physics();
    EXPECT_EQ(&first.physics(), world);
    EXPECT_TRUE(first.hasPhysics());
    EXPECT_EQ(made, 1);

    core.Load("Second");
    EXPECT_EQ(worldsReleased, 1);
    EXPECT_EQ(made, 1);
}

TEST(EngineCoreTest, AWorldAskedForWithoutAMakerIsAnError) {
    BareCore core;
    EXPECT_THROW(core.Load("Table").physics(), std::logic_error);
}

// A scene that takes the whole window builds for the output's shape, at the portrait height;
// a portrait scene loaded after it gets the portrait area back; a window narrower than the
// portrait box leaves every scene portrait.
TEST(EngineCoreTest, AWholeWindowSceneBuildsForTheOutputsShape) {
    BareCore core;
    core.SetScreenSize({405, 720});
    core.SetOutputSize({1280, 720});
    Vector2 built;
    core.scenes().Add(
        "Wide", [&](Scene& s) { built = s.core().screenSize(); }, ScreenFit::Whole);
    core.scenes().LoadScene("Wide");
    core.scenes().ApplyPending();
    EXPECT_EQ(built, Vector2(1280, 720));
    EXPECT_EQ(core.screenFit(), ScreenFit::Whole);
    core.Load("Tall");
    EXPECT_EQ(core.screenSize(), Vector2(405, 720));
    EXPECT_EQ(core.screenFit(), ScreenFit::Portrait);

    core.SetScreenSize({390, 693});
    core.SetOutputSize({390, 844});
    core.scenes().LoadScene("Wide");
    core.scenes().ApplyPending();
    EXPECT_EQ(built, Vector2(390, 693)) << "a phone held upright keeps the portrait area";
}

}  // namespace
}  // namespace df
