/*
 * Builds the list of the game's own promotions from a fixed table. Each row keeps its colours as
 * packed numbers and its exclusions as one KeptOut value; List expands both through Rgb and
 * PlacesOf, keeping the table's order.
 */
#include "ads/HousePromos.h"

#include <cstdint>

namespace df {

namespace {

// Where an advert stays out, so nobody is sold the mode they are playing.
enum class KeptOut { Nowhere, CourseMode, LevelMode, Editor };

// Gives the place names where a promotion stays out. A course test round appears in both the
// course and the editor lists, as it belongs to both; Nowhere falls through to an empty list.
std::vector<std::string> PlacesOf(KeptOut out) {
    switch (out) {
        case KeptOut::CourseMode:
            return {"Menu", "Game:course", "Game:course-test", "CourseEditor"};
        case KeptOut::LevelMode:
            return {"Game:"};
        case KeptOut::Editor:
            return {"CourseEditor", "Game:course-test"};
        case KeptOut::Nowhere:
            break;
    }
    return {};
}

// The casts keep only the low byte of each shift: 0x1496A0 gives red 0x14 (20), green 0x96 (150)
// and blue 0xA0 (160), always fully opaque.
SDL_Color Rgb(std::uint32_t hex) {
    return {static_cast<Uint8>(hex >> 16), static_cast<Uint8>(hex >> 8), static_cast<Uint8>(hex),
            255};
}

struct Row {
    const char* title;
    const char* line;
    const char* action;
    std::uint32_t top, bottom, accent;  // 0xRRGGBB
    const char* scene;                  // what the call to action opens; empty: none
    KeptOut keptOut;
};

// clang-format off
constexpr Row kRows[] = {
    {"Try Course Mode!",            "Tile-built holes, par and a scoreboard",        "PLAY",
     0x1496A0, 0x123478, 0xFFD64A, "Menu",         KeptOut::CourseMode},
    {"New disc skins in the Store", "Make every shot look sharp",                    "SHOP",
     0x963CC8, 0x461878, 0x5AE6FF, "",             KeptOut::Nowhere},
    {"Play with friends",           "Course Mode: take turns on one device",         "PLAY",
     0xF58228, 0xBE283C, 0xFFFFFF, "Menu",         KeptOut::CourseMode},
    {"Bonus shots pay more",        "Upgrade your chance and pay-out",               "UPGRADE",
     0x3CAA50, 0x145A32, 0xFFD64A, "",             KeptOut::Nowhere},
    {"Sink them all in three",      "The levels: three sections, three shots each",  "PLAY",
     0x286EC8, 0x14286E, 0xFFFFFF, "Game",         KeptOut::LevelMode},
    {"Build your own course",       "The course editor: paint holes tile by tile",   "CREATE",
     0x785A28, 0x3C2814, 0xFFD64A, "CourseEditor", KeptOut::Editor},
};
// clang-format on

}  // namespace

std::vector<HousePromo> HousePromos::List() {
    std::vector<HousePromo> promos;
    for (const Row& row : kRows) {
        // Values are matched by position, so their order must follow the fields of HousePromo.
        promos.push_back({row.title, row.line, row.action, Rgb(row.top), Rgb(row.bottom),
                          Rgb(row.accent), row.scene, PlacesOf(row.keptOut)});
    }
    return promos;
}

}  // namespace df
