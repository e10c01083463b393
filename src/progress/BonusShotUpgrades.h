#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace df {

class GameObject;
class Text;

// The upgrades panel: buys a higher bonus-shot chance and a higher bonus
// payout, each at a stored price that rises with every purchase.
class BonusShotUpgrades : public Component {
  public:
    static constexpr std::int32_t kChanceStep = 2;
    static constexpr std::int32_t kChanceCap = 50;  // the last purchase is allowed here
    static constexpr std::int32_t kPayoutStep = 100;
    static constexpr std::int32_t kPayoutCap = 5000;
    // What a price label says once its upgrade is at the top.
    static constexpr const char* kMaxed = "MAX";

    Text* BSUpgradePercentage = nullptr;
    Text* BSUpgradePrice = nullptr;
    Text* BS_ReciveAmount = nullptr;
    Text* BS_ReciveAmountPrice = nullptr;
    GameObject* BSUpgradePanel = nullptr;
    GameObject* BSAmountUpgradePanel = nullptr;
    GameObject* DontHaveCoinsPanel = nullptr;
    GameObject* UpgradeMaxedPanel = nullptr;  // the refusal at the cap
    Text* CurrencyText = nullptr;

    void Awake() override;

    // The chance upgrade button.
    void BSUpdgradePercentage();
    // The payout upgrade button.
    void BSUpdgradeRecieveAmount();

  private:
    void ShowStored();
    void ShowBalance();
    void Refuse(bool atCap);
};

}  // namespace df
