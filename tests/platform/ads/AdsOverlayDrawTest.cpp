/*
 * Draws the advert overlay into memory and checks single pixels and label texts to see what is on
 * screen. Each test requests adverts from the engine's advert services, steps frames until they
 * are loaded, shown or finished, and calls Render at the moments of interest. Render clears to a
 * known background first, so a pixel that still has that colour was not painted over. The overlay
 * belongs to the engine and follows its state, so an advert must be stepped along before a new
 * picture can differ.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/ads/AdLayout.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardBasedVideoAd.h"
#include "platform/ads/VideoAdService.h"
#include "platform/render/DrawContext.h"
#include "platform/ui/Fonts.h"
#include "support/TestEngine.h"

namespace df {
namespace {

constexpr SDL_Color kBackground{40, 44, 52, 255};

// Draws the overlay with the software renderer onto a 540x960 surface, as a
// window would, and reads pixels back. Set DISCFALL_AD_SHOTS to a folder to
// keep the pictures.
class AdsOverlayDrawTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EngineConfig config;
        config.ads = "normal";
        t = std::make_unique<test::TestEngine>(config);
        t->Load("Empty", [](Scene&) {});
        surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        // The software renderer draws straight into the surface's memory, so pixels can be read
        // without a window. The surface must outlive it.
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        fonts = std::make_unique<Fonts>(Fonts::DefaultRegular(), Fonts::DefaultBold(),
                                        [](const std::string&) {});
    }
    void TearDown() override {
        // The fonts go first, while the renderer still exists, because destroying a renderer also
        // frees the textures made with it. The surface goes last, as the renderer draws into it.
        fonts.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    void Render(const char* name) {
        SDL_SetRenderDrawColor(renderer, kBackground.r, kBackground.g, kBackground.b, 255);
        SDL_RenderClear(renderer);
        DrawContext context;
        context.renderer = renderer;
        context.viewport = SDL_Rect{0, 0, 540, 960};
        // At this scale the 540 pixel width spans 1080 canvas units.
        context.canvasScale = 0.5f;
        context.fonts = fonts.get();
        AdOverlay::Ensure(t->engine()).Draw(context);
        SDL_RenderPresent(renderer);
        if (const char* dir = std::getenv("DISCFALL_AD_SHOTS")) {
            IMG_SavePNG(surface, (std::string(dir) + "/" + name + ".png").c_str());
        }
    }
    bool IsBackground(int x, int y) const {
        // The pitch is in bytes and a pixel takes four, so dividing by 4 gives pixels per row.
        // With a pitch of 2160, the point 20, 20 is at index 20 * 2160 / 4 + 20 = 10820.
        Uint32 pixel = static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
        Uint8 r = 0;
        Uint8 g = 0;
        Uint8 b = 0;
        SDL_GetRGB(pixel, surface->format, &r, &g, &b);
        return r == kBackground.r && g == kBackground.g && b == kBackground.b;
    }
    // Samples only the centre of the rectangle and uses its coordinates as pixels, which works
    // while the engine's screen size matches the 540x960 surface.
    bool IsBackground(const AdRect& r) const {
        return IsBackground(static_cast<int>(r.x + r.w / 2), static_cast<int>(r.y + r.h / 2));
    }
    AdsSdk& sdk() { return t->engine().ads(); }

    std::unique_ptr<test::TestEngine> t;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Fonts> fonts;
};

TEST_F(AdsOverlayDrawTest, BannersDrawWhereTheyAreAndNowhereElse) {
    const Vector2 screen = t->engine().screenSize();
    BannerView banner(sdk(), "banner", AdSize::Banner(), AdPosition::Bottom);
    BannerView rect(sdk(), "rect", AdSize::MediumRectangle(), AdPosition::Center);
    banner.LoadAd(AdRequest::Builder().Build());
    rect.LoadAd(AdRequest::Builder().Build());
    banner.Show();
    rect.Show();
    Render("ads-none-yet");
    // Both banners have been asked to show, but no frame has passed since their loads were
    // requested, so nothing may be drawn yet.
    EXPECT_TRUE(IsBackground(AdLayout::Banner(AdSize::Banner(), AdPosition::Bottom, screen)));

    t->Step(61);
    Render("ads-banner-and-rectangle");
    EXPECT_FALSE(IsBackground(AdLayout::Banner(AdSize::Banner(), AdPosition::Bottom, screen)));
    EXPECT_FALSE(
        IsBackground(AdLayout::Banner(AdSize::MediumRectangle(), AdPosition::Center, screen)));
    // Two points near the left edge, beside the centred rectangle and above the bottom banner,
    // show that the overlay paints only where the adverts are.
    EXPECT_TRUE(IsBackground(20, 20));
    EXPECT_TRUE(IsBackground(20, 700));
}

TEST_F(AdsOverlayDrawTest, FullScreenAdvertsCoverPlay) {
    InterstitialAd ad(sdk(), "inter");
    ad.LoadAd(AdRequest::Builder().Build());
    t->Step(61);
    ad.Show();
    t->Step(60);
    Render("ads-interstitial");
    EXPECT_FALSE(IsBackground(20, 20));
    EXPECT_FALSE(IsBackground(AdLayout::CloseButton(t->engine().screenSize())));
    // With the top left corner checked above, this point near the bottom edge shows that the
    // advert spans the height of the screen.
    EXPECT_FALSE(IsBackground(270, 940));

    AdRect close = AdLayout::CloseButton(t->engine().screenSize());
    // The press goes through the engine's input queue, so it takes effect in the frame stepped
    // next, and the advert must be gone in the picture after that.
    t->engine().input().Push(
        {InputEvent::Kind::PointerDown, {close.x + close.w / 2, close.y + close.h / 2}, 0, ""});
    t->Step();
    Render("ads-closed");
    EXPECT_TRUE(IsBackground(20, 20));

    VideoAdService& video = t->engine().videoAds();
    video.Initialize("game", false);
    t->Step(61);
    video.Show("rewardedVideo", [](VideoAdService::ShowResult) {});
    t->Step(120);
    Render("ads-video-playing");
    EXPECT_FALSE(IsBackground(20, 20));
    EXPECT_FALSE(IsBackground(AdLayout::SkipButton(t->engine().screenSize())));
    // Together with the 120 frames above this makes 310 since Show, the same wait the reward test
    // uses to reach the end card.
    t->Step(60 * 3 + 10);
    Render("ads-video-end-card");
    EXPECT_FALSE(IsBackground(20, 20));
}

// Compares whole labels, so a longer label that merely contains the words does not count.
bool Says(const AdOverlay& overlay, const std::string& words) {
    const auto& labels = overlay.drawnLabels();
    return std::find(labels.begin(), labels.end(), words) != labels.end();
}

TEST_F(AdsOverlayDrawTest, OnlyARewardedVideoEndsSayingARewardWasEarned) {
    enum class Video { RewardedPlacement, DefaultPlacement, NetworkRewarded };
    struct Case {
        const char* name;
        Video video;
        bool rewarded;
    };
    const Case cases[] = {
        {"a rewarded placement", Video::RewardedPlacement, true},
        {"the default placement (pause, exit)", Video::DefaultPlacement, false},
        {"the network's rewarded video", Video::NetworkRewarded, true},
    };
    VideoAdService& service = t->engine().videoAds();
    service.Initialize("game", false);
    RewardBasedVideoAd& network = sdk().rewardBasedVideo();
    for (const Case& c : cases) {
        // The network's video is loaded anew in each pass, also in those that show a different
        // one, so it is ready whenever its case comes.
        network.LoadAd(AdRequest::Builder().Build(), "reward");
        t->Step(70);  // loaded and ready
        switch (c.video) {
            case Video::RewardedPlacement:
                service.Show("rewardedVideo", [](VideoAdService::ShowResult) {});
                break;
            case Video::DefaultPlacement:
                service.Show();
                break;
            case Video::NetworkRewarded:
                network.Show();
                break;
        }
        t->Step(60 * 5 + 10);  // to the end card
        Render("ads-end-card");
        const AdOverlay& overlay = AdOverlay::Ensure(t->engine());
        // This line is expected in all three cases. It proves that the end card was reached, so a
        // missing reward label cannot just mean that the picture was taken too early.
        EXPECT_TRUE(Says(overlay, "Thanks for watching")) << c.name;
        EXPECT_EQ(Says(overlay, "Reward earned!"), c.rewarded) << c.name;
        // The next case needs a free screen. The limit of 300 frames keeps a video that does not
        // close from hanging the test.
        for (int frame = 0; frame < 300 && (service.isShowing() || network.isShowing()); ++frame) {
            t->Step();  // the video closes itself
        }
    }
}

}  // namespace
}  // namespace df
