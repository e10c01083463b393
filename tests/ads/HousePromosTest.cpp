#include <gtest/gtest.h>

#include <string>

#include "ads/HousePromos.h"
#include "platform/ads/AdsSdk.h"
#include "platform/engine/Engine.h"
#include "support/TestEngine.h"

namespace df {
namespace {

// Wherever the player is, no advert of any number promotes the mode they are in: the
// course mode's places never show a promotion that opens the course menu, the level mode
// never one that opens the levels.
TEST(HousePromos, NoAdvertPromotesTheModeThePlayerIsIn) {
    struct Place {
        const char* scene;
        const char* intent;
        const char* promotedAway;  // the scene no advert here may open
    };
    const Place places[] = {
        {"Menu", "", "Menu"},
        {"Game", "course", "Menu"},
        {"Game", "course-test", "CourseEditor"},
        {"CourseEditor", "", "Menu"},
        {"Game", "", "Game"},
    };
    EngineConfig config;
    config.ads = "normal";
    config.housePromos = HousePromos::List();
    test::TestEngine t(config);
    const AdsSdk& ads = t.engine().ads();
    int n = static_cast<int>(ads.housePromos().size());
    for (const Place& place : places) {
        SCOPED_TRACE(std::string(place.scene) + ":" + place.intent);
        t.Load(
            place.scene, [](Scene&) {}, place.intent);
        int kinds = 0;
        for (int promo = 0; promo < 2 * n; ++promo) {
            int here = ads.PromoHere(promo);
            ASSERT_GE(here, 0);
            EXPECT_NE(ads.housePromos()[static_cast<std::size_t>(here)].scene, place.promotedAway)
                << ads.housePromos()[static_cast<std::size_t>(here)].title;
            kinds += here == promo % n ? 1 : 0;
        }
        EXPECT_GT(kinds, 0) << "the adverts allowed here still show";
    }
}

TEST(HousePromos, TheCourseModeIsPromotedFromTheLevelsAndTheLevelsFromTheCourses) {
    EngineConfig config;
    config.ads = "normal";
    config.housePromos = HousePromos::List();
    test::TestEngine t(config);
    const AdsSdk& ads = t.engine().ads();
    auto opens = [&](const char* scene, const char* intent, const std::string& target) {
        t.Load(
            scene, [](Scene&) {}, intent);
        for (int promo = 0; promo < static_cast<int>(ads.housePromos().size()); ++promo) {
            if (ads.housePromos()[static_cast<std::size_t>(ads.PromoHere(promo))].scene == target) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(opens("Game", "", "Menu"));
    EXPECT_TRUE(opens("Game", "course", "Game"));
    EXPECT_TRUE(opens("Menu", "", "CourseEditor"));
}

}  // namespace
}  // namespace df
