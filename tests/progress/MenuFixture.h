#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/AdManager.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widget.h"
#include "progress/dontDestory.h"
#include "scenes/BuildList.h"
#include "support/TestEngine.h"

namespace df::test {

// The game's own build list on a headless engine: launch at the start-up
// scene, go on to the main menu, press buttons where they are drawn.
class MenuFixture : public ::testing::Test {
  protected:
    void Boot(const std::string& ads = "instant") {
        EngineConfig config;
        config.ads = ads;
        config.dataDir = std::string(DISCFALL_SOURCE_DIR) + "/data";
        t = std::make_unique<TestEngine>(config);
        RegisterScenes(engine().scenes());
    }
    // Launch: the start-up scene, and one frame so the ad manager is set up.
    void Launch(const std::string& ads = "instant") {
        Boot(ads);
        LoadNow(0);
        t->Step();
    }
    // Launch, then straight on to the main menu without the 8 s wait.
    void LaunchToMenu(const std::string& ads = "instant") {
        Launch(ads);
        LoadNow(1);
        t->Step();
    }
    void LoadNow(int index) {
        engine().scenes().LoadScene(index);
        engine().scenes().ApplyPending();
    }
    void TearDown() override {
        t.reset();
        EXPECT_EQ(AdManager::Instance(), nullptr);
        EXPECT_EQ(dontDestory::intance, nullptr);
    }

    Engine& engine() { return t->engine(); }
    Scene& scene() { return t->scene(); }
    SettingsStore& store() { return engine().settings(); }
    AdManager& ads() { return *AdManager::Instance(); }

    // Game seconds until `seconds` after the current time (whole frames).
    void RunFor(double seconds) {
        double until = engine().time().time() + seconds;
        while (engine().time().time() < until) {
            t->Step();
        }
    }

    // Searches the whole active scene, hidden objects included.
    GameObject* Object(const std::string& name, GameObject* under = nullptr) {
        if (under) {
            return FindBelow(under, name);
        }
        for (const auto& object : scene().objects()) {
            if (object->transform().parent() == nullptr) {
                if (GameObject* found = FindBelow(object.get(), name)) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    template <typename T>
    T* Find() {
        for (const auto& object : scene().objects()) {
            if (T* c = object->GetComponent<T>()) {
                return c;
            }
        }
        return nullptr;
    }

    // A press and release on the middle of a widget, as a finger would.
    void Tap(GameObject* target) {
        ASSERT_NE(target, nullptr);
        // A full-screen advert takes every press until it closes.
        for (int i = 0; i < 30 && engine().input().blocked(); ++i) {
            t->Step();
        }
        auto* widget = target->GetComponent<Widget>();
        ASSERT_NE(widget, nullptr) << target->name();
        Vector2 at = widget->screenRect().center();
        InputEvent down;
        down.kind = InputEvent::Kind::PointerDown;
        down.position = at;
        engine().input().Push(down);
        t->Step();
        InputEvent up = down;
        up.kind = InputEvent::Kind::PointerUp;
        engine().input().Push(up);
        t->Step();
    }

    std::unique_ptr<TestEngine> t;

  private:
    static GameObject* FindBelow(GameObject* object, const std::string& name) {
        if (object->name() == name) {
            return object;
        }
        for (Transform* child : object->transform().children()) {
            if (GameObject* found = FindBelow(child->gameObject(), name)) {
                return found;
            }
        }
        return nullptr;
    }
};

}  // namespace df::test
