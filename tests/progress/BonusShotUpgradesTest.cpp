#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/ui/Text.h"
#include "progress/BonusShotUpgrades.h"
#include "progress/MainMenuManager.h"
#include "progress/MenuFixture.h"

namespace df {
namespace {

// The upgrades panel of the real main menu, opened through its button.
class UpgradesTest : public test::MenuFixture {
  protected:
    void Open(int balance = -1) {
        Launch();
        if (balance >= 0) {
            store().SetInt("Currency", balance);
        }
        Stored();
        LoadNow(1);
        t->Step();
        Tap(Object("Upgrades"));
        up = Find<MainMenuManager>()->UpgradesPanel->GetComponentInChildren<BonusShotUpgrades>();
        ASSERT_NE(up, nullptr);
    }
    virtual void Stored() {}
    int Get(const char* key) { return store().GetInt(key, -1); }
    bool Refused() const { return up->DontHaveCoinsPanel->activeSelf(); }
    void CloseRefusal() { up->DontHaveCoinsPanel->SetActive(false); }
    void PressChance() { Tap(Object("Upgrade", up->BSUpgradePanel)); }
    void PressPayout() { Tap(Object("Upgrade", up->BSAmountUpgradePanel)); }

    BonusShotUpgrades* up = nullptr;
};

TEST_F(UpgradesTest, FirstRunShowsTheDefaults) {
    Open();
    EXPECT_EQ(up->BSUpgradePercentage->text, "2");
    EXPECT_EQ(up->BSUpgradePrice->text, "20");
    EXPECT_EQ(up->BS_ReciveAmount->text, "100");
    EXPECT_EQ(up->BS_ReciveAmountPrice->text, "10");
    EXPECT_FALSE(Refused());
    for (const char* key : {"BSPercentage", "BSPCash", "BSAmount", "BSAPrice", "Currency"}) {
        EXPECT_FALSE(store().HasKey(key)) << key << ": showing the panel writes nothing";
    }
}

TEST_F(UpgradesTest, TenCoinsBuyThePayoutUpgradeAndThenNoChanceUpgrade) {
    Open();
    PressPayout();
    EXPECT_FALSE(Refused());
    EXPECT_EQ(Get("BSAmount"), 200);
    EXPECT_EQ(Get("BSAPrice"), 50);
    EXPECT_EQ(Get("Currency"), 0);
    EXPECT_EQ(up->CurrencyText->text, "0");
    EXPECT_EQ(up->BS_ReciveAmountPrice->text, "10") << "the price just paid";
    EXPECT_EQ(up->BS_ReciveAmount->text, "100") << "value labels keep their first reading";

    PressChance();
    EXPECT_TRUE(Refused());
    EXPECT_EQ(Get("BSPercentage"), -1);
    EXPECT_EQ(Get("BSPCash"), -1);
    EXPECT_EQ(Get("Currency"), 0);
    EXPECT_EQ(up->BSUpgradePrice->text, "20");
}

TEST_F(UpgradesTest, ABalanceEqualToThePriceIsEnough) {
    Open(20);
    PressChance();
    EXPECT_FALSE(Refused());
    EXPECT_EQ(Get("BSPercentage"), 4);
    EXPECT_EQ(Get("BSPCash"), 40);
    EXPECT_EQ(Get("Currency"), 0);
}

TEST_F(UpgradesTest, OneCoinShortIsRefused) {
    Open(19);
    PressChance();
    EXPECT_TRUE(Refused());
    EXPECT_EQ(Get("Currency"), 19);
    EXPECT_FALSE(store().HasKey("BSPercentage"));
}

class UpgradesAtFiftyTest : public UpgradesTest {
    void Stored() override {
        store().SetInt("BSPercentage", 50);
        store().SetInt("BSPCash", 500);
    }
};

TEST_F(UpgradesAtFiftyTest, TheLastChanceUpgradeReaches52AndNoneGoesFurther) {
    Open(1'000'000);
    PressChance();
    EXPECT_FALSE(Refused());
    EXPECT_EQ(Get("BSPercentage"), 52);
    EXPECT_EQ(Get("BSPCash"), 520);
    EXPECT_EQ(Get("Currency"), 999'500);

    PressChance();
    EXPECT_TRUE(Refused()) << "at the cap whatever the balance";
    EXPECT_EQ(Get("BSPercentage"), 52);
    EXPECT_EQ(Get("BSPCash"), 520);
    EXPECT_EQ(Get("Currency"), 999'500);
}

TEST_F(UpgradesTest, TheWholeChanceLadderCosts6500In25Purchases) {
    Open(6500);
    for (int i = 0; i < 25; ++i) {
        up->BSUpdgradePercentage();
        ASSERT_FALSE(Refused()) << "purchase " << i + 1;
    }
    EXPECT_EQ(Get("BSPercentage"), 52);
    EXPECT_EQ(Get("Currency"), 0);
    store().SetInt("Currency", 100000);
    up->BSUpdgradePercentage();
    EXPECT_TRUE(Refused());
}

TEST_F(UpgradesTest, TwoPressesChargeTheOldPriceThenTheNew) {
    Open(60);
    PressPayout();
    EXPECT_EQ(Get("Currency"), 50);
    EXPECT_EQ(up->BS_ReciveAmountPrice->text, "10");
    PressPayout();
    EXPECT_FALSE(Refused());
    EXPECT_EQ(Get("Currency"), 0);
    EXPECT_EQ(up->BS_ReciveAmountPrice->text, "50");
    EXPECT_EQ(Get("BSAmount"), 300);
    EXPECT_EQ(Get("BSAPrice"), 250);
    EXPECT_EQ(up->CurrencyText->text, "0");
}

class UpgradesAtPayoutCapTest : public UpgradesTest {
    void Stored() override {
        store().SetInt("BSAmount", 5000);
        store().SetInt("BSAPrice", 1'000'000'000);
    }
};

TEST_F(UpgradesAtPayoutCapTest, TheLastPayoutUpgradeKeepsThePricePositive) {
    Open(std::numeric_limits<std::int32_t>::max());
    up->BSUpdgradeRecieveAmount();
    EXPECT_FALSE(Refused());
    EXPECT_EQ(Get("BSAmount"), 5100);
    EXPECT_EQ(Get("BSAPrice"), std::numeric_limits<std::int32_t>::max())
        << "5 x 1e9 does not fit: the price stops at the largest number instead of wrapping";
    up->BSUpdgradeRecieveAmount();
    EXPECT_TRUE(Refused()) << "above 5000";
    EXPECT_EQ(Get("BSAmount"), 5100);
}

}  // namespace
}  // namespace df
