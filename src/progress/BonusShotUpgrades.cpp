#include "progress/BonusShotUpgrades.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"
#include "progress/ProgressKeys.h"

namespace df {

namespace {

std::string Number(std::int32_t value) {
    return std::to_string(value);
}

// A damaged or edited store may hold any number: a price is at least one coin,
// so the balance, never below the price it pays, can neither go negative nor wrap.
std::int32_t PriceOf(const SettingsStore& store, ProgressKeys::IntKey key) {
    return std::max<std::int32_t>(1, ProgressKeys::Get(store, key));
}

}  // namespace

void BonusShotUpgrades::Awake() {
    ShowStored();
}

// Every label shows what the store holds now: the value, and the price the
// next press will charge (or that there is nothing more to buy).
void BonusShotUpgrades::ShowStored() {
    const SettingsStore& store = engine().settings();
    std::int32_t chance = ProgressKeys::Get(store, ProgressKeys::kBSPercentage);
    std::int32_t payout = ProgressKeys::Get(store, ProgressKeys::kBSAmount);
    BSUpgradePercentage->text = Number(chance);
    BSUpgradePrice->text =
        chance > kChanceCap ? kMaxed : Number(PriceOf(store, ProgressKeys::kBSPCash));
    BS_ReciveAmount->text = Number(payout);
    BS_ReciveAmountPrice->text =
        payout > kPayoutCap ? kMaxed : Number(PriceOf(store, ProgressKeys::kBSAPrice));
    ShowBalance();
}

// At the cap the player is told so, not that coins are short.
void BonusShotUpgrades::Refuse(bool atCap) {
    GameObject* panel = atCap && UpgradeMaxedPanel ? UpgradeMaxedPanel : DontHaveCoinsPanel;
    panel->SetActive(true);
}

void BonusShotUpgrades::BSUpdgradePercentage() {
    SettingsStore& store = engine().settings();
    std::int32_t chance = ProgressKeys::Get(store, ProgressKeys::kBSPercentage);
    std::int32_t price = PriceOf(store, ProgressKeys::kBSPCash);
    std::int32_t balance = ProgressKeys::Get(store, ProgressKeys::kCurrency);
    if (chance > kChanceCap || balance < price) {
        Refuse(chance > kChanceCap);
        ShowStored();
        return;
    }
    std::int32_t next = ProgressKeys::Sum(chance, kChanceStep);
    {
        // Price, balance and upgrade land together or not at all.
        SettingsStore::WriteGroup purchase(store);
        ProgressKeys::Set(store, ProgressKeys::kBSPercentage, next);
        ProgressKeys::Set(store, ProgressKeys::kBSPCash, ProgressKeys::Product(10, next));
        ProgressKeys::Set(store, ProgressKeys::kCurrency, balance - price);
    }
    ShowStored();
}

void BonusShotUpgrades::BSUpdgradeRecieveAmount() {
    SettingsStore& store = engine().settings();
    std::int32_t payout = ProgressKeys::Get(store, ProgressKeys::kBSAmount);
    std::int32_t price = PriceOf(store, ProgressKeys::kBSAPrice);
    std::int32_t balance = ProgressKeys::Get(store, ProgressKeys::kCurrency);
    if (payout > kPayoutCap || balance < price) {
        Refuse(payout > kPayoutCap);
        ShowStored();
        return;
    }
    {
        SettingsStore::WriteGroup purchase(store);
        ProgressKeys::Set(store, ProgressKeys::kBSAmount, ProgressKeys::Sum(payout, kPayoutStep));
        // Past the largest stored number the price would wrap negative and pay the player.
        ProgressKeys::Set(store, ProgressKeys::kBSAPrice, ProgressKeys::Product(5, price));
        ProgressKeys::Set(store, ProgressKeys::kCurrency, balance - price);
    }
    ShowStored();
}

void BonusShotUpgrades::ShowBalance() {
    CurrencyText->text = Number(ProgressKeys::Get(engine().settings(), ProgressKeys::kCurrency));
}

}  // namespace df
