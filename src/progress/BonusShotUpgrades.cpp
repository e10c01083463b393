#include "progress/BonusShotUpgrades.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"
#include "progress/ProgressKeys.h"

namespace df {

namespace {

// The payout price multiplies by 5 a purchase; past the largest stored number it
// would wrap negative and make the next upgrade pay the player.
std::int32_t Saturated(std::int64_t value) {
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(value, std::numeric_limits<std::int32_t>::max()));
}

std::string Number(std::int32_t value) {
    return std::to_string(value);
}

}  // namespace

void BonusShotUpgrades::Awake() {
    const SettingsStore& store = engine().settings();
    BSUpgradePercentage->text = Number(ProgressKeys::Get(store, ProgressKeys::kBSPercentage));
    BSUpgradePrice->text = Number(ProgressKeys::Get(store, ProgressKeys::kBSPCash));
    BS_ReciveAmount->text = Number(ProgressKeys::Get(store, ProgressKeys::kBSAmount));
    BS_ReciveAmountPrice->text = Number(ProgressKeys::Get(store, ProgressKeys::kBSAPrice));
}

void BonusShotUpgrades::BSUpdgradePercentage() {
    SettingsStore& store = engine().settings();
    BSUpgradePrice->text = Number(ProgressKeys::Get(store, ProgressKeys::kBSPCash));
    std::int32_t chance = ProgressKeys::Get(store, ProgressKeys::kBSPercentage);
    std::int32_t price = ProgressKeys::Get(store, ProgressKeys::kBSPCash);
    std::int32_t balance = ProgressKeys::Get(store, ProgressKeys::kCurrency);
    if (chance > kChanceCap || balance < price) {
        DontHaveCoinsPanel->SetActive(true);
        return;
    }
    std::int32_t next = chance + kChanceStep;
    ProgressKeys::Set(store, ProgressKeys::kBSPercentage, next);
    ProgressKeys::Set(store, ProgressKeys::kBSPCash, Saturated(10LL * next));
    ProgressKeys::Set(store, ProgressKeys::kCurrency, balance - price);
    ShowBalance();
}

void BonusShotUpgrades::BSUpdgradeRecieveAmount() {
    SettingsStore& store = engine().settings();
    BS_ReciveAmountPrice->text = Number(ProgressKeys::Get(store, ProgressKeys::kBSAPrice));
    std::int32_t payout = ProgressKeys::Get(store, ProgressKeys::kBSAmount);
    std::int32_t price = ProgressKeys::Get(store, ProgressKeys::kBSAPrice);
    std::int32_t balance = ProgressKeys::Get(store, ProgressKeys::kCurrency);
    if (payout > kPayoutCap || balance < price) {
        DontHaveCoinsPanel->SetActive(true);
        return;
    }
    ProgressKeys::Set(store, ProgressKeys::kBSAmount, payout + kPayoutStep);
    ProgressKeys::Set(store, ProgressKeys::kBSAPrice, Saturated(5LL * price));
    ProgressKeys::Set(store, ProgressKeys::kCurrency, balance - price);
    ShowBalance();
}

void BonusShotUpgrades::ShowBalance() {
    CurrencyText->text = Number(ProgressKeys::Get(engine().settings(), ProgressKeys::kCurrency));
}

}  // namespace df
