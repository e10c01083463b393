#include "ads/HousePromos.h"

namespace df {

namespace {

// Where the player is in the course mode, and in the level mode: an advert for a mode stays
// out of it.
const std::vector<std::string> kCourseMode = {"Menu", "Game:course", "Game:course-test",
                                              "CourseEditor"};
const std::vector<std::string> kLevelMode = {"Game:"};

}  // namespace

std::vector<HousePromo> HousePromos::List() {
    return {
        {"Try Course Mode!",
         "Tile-built holes, par and a scoreboard",
         "PLAY",
         {20, 150, 160, 255},
         {18, 52, 120, 255},
         {255, 214, 74, 255},
         "Menu",
         kCourseMode},
        {"New disc skins in the Store",
         "Make every shot look sharp",
         "SHOP",
         {150, 60, 200, 255},
         {70, 24, 120, 255},
         {90, 230, 255, 255},
         "",
         {}},
        {"Play with friends",
         "Course Mode: take turns on one device",
         "PLAY",
         {245, 130, 40, 255},
         {190, 40, 60, 255},
         {255, 255, 255, 255},
         "Menu",
         kCourseMode},
        {"Bonus shots pay more",
         "Upgrade your chance and pay-out",
         "UPGRADE",
         {60, 170, 80, 255},
         {20, 90, 50, 255},
         {255, 214, 74, 255},
         "",
         {}},
        {"Sink them all in three",
         "The levels: three sections, three shots each",
         "PLAY",
         {40, 110, 200, 255},
         {20, 40, 110, 255},
         {255, 255, 255, 255},
         "Game",
         kLevelMode},
        {"Build your own course",
         "The course editor: paint holes tile by tile",
         "CREATE",
         {120, 90, 40, 255},
         {60, 40, 20, 255},
         {255, 214, 74, 255},
         "CourseEditor",
         {"CourseEditor", "Game:course-test"}},
    };
}

}  // namespace df
