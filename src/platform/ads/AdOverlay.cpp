/*
 * Paints the simulated adverts over the running game, in screen pixels that AdPaint maps onto the
 * viewport. Each Draw asks the advertising services what is showing, then goes from banners up to
 * full-screen adverts, so later layers cover earlier ones. The painters look up their wording and
 * colours through PromoFor, size themselves by a unit factor so one layout fits different screens,
 * and send their text through Label. Label also records the words in drawnLabels_, which Draw
 * empties first. Timing and taps are not handled here: playback state is only read.
 */
#include "platform/ads/AdOverlay.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/ads/AdPaint.h"
#include "platform/ads/AdPlayback.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/VideoAdService.h"
#include "platform/core/EngineCore.h"
#include "platform/core/Scene.h"
#include "platform/render/DrawContext.h"
#include "platform/ui/Fonts.h"

namespace df {

namespace {

constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Color kInk{24, 26, 40, 255};
constexpr SDL_Color kBadge{255, 204, 51, 255};
constexpr SDL_Color kFelt{22, 120, 84, 255};
constexpr SDL_Color kFeltDark{12, 84, 58, 255};

// Keeps the colour and replaces its opacity, so the opaque constants above can also serve as
// shadows, veils and faded text.
SDL_Color Alpha(SDL_Color c, Uint8 a) {
    return SDL_Color{c.r, c.g, c.b, a};
}

}  // namespace

// Returns the overlay already living in the persistent scene, or makes one there, so repeated
// calls do not stack up overlays. A destroyed object may still be in the list and is passed over,
// as is an object of the right name without the component; in either case a new object is created
// if no other match turns up.
AdOverlay& AdOverlay::Ensure(EngineCore& engine) {
    Scene& keep = engine.scenes().persistentScene();
    for (const auto& object : keep.objects()) {
        if (object->name() == kObjectName && !object->destroyed()) {
            if (auto* overlay = object->GetComponent<AdOverlay>()) {
                return *overlay;
            }
        }
    }
    return *keep.CreateObject(kObjectName)->AddComponent<AdOverlay>();
}

// Turns an advert's promo index into the wording and colours to paint. The result is a reference,
// and the fallback is static so that it outlives the call.
const HousePromo& AdOverlay::PromoFor(int index) const {
    // Without a list from the game an advert is a plain placeholder.
    static const HousePromo plain{
        "Advertisement",   "Your advert here",   "OPEN", {70, 80, 96, 255},
        {36, 40, 52, 255}, {255, 255, 255, 255}, "",     {}};
    const AdsSdk& ads = core().Get<AdsSdk>();
    // A negative answer means there is no promo to use for this index, and it must be caught
    // before the cast below, which would turn it into a huge subscript.
    int here = ads.PromoHere(index);
    if (here < 0) {
        return plain;
    }
    return ads.housePromos()[static_cast<std::size_t>(here)];
}

// Without a renderer this leaves before clearing the labels, so drawnLabels() then still holds the
// words of the previous draw.
void AdOverlay::Draw(DrawContext& context) {
    if (!context.renderer) {
        return;
    }
    drawnLabels_.clear();
    AdPaint paint(context, core().screenSize());
    for (const BannerView* banner : core().Get<AdsSdk>().visibleBanners()) {
        DrawBanner(paint, *banner);
    }
    // The two services do not know of each other; should both be up, the
    // network's advert covers the service's video.
    if (const AdPlayback* v = core().Get<VideoAdService>().playback()) {
        DrawVideo(paint, *v);
    }
    if (const AdPlayback* p = core().Get<AdsSdk>().playback()) {
        p->kind() == AdPlayback::Kind::Video ? DrawVideo(paint, *p) : DrawInterstitial(paint, *p);
    }
}

// Picks the layout from the banner's nominal height, not from its height in pixels, so the choice
// does not change with the screen: a height of 50 gives the strip, 250 the rectangle.
void AdOverlay::DrawBanner(const AdPaint& paint, const BannerView& banner) const {
    AdRect r = AdLayout::Banner(banner.size(), banner.position(), core().screenSize());
    const HousePromo& promo = PromoFor(banner.promo());
    if (banner.size().height >= 100) {
        DrawRectangle(paint, r, promo);
    } else {
        DrawStrip(paint, r, promo);
    }
}

// Marks an advert with the same yellow tag whatever the promo's colours are. Here x and y are the
// top left corner, and u is the caller's unit, so the tag scales with its surroundings.
void AdOverlay::DrawBadge(const AdPaint& paint, float x, float y, float u) const {
    AdRect badge{x, y, 24.0f * u, 15.0f * u};
    paint.RoundedRect(badge, 3.0f * u, kBadge);
    Label(paint, "Ad", badge.x + badge.w * 0.5f, badge.y + badge.h * 0.5f,
          static_cast<int>(11.0f * u), true, kInk);
}

// The shadow goes first, moved down by 8% of the height, so only its lower edge shows beneath the
// face. A radius of half the height gives round ends.
void AdOverlay::DrawButton(const AdPaint& paint, const AdRect& r, const std::string& text,
                           SDL_Color fill, SDL_Color ink, int px) const {
    paint.RoundedRect({r.x, r.y + r.h * 0.08f, r.w, r.h}, r.h * 0.5f, Alpha(kInk, 90));
    paint.RoundedRect(r, r.h * 0.5f, fill);
    Label(paint, text, r.x + r.w * 0.5f, r.y + r.h * 0.5f, px, true, ink);
}

// A standard banner: icon, headline and a call to action in one strip.
void AdOverlay::DrawStrip(const AdPaint& paint, const AdRect& r, const HousePromo& promo) const {
    // The strip is laid out as 50 units high: at 75 pixels high u is 1.5, and the icon's 17 unit
    // radius becomes 25.5 pixels.
    const float u = r.h / 50.0f;
    paint.RoundedRect(r, 6.0f * u, promo.top, promo.bottom);
    const float iconX = r.x + 44.0f * u;
    paint.Circle(iconX, r.y + r.h * 0.5f, 17.0f * u, kWhite, Alpha(kWhite, 230));
    paint.Circle(iconX, r.y + r.h * 0.5f, 12.0f * u, promo.accent, promo.bottom);
    paint.Circle(iconX - 4.0f * u, r.y + r.h * 0.5f - 4.0f * u, 3.5f * u, Alpha(kWhite, 200),
                 Alpha(kWhite, 0));
    const float textX = r.x + 70.0f * u;
    // The title may run from 70 units to 84 units short of the right edge. The button starts 74
    // units from that edge, so 10 units stay free between them; a strip 320 units wide leaves 166
    // for the title.
    Label(paint, promo.title, textX, r.y + r.h * 0.5f, static_cast<int>(16.0f * u), true, kWhite,
          0.0f, r.x + r.w - 84.0f * u - textX);
    AdRect cta{r.x + r.w - 74.0f * u, r.y + 11.0f * u, 64.0f * u, 28.0f * u};
    DrawButton(paint, cta, promo.action, promo.accent, kInk, static_cast<int>(12.0f * u));
    // At 0.8 of the unit the badge ends 21.2 units from the left, clear of the icon, which begins
    // at 27.
    DrawBadge(paint, r.x + 2.0f * u, r.y + 2.0f * u, u * 0.8f);
}

// A medium rectangle: a little table scene above the headline.
void AdOverlay::DrawRectangle(const AdPaint& paint, const AdRect& r,
                              const HousePromo& promo) const {
    // Here the width sets the scale, as 300 units. The rows below are fixed offsets from the top,
    // the button ending at 238 units, so the layout counts on a rectangle about 250 units high.
    const float u = r.w / 300.0f;
    paint.RoundedRect({r.x, r.y + 4.0f * u, r.w, r.h}, 12.0f * u, Alpha(kInk, 80));
    paint.RoundedRect(r, 12.0f * u, promo.top, promo.bottom);
    DrawTable(paint, {r.x + 16.0f * u, r.y + 26.0f * u, r.w - 32.0f * u, 110.0f * u}, 0.55f);
    Label(paint, promo.title, r.x + r.w * 0.5f, r.y + 158.0f * u, static_cast<int>(21.0f * u), true,
          kWhite, 0.5f, r.w - 28.0f * u);
    Label(paint, promo.line, r.x + r.w * 0.5f, r.y + 184.0f * u, static_cast<int>(13.0f * u), false,
          Alpha(kWhite, 220));
    DrawButton(paint, {r.x + 70.0f * u, r.y + 204.0f * u, r.w - 140.0f * u, 34.0f * u},
               promo.action, promo.accent, kInk, static_cast<int>(15.0f * u));
    DrawBadge(paint, r.x + 8.0f * u, r.y + 6.0f * u, u);
}

// Felt, a pocket, two target discs and a cue disc rolling toward them.
void AdOverlay::DrawTable(const AdPaint& paint, const AdRect& r, float progress) const {
    const float u = std::min(r.w, r.h) / 110.0f;
    paint.RoundedRect(r, 10.0f * u, Alpha(kInk, 200));
    AdRect felt{r.x + 6.0f * u, r.y + 6.0f * u, r.w - 12.0f * u, r.h - 12.0f * u};
    paint.RoundedRect(felt, 7.0f * u, kFelt, kFeltDark);
    const float pocketX = felt.x + felt.w * 0.82f;
    const float pocketY = felt.y + felt.h * 0.32f;
    paint.Circle(pocketX, pocketY, 13.0f * u, SDL_Color{6, 10, 8, 255}, SDL_Color{20, 40, 30, 255});
    paint.Circle(felt.x + felt.w * 0.62f, felt.y + felt.h * 0.45f, 8.0f * u,
                 SDL_Color{255, 230, 120, 255}, SDL_Color{230, 150, 30, 255});
    paint.Circle(felt.x + felt.w * 0.68f, felt.y + felt.h * 0.70f, 8.0f * u,
                 SDL_Color{255, 140, 140, 255}, SDL_Color{200, 40, 60, 255});
    const float t = std::clamp(progress, 0.0f, 1.0f);
    const float startX = felt.x + felt.w * 0.12f;
    const float startY = felt.y + felt.h * 0.72f;
    const float endX = felt.x + felt.w * 0.52f;
    const float endY = felt.y + felt.h * 0.50f;
    // The dots sit at eighths of the path from 0 to 7/8 and do not move with progress. The cue
    // disc is painted after them and hides those it lies over.
    for (int i = 0; i < 8; ++i) {  // the dotted aim line ahead of the disc
        float k = static_cast<float>(i) / 8.0f;
        float x = startX + (endX - startX) * k;
        float y = startY + (endY - startY) * k;
        paint.Circle(x, y, 1.6f * u, Alpha(kWhite, 150), Alpha(kWhite, 150));
    }
    // Eases out, so the disc starts fast and slows to a stop: halfway through the time it has
    // covered 1 - 0.5 * 0.5 = 0.75 of the path.
    const float ease = 1.0f - (1.0f - t) * (1.0f - t);
    paint.Circle(startX + (endX - startX) * ease, startY + (endY - startY) * ease, 9.0f * u, kWhite,
                 SDL_Color{190, 200, 215, 255});
}

// The rectangle comes from AdLayout, so move or resize the button there and not here. The disc and
// cross are sized from its width alone, while the rim stays 2 screen pixels thick at any size.
void AdOverlay::DrawClose(const AdPaint& paint) const {
    const AdRect b = AdLayout::CloseButton(core().screenSize());
    const float cx = b.x + b.w * 0.5f;
    const float cy = b.y + b.h * 0.5f;
    paint.Circle(cx, cy, b.w * 0.5f, Alpha(kInk, 200), Alpha(kInk, 170));
    paint.Ring(cx, cy, b.w * 0.5f, b.w * 0.5f - 2.0f, 1.0f, Alpha(kWhite, 160));
    const float arm = b.w * 0.18f;
    const float width = b.w * 0.07f;
    paint.Line(cx - arm, cy - arm, cx + arm, cy + arm, width, kWhite);
    paint.Line(cx - arm, cy + arm, cx + arm, cy - arm, width, kWhite);
}

// The backdrop must come first because it fills the screen. The glow and the table share a centre
// at 36% of the height: on a 540 x 960 screen the table spans 195.6 to 495.6, with the title at
// 614.4 below it.
void AdOverlay::DrawInterstitial(const AdPaint& paint, const AdPlayback& playback) const {
    const Vector2 s = core().screenSize();
    const float u = AdLayout::Unit(s);
    const HousePromo& promo = PromoFor(playback.promo());
    paint.RoundedRect(AdLayout::FullScreen(s), 0.0f, promo.top, promo.bottom);
    Label(paint, "Advertisement", 24.0f * u, 46.0f * u, static_cast<int>(17.0f * u), true,
          Alpha(kWhite, 200), 0.0f);
    DrawClose(paint);
    paint.Circle(s.x * 0.5f, s.y * 0.36f, 240.0f * u, Alpha(kWhite, 40), Alpha(kWhite, 0));
    DrawTable(paint, {50.0f * u, s.y * 0.36f - 150.0f * u, s.x - 100.0f * u, 300.0f * u}, 0.7f);
    Label(paint, promo.title, s.x * 0.5f, s.y * 0.64f, static_cast<int>(34.0f * u), true, kWhite,
          0.5f, s.x - 48.0f * u);
    Label(paint, promo.line, s.x * 0.5f, s.y * 0.64f + 48.0f * u, static_cast<int>(19.0f * u),
          false, Alpha(kWhite, 220));
    DrawButton(paint, AdLayout::InterstitialAction(s), promo.action, promo.accent, kInk,
               static_cast<int>(22.0f * u));
    Label(paint, "Closes in " + std::to_string(playback.secondsLeft()) + " s", s.x * 0.5f,
          s.y - 40.0f * u, static_cast<int>(15.0f * u), false, Alpha(kWhite, 170));
}

// Paints the footage, countdown and progress bar, then either the skip button or the end card,
// never both.
void AdOverlay::DrawVideo(const AdPaint& paint, const AdPlayback& playback) const {
    const Vector2 s = core().screenSize();
    const float u = AdLayout::Unit(s);
    const HousePromo& promo = PromoFor(playback.promo());
    paint.RoundedRect(AdLayout::FullScreen(s), 0.0f, SDL_Color{8, 10, 18, 255},
                      SDL_Color{16, 20, 34, 255});
    // The clamp matters because the end card shows once elapsed has reached the full length.
    // Beyond 1 the bar would outgrow its track and the ring's fraction would turn negative. At 2.5
    // of 5 seconds progress is 0.5.
    const float progress = std::min(1.0f, playback.elapsed() / AdPlayback::kVideoSeconds);
    // The "footage": the game's own table, a shot in slow motion.
    DrawTable(paint, {24.0f * u, s.y * 0.22f, s.x - 48.0f * u, s.y * 0.42f}, progress);
    Label(paint, promo.title, s.x * 0.5f, s.y * 0.72f, static_cast<int>(32.0f * u), true, kWhite,
          0.5f, s.x - 48.0f * u);
    Label(paint, promo.line, s.x * 0.5f, s.y * 0.72f + 44.0f * u, static_cast<int>(18.0f * u),
          false, Alpha(kWhite, 200));
    Label(paint, "Advertisement", 100.0f * u, 50.0f * u, static_cast<int>(17.0f * u), true,
          Alpha(kWhite, 200), 0.0f);
    // Countdown: a ring that empties, with the seconds left inside.
    const float cx = 54.0f * u;
    const float cy = 50.0f * u;
    paint.Circle(cx, cy, 30.0f * u, Alpha(kInk, 230), Alpha(kInk, 230));
    // The faint whole ring is the track; the accent ring over it shrinks from full to nothing as
    // progress reaches 1.
    paint.Ring(cx, cy, 30.0f * u, 25.0f * u, 1.0f, Alpha(kWhite, 50));
    paint.Ring(cx, cy, 30.0f * u, 25.0f * u, 1.0f - progress, promo.accent);
    Label(paint, std::to_string(playback.secondsLeft()), cx, cy, static_cast<int>(22.0f * u), true,
          kWhite);
    // Progress bar along the bottom of the footage.
    const float barY = s.y * 0.22f + s.y * 0.42f + 14.0f * u;
    paint.RoundedRect({24.0f * u, barY, s.x - 48.0f * u, 6.0f * u}, 3.0f * u, Alpha(kWhite, 50));
    paint.RoundedRect({24.0f * u, barY, (s.x - 48.0f * u) * progress, 6.0f * u}, 3.0f * u,
                      promo.accent);
    // The end card is painted last because its veil has to dim the footage and the countdown
    // already drawn.
    if (playback.atEndCard()) {
        DrawEndCard(paint, playback);
        return;
    }
    const AdRect skip = AdLayout::SkipButton(s);
    paint.RoundedRect(skip, 10.0f * u, Alpha(kWhite, 40));
    Label(paint, "Skip", skip.x + 56.0f * u, skip.y + skip.h * 0.5f, static_cast<int>(20.0f * u),
          true, kWhite);
    // The triangle and the upright bar after it form the skip sign, measured from the button's
    // right edge, while the word is centred 56 units from the left.
    const float tx = skip.x + skip.w - 40.0f * u;
    const float ty = skip.y + skip.h * 0.5f;
    paint.Triangle({tx, ty - 10.0f * u}, {tx + 14.0f * u, ty}, {tx, ty + 10.0f * u}, kWhite);
    paint.Line(tx + 17.0f * u, ty - 10.0f * u, tx + 17.0f * u, ty + 10.0f * u, 3.5f * u, kWhite);
}

// Shown once the video has played to its end. Only a rewarded video promises
// a reward; any other just thanks the player.
void AdOverlay::DrawEndCard(const AdPaint& paint, const AdPlayback& playback) const {
    const Vector2 s = core().screenSize();
    const float u = AdLayout::Unit(s);
    paint.RoundedRect(AdLayout::FullScreen(s), 0.0f, Alpha(kInk, 200));
    const float cx = s.x * 0.5f;
    const float cy = s.y * 0.42f;
    if (!playback.rewarded()) {
        Label(paint, "Thanks for watching", cx, cy + 40.0f * u, static_cast<int>(30.0f * u), true,
              kWhite);
        DrawClose(paint);
        return;
    }
    paint.Circle(cx, cy, 70.0f * u, SDL_Color{90, 220, 120, 255}, SDL_Color{30, 160, 80, 255});
    // The two strokes of the tick overlap by 4 units at the bottom, from -12 to -8, so no gap
    // shows at the corner.
    paint.Line(cx - 32.0f * u, cy + 2.0f * u, cx - 8.0f * u, cy + 26.0f * u, 12.0f * u, kWhite);
    paint.Line(cx - 12.0f * u, cy + 26.0f * u, cx + 36.0f * u, cy - 24.0f * u, 12.0f * u, kWhite);
    Label(paint, "Reward earned!", cx, cy + 120.0f * u, static_cast<int>(34.0f * u), true, kWhite);
    Label(paint, "Thanks for watching", cx, cy + 165.0f * u, static_cast<int>(19.0f * u), false,
          Alpha(kWhite, 200));
    DrawClose(paint);
}

// Drawn fresh each frame: a handful of short labels, and the renderer's
// lifetime is not ours to track.
void AdOverlay::Label(const AdPaint& paint, const std::string& text, float x, float y, int px,
                      bool bold, SDL_Color colour, float alignX, float maxWidth) const {
    // Recorded before the checks below, so the list also holds empty text and words that could not
    // be drawn for want of fonts.
    drawnLabels_.push_back(text);
    Fonts* fonts = paint.context().fonts;
    if (!fonts || text.empty()) {
        return;
    }
    // Text is rendered at its final size in viewport pixels instead of being stretched afterwards.
    // The floor of 1 keeps tiny screens from asking for size zero.
    int size = std::max(1, static_cast<int>(std::lround(paint.Scale(static_cast<float>(px)))));
    if (maxWidth > 0.0f) {
        const float limit = paint.Scale(maxWidth);
        const int width = fonts->Width(text, bold, size);
        if (width > 0 && static_cast<float>(width) > limit) {
            // Shrinks in proportion and drops the fraction, so rounding does not push the text
            // wider again: size 34 measuring 600 against a limit of 492 gives 27.88, hence 27.
            size = std::max(
                1, static_cast<int>(static_cast<float>(size) * limit / static_cast<float>(width)));
        }
    }
    TTF_Font* font = fonts->Get(bold, size);
    if (!font) {
        return;
    }
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), colour);
    if (!surface) {
        return;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(paint.renderer(), surface);
    if (texture) {
        SDL_SetTextureAlphaMod(texture, colour.a);
        SDL_FPoint at = paint.Map(x, y);
        // The surface is already in viewport pixels, so only the anchor point is mapped and the
        // size is used as it is. With alignX 0.5, text 100 wide at 200 starts at 150; with 0 it
        // starts at 200.
        const float w = static_cast<float>(surface->w);
        const float h = static_cast<float>(surface->h);
        SDL_FRect dst{at.x - w * alignX, at.y - h * 0.5f, w, h};
        SDL_RenderCopyF(paint.renderer(), texture, nullptr, &dst);
        SDL_DestroyTexture(texture);
    }
    // The surface is freed whether or not the texture could be made; the texture itself lasts only
    // for this one copy.
    SDL_FreeSurface(surface);
}

}  // namespace df
