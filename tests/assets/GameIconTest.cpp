#include <gtest/gtest.h>

#include "assets/GameIcon.h"

namespace df {
namespace {

struct Rgba {
    int r, g, b, a;
};

Rgba At(SDL_Surface* s, float u, float v) {
    int x = static_cast<int>(u * static_cast<float>(s->w));
    int y = static_cast<int>(v * static_cast<float>(s->h));
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// At every size the picture keeps its parts where they belong: clear rounded
// corners, an opaque body, the white cue disc top left and the dark pocket
// bottom right, so a desktop shows the same icon from 16 to 512 pixels.
TEST(GameIcon, EverySizeShowsTheDiscsAndThePocket) {
    for (int size : GameIcon::kSizes) {
        SCOPED_TRACE(size);
        SDL_Surface* icon = GameIcon::Paint(size);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->w, size);
        EXPECT_EQ(icon->h, size);
        EXPECT_EQ(At(icon, 0.0f, 0.0f).a, 0);
        EXPECT_EQ(At(icon, 0.99f, 0.99f).a, 0);
        EXPECT_EQ(At(icon, 0.5f, 0.08f).a, 255);
        Rgba cue = At(icon, 0.27f, 0.27f);
        EXPECT_GT(cue.r + cue.g + cue.b, 3 * 190) << "cue disc";
        Rgba pocket = At(icon, 0.72f, 0.72f);
        EXPECT_LT(pocket.r + pocket.g + pocket.b, 3 * 60) << "pocket";
        Rgba target = At(icon, 0.53f, 0.53f);
        EXPECT_GT(target.r, target.b + 80) << "target disc";
        SDL_FreeSurface(icon);
    }
    EXPECT_EQ(GameIcon::Paint(0), nullptr);
}

}  // namespace
}  // namespace df
