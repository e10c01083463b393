#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/ads/AdLayout.h"
#include "platform/ads/HousePromo.h"
#include "platform/core/Component.h"
#include "platform/render/Drawable.h"

namespace df {

class AdPaint;
class AdPlayback;
class BannerView;

// Draws the simulated adverts above everything: banners at their positions,
// and the full-screen interstitial or video. Lives on an object kept across
// scene loads, made by the advertising services on first use.
class AdOverlay : public Component, public Drawable {
  public:
    static constexpr const char* kObjectName = "AdOverlay";
    static constexpr int kSortingOrder = 32000;

    static AdOverlay& Ensure(EngineCore& engine);

    void Draw(DrawContext& context) override;
    int sortingOrder() const override { return kSortingOrder; }
    bool onCanvas() const override { return true; }
    // The words of the last draw, in drawing order.
    const std::vector<std::string>& drawnLabels() const { return drawnLabels_; }

  private:
    const HousePromo& PromoFor(int index) const;

    void DrawBanner(const AdPaint& paint, const BannerView& banner) const;
    void DrawStrip(const AdPaint& paint, const AdRect& r, const HousePromo& promo) const;
    void DrawRectangle(const AdPaint& paint, const AdRect& r, const HousePromo& promo) const;
    void DrawInterstitial(const AdPaint& paint, const AdPlayback& playback) const;
    void DrawVideo(const AdPaint& paint, const AdPlayback& playback) const;
    void DrawEndCard(const AdPaint& paint, const AdPlayback& playback) const;
    void DrawTable(const AdPaint& paint, const AdRect& r, float progress) const;
    void DrawBadge(const AdPaint& paint, float x, float y, float unit) const;
    void DrawClose(const AdPaint& paint) const;
    void DrawButton(const AdPaint& paint, const AdRect& r, const std::string& text, SDL_Color fill,
                    SDL_Color ink, int px) const;
    // Text centred (0.5) or left-aligned (0) at x, vertically centred on y,
    // made smaller when it would be wider than `maxWidth` (0: no limit).
    void Label(const AdPaint& paint, const std::string& text, float x, float y, int px, bool bold,
               SDL_Color colour, float alignX = 0.5f, float maxWidth = 0.0f) const;

    mutable std::vector<std::string> drawnLabels_;
};

}  // namespace df
