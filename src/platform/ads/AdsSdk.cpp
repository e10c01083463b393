/*
 * Keeps a registry of live advert units and one slot for a full-screen showing, held in showing_
 * and playback_, which are filled and emptied together. BeginShow fills the slot; Update first
 * advances the loads of the registered units, then the playback, and hands results back to the
 * units as LoadEnded and ShowEnded. Promotions are picked by a running number, which PromoHere
 * turns into a list index for the active scene.
 */
#include "platform/ads/AdsSdk.h"

#include <algorithm>

#include "platform/ads/AdOverlay.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/RewardBasedVideoAd.h"
#include "platform/core/EngineCore.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace df {

// rewarded_ is declared last in the class, so units_ already exists when the video registers
// itself during its construction.
AdsSdk::AdsSdk(EngineCore& engine, AdsMode mode, std::vector<HousePromo> promos,
               std::function<void()> blockInput)
    : engine_(engine),
      mode_(mode),
      promos_(std::move(promos)),
      blockInput_(std::move(blockInput)),
      rewarded_(std::make_unique<RewardBasedVideoAd>(*this)) {}

AdsSdk::~AdsSdk() {
    // The video unregisters as it dies, which touches units_, showing_ and playback_, so it has to
    // go while those are alive.
    rewarded_.reset();
}

void AdsSdk::Initialize(const std::string& appId) {
    appId_ = appId;
    ++initializeCount_;
}

void AdsSdk::Register(AdUnit* unit) {
    units_.push_back(unit);
}

void AdsSdk::Unregister(AdUnit* unit) {
    std::erase(units_, unit);
    // A unit destroyed during its own showing frees the slot without a ShowEnded, as nobody is
    // left to receive it.
    if (showing_ == unit) {
        showing_ = nullptr;
        playback_.reset();
    }
}

bool AdsSdk::Registered(const AdUnit* unit) const {
    return std::find(units_.begin(), units_.end(), unit) != units_.end();
}

bool AdsSdk::BeginShow(AdUnit* unit, AdPlayback::Kind kind) {
    // Refusing before NextPromo means a rejected show uses up no promotion number.
    if (showing_ || mode_ == AdsMode::None) {
        return false;
    }
    showing_ = unit;
    // The network's one video is its rewarded video.
    playback_.emplace(kind, mode_, NextPromo(), kind == AdPlayback::Kind::Video);
    blockInput_();
    EnsureOverlay();
    return true;
}

void AdsSdk::Update(float dt, const AdInput& input) {
    // Handlers may create, load or destroy adverts while we walk them.
    std::vector<AdUnit*> snapshot = units_;
    for (AdUnit* unit : snapshot) {
        // The pointer may dangle after an earlier handler, so it is looked up by address before
        // being dereferenced. Units created during the walk are first advanced at the next update.
        if (!Registered(unit)) {
            continue;
        }
        if (auto ended = unit->loader_.Advance(dt)) {
            unit->LoadEnded(*ended == AdLoader::State::Loaded);
        }
    }
    if (!showing_) {
        return;
    }
    if (auto outcome = playback_->Advance(dt, input, engine_.screenSize())) {
        AdUnit* unit = showing_;
        int promo = playback_->promo();
        // The slot is emptied before the handler runs, so a handler may start another showing at
        // once; unit and promo are copied out first because the reset destroys their source.
        showing_ = nullptr;
        playback_.reset();
        if (*outcome == AdPlayback::Outcome::Acted) {
            // For the game it closed; the player goes where the advert promised.
            unit->ShowEnded(AdPlayback::Outcome::Closed);
            OpenPromotedScene(promo);
            return;
        }
        unit->ShowEnded(*outcome);
    }
}

std::vector<const BannerView*> AdsSdk::visibleBanners() const {
    std::vector<const BannerView*> banners;
    for (const AdUnit* unit : units_) {
        if (auto* banner = dynamic_cast<const BannerView*>(unit); banner && banner->visible()) {
            banners.push_back(banner);
        }
    }
    return banners;
}

bool AdsSdk::HiddenHere(const HousePromo& promo) const {
    if (!engine_.scenes().hasActiveScene()) {
        return false;
    }
    const Scene& scene = engine_.scenes().activeScene();
    for (const std::string& where : promo.hiddenIn) {
        std::size_t colon = where.find(':');
        // With "Shop:sale" the colon is at 4, so the scene must be named "Shop" and its intent be
        // "sale". "Shop:" leaves an empty remainder, which matches an empty intent.
        if (colon == std::string::npos
                ? where == scene.name()
                : where.compare(0, colon, scene.name()) == 0 && colon == scene.name().size() &&
                      where.substr(colon + 1) == scene.intent()) {
            return true;
        }
    }
    return false;
}

int AdsSdk::PromoHere(int promo) const {
    const int n = static_cast<int>(promos_.size());
    if (n == 0) {
        return -1;
    }
    // Wraps the running number into the list, negatives included: with n = 3, 7 gives 1 and -1
    // gives 2.
    int first = ((promo % n) + n) % n;
    for (int k = 0; k < n; ++k) {
        int at = (first + k) % n;
        if (!HiddenHere(promos_[static_cast<std::size_t>(at)])) {
            return at;
        }
    }
    return first;  // hidden everywhere here: still an advert
}

void AdsSdk::OpenPromotedScene(int promo) {
    int here = PromoHere(promo);
    if (here < 0) {
        return;
    }
    const HousePromo& chosen = promos_[static_cast<std::size_t>(here)];
    if (!chosen.scene.empty()) {
        engine_.scenes().LoadScene(chosen.scene);
    }
}

std::vector<AdRect> AdsSdk::BannerAreas(Vector2 screen) const {
    std::vector<AdRect> areas;
    for (const BannerView* banner : visibleBanners()) {
        areas.push_back(AdLayout::Banner(banner->size(), banner->position(), screen));
    }
    return areas;
}

void AdsSdk::EnsureOverlay() {
    AdOverlay::Ensure(engine_);
}

}  // namespace df
