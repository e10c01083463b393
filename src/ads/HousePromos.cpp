/*
 * Supplies a fixed list of four promotions, built afresh and returned by value on each call, so a
 * caller may alter its copy freely.
 */
#include "ads/HousePromos.h"

namespace df {

std::vector<HousePromo> HousePromos::List() {
    // Entries are filled by position: the order of the strings and number groups must match
    // HousePromo's declaration.
    return {
        {"Try Course Mode!",
         "Tile-built holes, par and a scoreboard",
         "PLAY",
         {20, 150, 160, 255},
         {18, 52, 120, 255},
         {255, 214, 74, 255},
         "Menu"},
        {"New disc skins in the Store",
         "Make every shot look sharp",
         "SHOP",
         {150, 60, 200, 255},
         {70, 24, 120, 255},
         {90, 230, 255, 255},
         ""},
        {"Play with friends",
         "Course Mode: take turns on one device",
         "PLAY",
         {245, 130, 40, 255},
         {190, 40, 60, 255},
         {255, 255, 255, 255},
         "Menu"},
        {"Bonus shots pay more",
         "Upgrade your chance and pay-out",
         "UPGRADE",
         {60, 170, 80, 255},
         {20, 90, 50, 255},
         {255, 214, 74, 255},
         ""},
    };
}

}  // namespace df
