// No control of the level scene, the main menu, the course menu, the course scene or the
// course editor lies under an advert that can be on screen with it, at any 9:16 size. The
// banner, once shown, stays up through every later scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "course/HoleGrid.h"
#include "platform/ads/AdLayout.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/BannerView.h"
#include "platform/render/Camera.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "progress/MainMenuManager.h"
#include "progress/ProgressKeys.h"
#include "scenes/CourseEditorScene.h"
#include "scenes/CourseMenuScene.h"
#include "scenes/GameScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/StartupScene.h"
#include "support/TestEngine.h"

namespace df {
namespace {

using Size = test::ScreenSize;

// Runs each test once for every size listed at the bottom. A test opens a scene with the banner
// up, collects the adverts' rectangles and holds the scene's controls against them.
class AdvertClearance : public ::testing::TestWithParam<Size> {
  protected:
    // Startup has to be loaded before any other scene: Open calls straight through
    // AdManager::Instance(), which has no manager to give until then.
    void SetUp() override {
        EngineConfig config = test::Sized(GetParam());
        config.ads = "instant";
        t = std::make_unique<test::TestEngine>(config);
        t->Load("Startup", StartupScene::Build);  // the ad manager lives from here on
        t->Step(2);
    }
    // Loads a scene and asks for the banner again, so a test does not depend on what an earlier
    // scene left up. The two frames at the end pass before anything is measured.
    void Open(const std::string& name, void (*build)(Scene&), const std::string& intent = "") {
        t->Load(name, build, intent);
        t->Step();
        AdManager::Instance()->ShowBanner();
        t->Step(2);
    }
    // The rectangles are worked out by AdLayout from each visible banner's size and position at
    // the current screen size, not read from drawn pixels. There is one entry for each visible
    // banner, so an open panel with its rectangle advert makes two.
    std::vector<AdRect> AdvertsOnScreen() {
        std::vector<AdRect> rects;
        for (const BannerView* banner : t->engine().ads().visibleBanners()) {
            rects.push_back(
                AdLayout::Banner(banner->size(), banner->position(), t->engine().screenSize()));
        }
        return rects;
    }
    // Where a control takes presses: a slider's knob reaches half its height past the ends.
    static AdRect AreaOf(const Widget& widget) {
        // The cast gives null for anything but a slider, which leaves its rectangle as it is. A
        // slider at x 50, 100 wide and 20 high, grows by 10 at each end and becomes x 40, width
        // 120; its height stays 20.
        UiRect r = widget.screenRect();
        float grow = dynamic_cast<const Slider*>(&widget) ? r.height * 0.5f : 0.0f;
        return {r.x - grow, r.y, r.width + 2 * grow, r.height};
    }
    static bool Overlap(const AdRect& a, const AdRect& b) {
        // The comparisons are strict, so edges that only touch do not overlap: a control ending at
        // y 100 is clear of an advert starting at y 100.
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }
    // Climbs from the object itself to the root, so a panel counts as being under itself. The
    // root's null parent ends the walk.
    static bool Under(const GameObject* object, const GameObject* panel) {
        for (const Transform* at = &object->transform(); at; at = at->parent()) {
            if (at->gameObject() == panel) {
                return true;
            }
        }
        return false;
    }
    // Every control of the scene (under `within` if given, shown or not) against `adverts`.
    void ExpectClear(const std::vector<AdRect>& adverts, const GameObject* within = nullptr) {
        // With no advert on screen the loops below would compare nothing and pass. The assertion
        // leaves only this helper; the calling test goes on.
        ASSERT_FALSE(adverts.empty());
        int controls = 0;
        for (const auto& object : t->scene().objects()) {
            if (within && !Under(object.get(), within)) {
                continue;
            }
            for (const auto& component : object->components()) {
                auto* widget = dynamic_cast<const Widget*>(component.get());
                // Captions and pictures take no presses, so an advert may cover them.
                if (!widget || !widget->interactive()) {
                    continue;
                }
                ++controls;
                for (const AdRect& ad : adverts) {
                    EXPECT_FALSE(Overlap(AreaOf(*widget), ad))
                        << object->name() << " at " << GetParam().width << "x" << GetParam().height;
                }
            }
        }
        // Catches a scene or a `within` panel in which no control was found, where no comparison
        // would have been made.
        EXPECT_GT(controls, 0);
    }

    // Empty until SetUp has put the size and the advert mode into the config it is built from.
    std::unique_ptr<test::TestEngine> t;
};

TEST_P(AdvertClearance, TheLevelSceneUnderTheBanner) {
    Open("Game", GameScene::Build);
    ExpectClear(AdvertsOnScreen());
}

TEST_P(AdvertClearance, TheCourseMenuUnderTheBanner) {
    Open("Menu", CourseMenuScene::Build);
    ExpectClear(AdvertsOnScreen());
}

TEST_P(AdvertClearance, TheCourseSceneUnderTheBanner) {
    SettingsStore& store = t->engine().settings();
    store.SetString(ProgressKeys::kCourse, "Meadow");
    // The settings go in before Open, so the scene is built anew for each player count: 1 stores
    // the multiplayer flag as 0, and 3 stores it as 1.
    for (int players : {1, 3}) {
        ProgressKeys::Set(store, ProgressKeys::kIsMultiplayer, players > 1 ? 1 : 0);
        ProgressKeys::Set(store, ProgressKeys::kPlayerCount, players);
        Open("Game", GameScene::Build, GameScene::kCourseIntent);
        // Shows that the course's own buttons are there, and guards the lookups by name further
        // down, which are used without a check.
        ASSERT_NE(t->scene().Find("ScoresButton"), nullptr);
        ExpectClear(AdvertsOnScreen());
        // Raised clear of the banner, the buttons still stay under the hole's lowest cells.
        t->Step();
        // The grid is centred on the world's origin, so its lowest edge is at minus half its
        // height. Screen y grows downward, which is why a button below the grid must have the
        // larger y.
        float gridBottom =
            Camera::main(t->scene())->WorldToScreenPoint({0, -HoleGrid::kHeight / 2, 0}).y;
        for (const char* name : {"ScoresButton", "MenuButton"}) {
            UiRect button = t->scene().Find(name)->GetComponent<Button>()->screenRect();
            EXPECT_GE(button.y, gridBottom) << name;
        }
    }
}

TEST_P(AdvertClearance, TheCourseEditorUnderTheBanner) {
    Open("CourseEditor", CourseEditorScene::Build);
    ExpectClear(AdvertsOnScreen());
}

TEST_P(AdvertClearance, TheMenuUnderTheBannerAndItsPanelsUnderTheRectangle) {
    Open("MainMenu", MainMenuScene::Build);
    ExpectClear(AdvertsOnScreen());
    auto* menu = t->scene().FindObjectOfType<MainMenuManager>();
    // Both panels go through the same steps by way of member function pointers.
    for (auto open : {&MainMenuManager::OpenSettingPanel, &MainMenuManager::OpenExitPanel}) {
        (menu->*open)();
        t->Step(2);
        ASSERT_EQ(AdvertsOnScreen().size(), 2u) << "banner and rectangle";
        // Only the opened panel's controls are held against the rectangle; the rest of the menu
        // was checked above, against the banner alone.
        ExpectClear(AdvertsOnScreen(), open == &MainMenuManager::OpenSettingPanel
                                           ? menu->SettingPanel
                                           : menu->ExitPanel);
        // Goes back to the menu between passes, so the second panel does not open over the first.
        menu->MainMenu();
        t->Step(2);
    }
}

INSTANTIATE_TEST_SUITE_P(NineBySixteen, AdvertClearance,
                         ::testing::Values(Size{360, 640}, Size{540, 960}, Size{720, 1280},
                                           Size{1080, 1920}, Size{1440, 2560}),
                         [](const auto& param_info) {
                             // Joining with "x" gives names such as 360x640, made of the letters
                             // and digits googletest allows in a test name.
                             return std::to_string(param_info.param.width) + "x" +
                                    std::to_string(param_info.param.height);
                         });

}  // namespace
}  // namespace df
