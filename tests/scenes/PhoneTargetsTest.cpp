// On a phone 390 CSS px wide (its 9:16 play area is 390 x 693) every control a scene holds,
// shown now or on one of its panels, is at least 44 px each way, a finger's comfortable target
// (a slider to the touch, however thin it is drawn).
// One pair is lower by design: SCORES and MENU under a course's hole, 36 px high and 122 px
// wide; taller, they would take the hole's lowest row.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "progress/ProgressKeys.h"
#include "scenes/CourseEditorScene.h"
#include "scenes/CourseMenuScene.h"
#include "scenes/GameScene.h"
#include "scenes/MainMenuScene.h"
#include "support/TestEngine.h"

namespace df {
namespace {

Widget* ControlOn(GameObject& object) {
    if (auto* button = object.GetComponent<Button>()) {
        return button;
    }
    if (auto* field = object.GetComponent<InputField>()) {
        return field;
    }
    return object.GetComponent<Dropdown>();
}

TEST(PhoneTargets, EveryControlOfEverySceneIsAFingerWide) {
    struct Case {
        const char* scene;
        void (*build)(Scene&);
        const char* intent;
        int players;  // of a course; 0 for the other scenes
    };
    const Case cases[] = {
        {"MainMenu", MainMenuScene::Build, "", 0},
        {"Game", GameScene::Build, "", 0},
        {"Menu", CourseMenuScene::Build, "", 0},
        {"Game", GameScene::Build, GameScene::kCourseIntent, 3},
        {CourseEditorScene::kName, CourseEditorScene::Build, "", 0},
    };
    const std::set<std::string> underTheHole = {"ScoresButton", "MenuButton"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.players ? " (course)" : ""));
        test::TestEngine t(test::Sized({390, 693}));
        if (c.players > 0) {
            SettingsStore& store = t.engine().settings();
            store.SetString(ProgressKeys::kCourse, "Meadow");
            ProgressKeys::Set(store, ProgressKeys::kIsMultiplayer, 1);
            ProgressKeys::Set(store, ProgressKeys::kPlayerCount, c.players);
        }
        t.Load(c.scene, c.build, c.intent);
        t.Step(3);
        int checked = 0;
        for (const auto& object : t.scene().objects()) {
            if (auto* slider = object->GetComponent<Slider>()) {
                // A slider is drawn thin; to the touch it is a finger high.
                Vector2 middle = slider->screenRect().center();
                EXPECT_TRUE(slider->HitTest({middle.x, middle.y - 22.0f}) &&
                            slider->HitTest({middle.x, middle.y + 22.0f}))
                    << object->name();
                ++checked;
            }
            Widget* control = ControlOn(*object);
            if (!control) {
                continue;
            }
            UiRect rect = control->screenRect();
            float lowest = underTheHole.count(object->name()) ? 36.0f : 44.0f;
            EXPECT_GE(rect.width, 44.0f) << object->name();
            EXPECT_GE(rect.height, lowest) << object->name();
            ++checked;
        }
        EXPECT_GE(checked, 3);
    }
}

}  // namespace
}  // namespace df
