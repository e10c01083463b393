/*
 * Draws flat-coloured scenes onto contact sheets, saves them as PNG files and reads single pixels
 * back to check the layout. The tests register a scene through the sheet's engine, call Start for
 * a new sheet, Draw for each picture and Save at the end. Changing a local colour between draws
 * tells the pictures apart, so a pixel's colour shows which picture landed there.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "support/ContactSheet.h"
#include "support/TempDir.h"

namespace df {
namespace {

constexpr int kCellW = 20;
constexpr int kCellH = 30;

// The picture's pixels as RGBA bytes, read back from its PNG.
class Png {
  public:
    // A file that cannot be loaded leaves the image null. Tests must assert ok() before they use
    // the size or At, which read the image without a check.
    explicit Png(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (loaded) {
            // The RGBA32 format puts the bytes in memory as red, green, blue, alpha on either byte
            // order, which At depends on.
            image_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Png() { SDL_FreeSurface(image_); }
    bool ok() const { return image_ != nullptr; }
    int w() const { return image_->w; }
    int h() const { return image_->h; }
    SDL_Color At(int x, int y) const {
        // Rows are pitch bytes apart, which can be more than four times the width, so the row
        // offset must not be worked out from w().
        const auto* p = static_cast<const Uint8*>(image_->pixels) + y * image_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

  private:
    SDL_Surface* image_ = nullptr;
};

// Each picture a flat colour, so where it lands on the sheet shows.
void AddFlatScene(ContactSheet& sheet, const Color* colour) {
    // The lambda keeps the pointer and reads the colour when the scene is built, so a test can
    // change its variable before the next Draw. That variable must still exist at each build.
    sheet.engine().scenes().Add("Sheet", [colour](Scene& s) {
        GameObject* object = s.CreateObject("Camera");
        object->SetTag("MainCamera");
        object->transform().SetPosition({0, 0, -10});
        auto* camera = object->AddComponent<Camera>();
        camera->orthographic = true;
        camera->backgroundColor = *colour;
    });
}

void ExpectColour(const Png& png, int x, int y, int r, int g, int b) {
    SDL_Color c = png.At(x, y);
    EXPECT_EQ(c.r, r) << "at " << x << "," << y;
    EXPECT_EQ(c.g, g) << "at " << x << "," << y;
    EXPECT_EQ(c.b, b) << "at " << x << "," << y;
}

TEST(ContactSheet, LaysPicturesOutInRowsWithGapsOnADarkGround) {
    test::TempDir dir;
    ContactSheet sheet("sheet_test", kCellW, kCellH);
    ASSERT_TRUE(sheet.ok());
    Color colour = Color::White();
    AddFlatScene(sheet, &colour);
    const Color colours[] = {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1)};
    ASSERT_TRUE(sheet.Start(3, 2));
    for (int n = 0; n < 3; ++n) {
        colour = colours[n];
        EXPECT_TRUE(sheet.Draw(n));
    }
    std::string path = (dir / "grid.png").string();
    ASSERT_TRUE(sheet.Save(path));

    Png png(path);
    ASSERT_TRUE(png.ok());
    // Two columns of 20 with a 6 pixel gap before, between and after give 2 * 26 + 6 = 58 pixels;
    // the two rows of 30 give 78.
    EXPECT_EQ(png.w(), 2 * (kCellW + 6) + 6);
    EXPECT_EQ(png.h(), 2 * (kCellH + 6) + 6);
    ExpectColour(png, 6 + kCellW / 2, 6 + kCellH / 2, 255, 0, 0);
    ExpectColour(png, 6 + kCellW + 6 + kCellW / 2, 6 + kCellH / 2, 0, 255, 0);
    // With two columns the third picture wraps to the start of row two, with its centre at 16, 57.
    ExpectColour(png, 6 + kCellW / 2, 6 + kCellH + 6 + kCellH / 2, 0, 0, 255);
    // The corner, a gap between pictures and the empty last place show the ground.
    ExpectColour(png, 2, 2, 18, 24, 28);
    // The first picture ends before x = 26 and the next starts at 32, so x = 29 lies inside the
    // gap.
    ExpectColour(png, 6 + kCellW + 3, 6 + kCellH / 2, 18, 24, 28);
    ExpectColour(png, png.w() - 6 - kCellW / 2, png.h() - 6 - kCellH / 2, 18, 24, 28);
}

TEST(ContactSheet, StartsEachSheetAfreshAndNeverWiderThanItsPictures) {
    test::TempDir dir;
    ContactSheet sheet("sheet_test", kCellW, kCellH);
    Color colour(1, 0, 0, 1);
    AddFlatScene(sheet, &colour);
    ASSERT_TRUE(sheet.Start(4, 2));
    ASSERT_TRUE(sheet.Draw(0));
    ASSERT_TRUE(sheet.Save((dir / "first.png").string()));

    colour = Color(0, 1, 0, 1);
    // Six columns are allowed but there is one picture, so the sheet shrinks to 20 + 12 = 32
    // pixels wide. A green centre shows that the red first sheet is gone.
    ASSERT_TRUE(sheet.Start(1, 6));
    ASSERT_TRUE(sheet.Draw(0));
    std::string path = (dir / "second.png").string();
    ASSERT_TRUE(sheet.Save(path));
    Png png(path);
    ASSERT_TRUE(png.ok());
    EXPECT_EQ(png.w(), kCellW + 12);
    EXPECT_EQ(png.h(), kCellH + 12);
    ExpectColour(png, 6 + kCellW / 2, 6 + kCellH / 2, 0, 255, 0);
}

TEST(ContactSheet, FailsWithoutASheetOrAWritablePath) {
    ContactSheet sheet("sheet_test", kCellW, kCellH);
    Color colour = Color::White();
    AddFlatScene(sheet, &colour);
    // Nothing has been started yet, so both calls must fail and Save must leave no file behind.
    EXPECT_FALSE(sheet.Draw(0));
    EXPECT_FALSE(sheet.Save("never.png"));
    EXPECT_FALSE(std::filesystem::exists("never.png"));
    ASSERT_TRUE(sheet.Start(1, 1));
    ASSERT_TRUE(sheet.Draw(0));
    EXPECT_FALSE(sheet.Save("/nonexistent-dir/x/sheet.png"));
}

}  // namespace
}  // namespace df
