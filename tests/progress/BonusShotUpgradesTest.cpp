/*
 * Buys bonus shot upgrades through the real menu panel and checks the stored values against the
 * labels and dialogs. Two ladders share one balance, Currency: the chance (BSPercentage, priced by
 * BSPCash) and the payout (BSAmount, priced by BSAPrice). In the cases here a purchase takes the
 * stored price, adds 2 to the chance or 100 to the payout and stores the next price; a refusal
 * raises a dialog and changes nothing. Open must run first, as it fills the store, loads the menu
 * and sets the panel pointer. Derived fixtures override Stored to start from other values.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/ui/Text.h"
#include "platform/ui/UiTestSupport.h"
#include "progress/BonusShotUpgrades.h"
#include "progress/MainMenuManager.h"
#include "progress/MenuFixture.h"
#include "support/StoreOnDisk.h"

namespace df {
namespace {

// The upgrades panel of the real main menu, opened through its button.
class UpgradesTest : public test::MenuFixture {
  protected:
    // The store has to be filled before the menu loads and the panel opens. A negative balance
    // leaves Currency unwritten, so the default of 10 applies; 0 is a real empty balance.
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
    // Hook for derived fixtures; it runs after the balance is written and before the menu loads.
    virtual void Stored() {}
    // A result of -1 marks a key that was not written, which keeps it apart from a key holding its
    // default.
    int Get(const char* key) { return store().GetInt(key, -1); }
    bool Refused() const { return ShortOfCoins() || AtCap(); }
    bool ShortOfCoins() const { return up->DontHaveCoinsPanel->activeSelf(); }
    bool AtCap() const { return up->UpgradeMaxedPanel->activeSelf(); }
    // Takes down both dialogs, so the next press is judged by what it raises itself.
    void CloseRefusal() {
        up->DontHaveCoinsPanel->SetActive(false);
        up->UpgradeMaxedPanel->SetActive(false);
    }
    // The four labels and the menu's balance chip show the store.
    void ExpectLabelsShowTheStore(const std::string& when) {
        auto shown = [](std::int32_t value, bool maxed) {
            return maxed ? std::string(BonusShotUpgrades::kMaxed) : std::to_string(value);
        };
        // The fallbacks repeat the defaults the panel shows on a first run, so the check also
        // holds while the keys are still missing.
        std::int32_t chance = store().GetInt("BSPercentage", 2);
        std::int32_t payout = store().GetInt("BSAmount", 100);
        EXPECT_EQ(up->BSUpgradePercentage->text, std::to_string(chance)) << when;
        // A price gives way to kMaxed once the value is past its cap: a chance of 50 still shows a
        // price, 52 does not.
        EXPECT_EQ(up->BSUpgradePrice->text, shown(store().GetInt("BSPCash", 20), chance > 50))
            << when;
        EXPECT_EQ(up->BS_ReciveAmount->text, std::to_string(payout)) << when;
        EXPECT_EQ(up->BS_ReciveAmountPrice->text,
                  shown(store().GetInt("BSAPrice", 10), payout > 5000))
            << when;
        EXPECT_EQ(Find<MainMenuManager>()->Currency->text,
                  std::to_string(store().GetInt("Currency", 10)))
            << when;
    }
    // Both panels have a button named Upgrade, so the search is limited to one panel.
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
    // The default balance of 10 meets the payout price exactly and leaves 0, short of the 20 the
    // chance costs.
    PressPayout();
    EXPECT_FALSE(Refused());
    EXPECT_EQ(Get("BSAmount"), 200);
    EXPECT_EQ(Get("BSAPrice"), 50);
    EXPECT_EQ(Get("Currency"), 0);
    EXPECT_EQ(up->CurrencyText->text, "0");
    EXPECT_EQ(up->BS_ReciveAmountPrice->text, "50") << "the price of the next purchase";
    EXPECT_EQ(up->BS_ReciveAmount->text, "200");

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

// Starts at the last chance that can still be raised: 50 is not above 50, so one purchase at 500
// goes through.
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
    EXPECT_TRUE(AtCap()) << "at the cap whatever the balance";
    EXPECT_FALSE(ShortOfCoins());
    EXPECT_EQ(Get("BSPercentage"), 52);
    EXPECT_EQ(Get("BSPCash"), 520);
    EXPECT_EQ(Get("Currency"), 999'500);
}

TEST_F(UpgradesTest, TheWholeChanceLadderCosts6500In25Purchases) {
    // Prices run 20, 40 and so on to 500, ten coins per percent held, and sum to 20 * (25 * 26 /
    // 2) = 6500; the chance goes from 2 to 2 + 25 * 2 = 52.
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
    // The two prices, 10 + 50, use up the 60 coins. The price grows fivefold each time, from 10 to
    // 50 to 250.
    Open(60);
    PressPayout();
    EXPECT_EQ(Get("Currency"), 50);
    EXPECT_EQ(up->BS_ReciveAmountPrice->text, "50");
    PressPayout();
    EXPECT_FALSE(Refused());
    EXPECT_EQ(Get("Currency"), 0);
    EXPECT_EQ(up->BS_ReciveAmountPrice->text, "250");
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
    // The largest balance covers the price of 1e9. Afterwards the balance is also below the new
    // price, so the second press is checked with Refused, which accepts either dialog.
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

TEST_F(UpgradesTest, EveryLabelShowsTheStoreAfterEveryPress) {
    Open(1000);
    ExpectLabelsShowTheStore("opened");
    // The balance runs 1000, 980, 970, 920, 880, 630; the last payout costs 1250 and is refused,
    // so the labels are checked after a refusal as well.
    const char* presses[] = {"chance", "payout", "payout", "chance", "payout", "payout"};
    for (const char* press : presses) {
        std::string(press) == "chance" ? PressChance() : PressPayout();
        ExpectLabelsShowTheStore(press);
        CloseRefusal();
    }
    EXPECT_TRUE(store().GetInt("Currency", 10) < 1000);
}

// A negative, zero or huge stored price: the price charged is at least one
// coin, and no balance goes negative or wraps.
class UpgradesWithDamagedPrices : public UpgradesTest,
                                  public ::testing::WithParamInterface<std::int32_t> {
    void Stored() override {
        store().SetInt("BSPCash", GetParam());
        store().SetInt("BSAPrice", GetParam());
    }
};

TEST_P(UpgradesWithDamagedPrices, ChargeAtLeastOneCoinAndNeverWrapTheBalance) {
    constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
    // Just below the largest number: subtracting a stored price of -2147483639 as it stands would
    // overflow, while -1 would add a coin, which the upper bound below catches.
    Open(kLargest - 8);
    std::int32_t price = std::max(1, GetParam());
    EXPECT_EQ(up->BSUpgradePrice->text, std::to_string(price));
    PressChance();
    PressPayout();
    std::int32_t balance = Get("Currency");
    EXPECT_GE(balance, 0);
    EXPECT_LE(balance, kLargest - 8);
    // At the largest price the purchase is refused and the balance stays whole, so the stricter
    // bound applies to affordable prices only.
    if (price <= kLargest - 8) {
        EXPECT_LE(balance, kLargest - 8 - price) << "the chance upgrade was charged";
    }
    ExpectLabelsShowTheStore("after both");
}

INSTANTIATE_TEST_SUITE_P(Prices, UpgradesWithDamagedPrices,
                         ::testing::Values(std::numeric_limits<std::int32_t>::min(), -2147483639,
                                           -1, 0, std::numeric_limits<std::int32_t>::max()));

// The refusal's title says why, on one line, clear of its picture.
TEST_F(UpgradesTest, TheRefusalSaysWhyAndItsTitleFits) {
    Open(5);
    PressChance();
    ASSERT_TRUE(ShortOfCoins());
    // With 52 stored and still only 5 coins both reasons apply, and the cap is the one shown.
    store().SetInt("BSPercentage", 52);
    CloseRefusal();
    PressChance();
    ASSERT_TRUE(AtCap());
    EXPECT_FALSE(ShortOfCoins());
    // Both dialogs are put up for one draw, because a title's drawn rect can be measured only
    // after it was drawn.
    up->DontHaveCoinsPanel->SetActive(true);
    test::SoftwareCanvas canvas;
    canvas.Clear({0, 0, 0, 255});
    canvas.Draw(t->scene());
    struct Case {
        GameObject* panel;
        const char* title;
    };
    for (Case c : {Case{up->DontHaveCoinsPanel, "NOT ENOUGH COINS"},
                   Case{up->UpgradeMaxedPanel, "AT ITS MAXIMUM"}}) {
        auto* title = Object("Title", c.panel)->GetComponent<Text>();
        EXPECT_EQ(title->text, c.title);
        SDL_FRect drawn = title->drawnRect();
        SDL_FRect box = title->OutputRect(canvas.context());
        SDL_FRect picture =
            Object("Picture", c.panel)->GetComponent<Widget>()->OutputRect(canvas.context());
        EXPECT_LE(drawn.x + drawn.w, box.x + box.w + 1) << c.title;
        EXPECT_LT(drawn.h, title->fontSize * canvas.context().canvasScale * 1.6f)
            << c.title << ": one line";
        EXPECT_LE(drawn.y + drawn.h, picture.y) << c.title << ": the picture covers it";
    }
}

// Upgrade, next price and balance reach the file in one step: a crash never leaves the
// upgrade without its payment.
TEST_F(UpgradesTest, APurchaseReachesTheFileInOneTransaction) {
    Open(1000);
    // Created after Open, so the writes that set up the test are not counted.
    test::CommitLog commits(store(), {"BSPercentage", "BSPCash", "Currency"});
    up->BSUpdgradePercentage();
    ASSERT_EQ(commits.snapshots().size(), 1u);
    const auto& on = commits.snapshots()[0];
    EXPECT_EQ(on.at("BSPercentage"), 4);
    EXPECT_EQ(on.at("BSPCash"), 40);
    EXPECT_EQ(on.at("Currency"), 980);
}

}  // namespace
}  // namespace df
