/*
 * Checks the painted pictures pixel by pixel, then the texture cache that serves them to a
 * renderer. The first tests paint straight to surfaces, which they must free themselves, and look
 * at coverage, soft edges and differences between skins. The later ones draw to an Offscreen
 * target and check that textures are reused, that small draws get halved copies, and that the
 * drawing helpers stay within their shapes.
 */
#include <gtest/gtest.h>

#include <set>

#include "assets/Art.h"
#include "platform/render/Offscreen.h"

namespace df {
namespace {

// Relies on four bytes a pixel with alpha last. Rows are stepped by pitch, in bytes, because a row
// may be wider than its pixels.
Uint8 AlphaAt(SDL_Surface* s, int x, int y) {
    return static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3];
}

TEST(Art, EveryNamedTextureIsPaintedWithSomethingVisible) {
    for (const std::string& name : Art::Names()) {
        SDL_Surface* s = Art::Paint(name);
        ASSERT_NE(s, nullptr) << name;
        int visible = 0;
        for (int y = 0; y < s->h; ++y) {
            for (int x = 0; x < s->w; ++x) {
                visible += AlphaAt(s, x, y) > 16 ? 1 : 0;
            }
        }
        // More than a twentieth of the picture must be visibly covered: for 100 by 100 pixels,
        // over 500 of them with alpha above 16.
        EXPECT_GT(visible, s->w * s->h / 20) << name;
        SDL_FreeSurface(s);
    }
    EXPECT_EQ(Art::Paint("no_such_picture"), nullptr);
}

TEST(Art, DiscEdgesAreAntiAliased) {
    for (const char* name : {"disc", "cue_ball", "target_disc", "coin", "circle"}) {
        SDL_Surface* s = Art::Paint(name);
        ASSERT_NE(s, nullptr);
        // Across the edge on a row where it does not fall on a pixel boundary:
        // clear, then partly covered, then solid.
        int y = s->h / 4;
        int partial = 0;
        // Stopping at the middle means the left edge alone is crossed, so the count of partly
        // covered pixels describes one edge.
        for (int x = 0; x < s->w / 2; ++x) {
            Uint8 a = AlphaAt(s, x, y);
            partial += (a > 10 && a < 245) ? 1 : 0;
        }
        EXPECT_EQ(AlphaAt(s, 0, 0), 0) << name;
        EXPECT_GE(partial, 1) << name;
        EXPECT_LE(partial, 12) << name;  // soft, not blurred away
        SDL_FreeSurface(s);
    }
}

TEST(Art, CatalogueSkinsAllLookDifferent) {
    std::set<std::string> keys;
    std::set<std::vector<Uint8>> pictures;
    for (int i = 0; i < 64; ++i) {
        DiscSkin skin = DiscSkin::Catalogue(i);
        keys.insert(skin.Key());
        SDL_Surface* s = Art::PaintSkin(skin, 48);
        const auto* p = static_cast<const Uint8*>(s->pixels);
        // The bytes are copied because the surface is freed next. The set drops equal pictures, so
        // 64 members at the end mean that no two skins look alike.
        pictures.insert(std::vector<Uint8>(p, p + s->pitch * s->h));
        SDL_FreeSurface(s);
    }
    EXPECT_EQ(keys.size(), 64u);
    EXPECT_EQ(pictures.size(), 64u);
}

TEST(Art, TexturesAreUploadedOncePerName) {
    Offscreen target(32, 32);
    TextureCache art(target.renderer(), Art::Painter());
    SDL_Texture* felt = art.Texture("felt");
    ASSERT_NE(felt, nullptr);
    // The same pointer shows that the second request was answered from the cache and not by a new
    // upload.
    EXPECT_EQ(art.Texture("felt"), felt);
    DiscSkin skin = DiscSkin::Catalogue(5);
    SDL_Texture* a = art.Texture(skin.Key());
    EXPECT_EQ(art.Texture(skin.Key()), a);
    EXPECT_NE(art.Texture(DiscSkin::Catalogue(6).Key()), a);
    EXPECT_EQ(art.Texture("nothing"), nullptr);
}

}  // namespace
}  // namespace df

namespace df {
namespace {

TEST(ArtLevels, SmallDrawsUseTheSmallestHalvedCopyThatStillCoversThem) {
    Offscreen target(16, 16);
    TextureCache art(target.renderer(), Art::Painter());
    SDL_Texture* disc = art.Texture("disc");
    auto width = [](SDL_Texture* t) {
        int w = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, nullptr);
        return w;
    };
    ASSERT_EQ(width(disc), Art::kDiscSize);
    EXPECT_EQ(art.Level(disc, 400), disc);
    EXPECT_EQ(art.Level(disc, 150), disc);
    // Halving gives copies 96, 48 and 24 wide. A draw of 60 takes 96, since 48 would have to be
    // stretched, and a draw of 2 stops at 24, since the next half, 12, would be under 16.
    EXPECT_EQ(width(art.Level(disc, 96)), 96);
    EXPECT_EQ(width(art.Level(disc, 60)), 96);
    EXPECT_EQ(width(art.Level(disc, 30)), 48);
    EXPECT_EQ(width(art.Level(disc, 2)), 24);  // never below 16 pixels
    // Copies keep what drawing needs to know about the picture.
    EXPECT_TRUE(art.LookOf(art.Level(disc, 30)).round);
    SDL_Texture* wall = art.Texture("wall");
    // The slice is measured in the picture's own pixels, so it has to shrink with the copy or the
    // borders would be cut in the wrong place.
    EXPECT_EQ(art.LookOf(art.Level(wall, 40)).slice, art.LookOf(wall).slice / 2);
    // Long pictures have no copies.
    SDL_Texture* rail = art.Texture("rail");
    EXPECT_EQ(art.Level(rail, 10), rail);
}

}  // namespace
}  // namespace df

namespace df {
namespace {

SDL_Color Pixel(SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

TEST(ArtHelpers, RoundedRectsCirclesAndPanelsLandInTheirRectangles) {
    Offscreen target(400, 400);
    SDL_Renderer* r = target.renderer();
    TextureCache art(r, Art::Painter());
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    art.FillRoundedRect({50, 50, 200, 100}, 30, Color(1, 0, 0));
    art.FillCircle({300, 300}, 40, Color(0, 0, 1));
    // Fetched once and read again after each later clear, so the test counts on this being the
    // live target and not a snapshot.
    SDL_Surface* s = target.surface();
    EXPECT_EQ(Pixel(s, 150, 100).r, 255);  // middle
    EXPECT_EQ(Pixel(s, 52, 100).r, 255);   // left edge, between the corners
    // The corner's centre is (80, 80) with radius 30, and (51, 51) lies about 41 away from it.
    EXPECT_EQ(Pixel(s, 51, 51).r, 0);      // the corner is cut round
    EXPECT_EQ(Pixel(s, 150, 160).r, 0);    // below the rectangle
    EXPECT_EQ(Pixel(s, 300, 300).b, 255);
    EXPECT_EQ(Pixel(s, 300, 262).b, 255);
    // 32 pixels off on both axes is about 45 from the centre, beyond the radius of 40, though the
    // box begins at 260.
    EXPECT_EQ(Pixel(s, 268, 268).b, 0);  // outside the circle, inside its box

    SDL_RenderClear(r);
    art.DrawPanel({100, 100, 200, 150}, 24, Color::White());
    SDL_Color body = Pixel(s, 200, 175);
    EXPECT_GT(body.r, 220);
    // The soft shadow darkens less than the body lights, and only just outside.
    SDL_Color shadow = Pixel(s, 200, 254);
    EXPECT_EQ(shadow.r, 0);
    EXPECT_GT(shadow.a, 0);
    EXPECT_EQ(Pixel(s, 200, 300).r, 0);

    SDL_RenderClear(r);
    art.DrawButton({100, 100, 200, 80}, 20, Color(1, 0.5f, 0), false);
    // The button spans y from 100 to 180: 120 falls on the face, and 178 on the strip along the
    // bottom.
    SDL_Color face = Pixel(s, 200, 120);
    SDL_Color lip = Pixel(s, 200, 178);
    EXPECT_GT(face.r, lip.r);  // the face is lit, its lip in shade
    EXPECT_GT(face.r, 200);
    EXPECT_LT(face.b, 40);
}

}  // namespace
}  // namespace df
