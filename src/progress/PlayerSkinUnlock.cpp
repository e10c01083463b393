/*
 * Runs the disc skin shop on top of the settings store. UnlockSkins handles a pick and remembers
 * its index and price in SkinIndexTemp and SkinPrice; BuySkin then charges for exactly that pair,
 * so the pick has to come first. Buying records ownership only: the skin is put in use by picking
 * it again.
 */
#include "progress/PlayerSkinUnlock.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/ProgressKeys.h"

namespace df {

// The price rises in bands of the index: skin 14 costs 200, skin 15 costs 250, skin 30 costs 300,
// and skin 50 and beyond cost 350.
std::int32_t PlayerSkinUnlock::PriceOf(int skinIndex) {
    if (skinIndex < 15) {
        return 200;
    }
    if (skinIndex < 30) {
        return 250;
    }
    if (skinIndex < 50) {
        return 300;
    }
    return 350;
}

void PlayerSkinUnlock::Awake() {
    SettingsStore& store = engine().settings();
    // Written on each Awake, so skin 0 passes the ownership test in UnlockSkins even with a fresh
    // store.
    store.SetInt(ProgressKeys::UnlockSkins(0), 1);
    CurrencyText->text = std::to_string(ProgressKeys::Get(store, ProgressKeys::kCurrency));
}

void PlayerSkinUnlock::UnlockSkins(int skinIndex) {
    // A number the shop has no skin for would put an unknown skin in use.
    if (skinIndex < 0 || skinIndex >= skinCount() ||
        skinIndex >= static_cast<int>(skinsSprite.size())) {
        // Leaving before SkinIndexTemp is set keeps the earlier pick and its price.
        return;
    }
    SettingsStore& store = engine().settings();
    SkinIndexTemp = skinIndex;
    if (store.GetInt(ProgressKeys::UnlockSkins(skinIndex), 0) == 1) {
        ProgressKeys::Set(store, ProgressKeys::kActiveSkinIndex, skinIndex);
        BuyButtonPanel->SetActive(false);
    } else {
        BuyButtonPanel->SetActive(true);
    }
    SkinTex->text = std::to_string(skinIndex);
    SkinPrice = PriceOf(skinIndex);
    SkinPriceText->text = std::to_string(SkinPrice);
    SpriteDiscDisplay->sprite = skinsSprite[static_cast<std::size_t>(skinIndex)].Key();
}

void PlayerSkinUnlock::BuySkin() {
    SettingsStore& store = engine().settings();
    std::int32_t balance = ProgressKeys::Get(store, ProgressKeys::kCurrency);
    engine().log().Write("Curr= " + std::to_string(balance) + " > SPrice" +
                         std::to_string(SkinPrice));
    // A balance equal to the price is enough and leaves 0, so the subtraction below cannot go
    // negative.
    if (balance < SkinPrice) {
        DontHaveCoinPanel->SetActive(true);
        return;
    }
    {
        // The skin and its price land together or not at all.
        SettingsStore::WriteGroup purchase(store);
        store.SetInt(ProgressKeys::UnlockSkins(SkinIndexTemp), 1);
        ProgressKeys::Set(store, ProgressKeys::kCurrency, balance - SkinPrice);
    }
    BuyButtonPanel->SetActive(false);
    // The balance label is the menu's own: it must not keep the old balance.
    CurrencyText->text = std::to_string(ProgressKeys::Get(store, ProgressKeys::kCurrency));
}

}  // namespace df
