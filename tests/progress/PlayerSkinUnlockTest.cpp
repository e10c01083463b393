/*
 * Exercises the skin shop inside the store panel: prices, picking, buying, ownership and paging.
 * OpenShop launches the game, stores a balance, opens the panel and keeps pointers to the shop and
 * its grid, which the tests then drive by taps or direct calls. A pick of an owned skin puts it in
 * use, while a pick of an unowned one offers the Buy button; buying takes the price and unlocks
 * the skin but leaves the one in use alone. Outcomes are read from both the settings store and the
 * widgets.
 */
#include <gtest/gtest.h>

#include "levels/SkinList.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/MainMenuManager.h"
#include "progress/MenuFixture.h"
#include "progress/PlayerSkinUnlock.h"
#include "progress/ProgressKeys.h"
#include "progress/SkinGrid.h"
#include "support/StoreOnDisk.h"

namespace df {
namespace {

// The store panel of the real main menu, opened through its button.
class SkinShopTest : public test::MenuFixture {
  protected:
    // The default of -1 stores no balance, so the shop opens with the first-run 10 coins; 0 would
    // be stored as a real, empty balance. The balance is written before the menu loads, and the
    // shop is looked up after the tap because the panel must be open by then.
    void OpenShop(int balance = -1) {
        Launch();
        if (balance >= 0) {
            store().SetInt("Currency", balance);
        }
        LoadNow(1);
        t->Step();
        Tap(Object("Store"));
        shop = Find<MainMenuManager>()->StorePanel->GetComponentInChildren<PlayerSkinUnlock>();
        ASSERT_NE(shop, nullptr);
        grid = shop->gameObject()->GetComponent<SkinGrid>();
        ASSERT_NE(grid, nullptr);
    }
    bool BuyShown() const { return shop->BuyButtonPanel->activeSelf(); }
    bool NoCoinsShown() const { return shop->DontHaveCoinPanel->activeSelf(); }
    // Cells are indexed by skin number and not by place on the page: skin 20 is cell 20 although
    // it sits on the second page.
    bool Locked(int skin) const { return grid->cells.at(skin).lock->activeSelf(); }

    // Both pointers belong to the menu scene. They are null until OpenShop has run and must not be
    // used after another scene is loaded.
    PlayerSkinUnlock* shop = nullptr;
    SkinGrid* grid = nullptr;
};

// Each pair of rows holds two skins of one price, and neighbouring rows such as 14 and 15 pin the
// exact place where the price steps up. The bands are not equally wide: 15 skins, 15 skins, then
// 20.
TEST_F(SkinShopTest, PricesFollowTheBands) {
    const struct {
        int skin;
        int price;
    } bands[] = {{0, 200},  {14, 200}, {15, 250}, {29, 250},
                 {30, 300}, {49, 300}, {50, 350}, {71, 350}};
    for (const auto& b : bands) {
        EXPECT_EQ(PlayerSkinUnlock::PriceOf(b.skin), b.price) << "skin " << b.skin;
    }
}

TEST_F(SkinShopTest, TheShopSellsTheSkinListOfTheLevelBuilderInItsOrder) {
    OpenShop();
    SkinList list;
    ASSERT_TRUE(list.Load(std::string(DISCFALL_SOURCE_DIR) + "/data/skins.txt"));
    ASSERT_GT(list.count(), 16) << "more than one page";
    ASSERT_EQ(shop->skinCount(), list.count());
    ASSERT_EQ(shop->skinsSprite.size(), static_cast<std::size_t>(list.count()));
    for (int i = 0; i < list.count(); ++i) {
        // Order matters as well as content, because a skin's position is the number in its stored
        // key: moving an entry would change which skin a player owns.
        EXPECT_EQ(shop->skinsSprite[static_cast<std::size_t>(i)], list.at(i).look) << i;
    }
}

TEST_F(SkinShopTest, OpeningTheShopOwnsSkinZeroAndShowsTheBalance) {
    OpenShop(345);
    EXPECT_EQ(store().GetInt("UnlockSkins0", 0), 1);
    EXPECT_EQ(shop->CurrencyText->text, "345");
    EXPECT_FALSE(BuyShown());
    EXPECT_FALSE(NoCoinsShown());
    EXPECT_FALSE(Locked(0));
    EXPECT_TRUE(Locked(1));
}

TEST_F(SkinShopTest, PickingSkinZeroOnAFirstRunPutsItInUseWithoutABuyButton) {
    OpenShop();
    Tap(Object("Button", Object("Skin0")));
    EXPECT_TRUE(store().HasKey("ActiveSkinIndex"));
    // The fallback of -1 tells a stored 0 apart from a missing key, which matters as skin 0 is
    // also the default.
    EXPECT_EQ(store().GetInt("ActiveSkinIndex", -1), 0);
    EXPECT_FALSE(BuyShown());
    EXPECT_EQ(shop->SkinTex->text, "0");
    // The price label is filled in even for a skin that is already owned; only the Buy button
    // stays away.
    EXPECT_EQ(shop->SkinPriceText->text, "200");
    ASSERT_TRUE(DiscSkin::FromKey(shop->SpriteDiscDisplay->sprite).has_value());
    EXPECT_EQ(shop->SpriteDiscDisplay->sprite, shop->skinsSprite[0].Key());
}

TEST_F(SkinShopTest, SkinTwentyBoughtWithExactlyItsPrice) {
    // Skin 20 lies in the 15 to 29 band and costs 250, so this is the edge case where the balance
    // equals the price. The purchase must go through and leave 250 - 250 = 0.
    OpenShop(250);
    // Ownership is granted by writing the key directly, so the pick on the next line finds skin 3
    // owned and puts it in use without touching the balance.
    store().SetInt("UnlockSkins3", 1);
    shop->UnlockSkins(3);  // the skin in use before the purchase
    ASSERT_EQ(store().GetInt("ActiveSkinIndex", -1), 3);

    // Skin 20 is on the second page.
    Tap(Object("Next"));
    Tap(Object("Button", Object("Skin20")));
    EXPECT_TRUE(BuyShown());
    EXPECT_EQ(shop->SkinTex->text, "20");
    EXPECT_EQ(shop->SkinPriceText->text, "250");
    EXPECT_EQ(shop->SpriteDiscDisplay->sprite, shop->skinsSprite[20].Key());
    EXPECT_EQ(grid->nameLabel->text, grid->names[20]);
    EXPECT_FALSE(grid->names[20].empty());
    EXPECT_EQ(store().GetInt("ActiveSkinIndex", -1), 3) << "an unowned pick is not put in use";
    EXPECT_TRUE(Locked(20));

    Tap(Object("Buy"));
    // The entry gives the balance before the purchase, then the price. It is logged for refused
    // purchases too, so it does not by itself show success.
    EXPECT_EQ(engine().log().Count("Curr= 250 > SPrice250"), 1u);
    EXPECT_EQ(store().GetInt("UnlockSkins20", 0), 1);
    EXPECT_EQ(store().GetInt("Currency", -1), 0);
    EXPECT_FALSE(BuyShown());
    EXPECT_FALSE(NoCoinsShown());
    EXPECT_FALSE(Locked(20));
    // Buying does not put the skin in use; the menu's balance chip shows what is left.
    EXPECT_EQ(store().GetInt("ActiveSkinIndex", -1), 3);
    EXPECT_EQ(shop->CurrencyText->text, "0");
    EXPECT_EQ(Find<MainMenuManager>()->Currency->text, "0");

    // A second pick is needed: the skin is owned now, so this tap puts it in use.
    Tap(Object("Button", Object("Skin20")));
    EXPECT_EQ(store().GetInt("ActiveSkinIndex", -1), 20);
    EXPECT_FALSE(BuyShown());
}

TEST_F(SkinShopTest, ASkinAndItsPriceReachTheFileInOneTransaction) {
    OpenShop(400);
    // Watches the two keys from here on. A single snapshot holding both means no saved state has
    // the coins gone without the skin, or the skin without the payment: 400 - 250 = 150.
    test::CommitLog commits(store(), {"UnlockSkins20", "Currency"});
    shop->UnlockSkins(20);
    shop->BuySkin();
    ASSERT_EQ(commits.snapshots().size(), 1u);
    EXPECT_EQ(commits.snapshots()[0].at("UnlockSkins20"), 1);
    EXPECT_EQ(commits.snapshots()[0].at("Currency"), 150);
}

TEST_F(SkinShopTest, TooFewCoinsShowsThePanelAndChangesNothing) {
    // One coin short of the 200 that skin 3 costs.
    OpenShop(199);
    shop->UnlockSkins(3);
    ASSERT_TRUE(BuyShown());
    shop->BuySkin();
    EXPECT_EQ(engine().log().Count("Curr= 199 > SPrice200"), 1u);
    EXPECT_TRUE(NoCoinsShown());
    EXPECT_TRUE(BuyShown());
    EXPECT_EQ(store().GetInt("Currency", -1), 199);
    // HasKey is stricter than comparing a value: it shows that the refused purchase wrote no key
    // at all.
    EXPECT_FALSE(store().HasKey("UnlockSkins3"));
    EXPECT_FALSE(store().HasKey("ActiveSkinIndex"));
    EXPECT_TRUE(Locked(3));
}

TEST_F(SkinShopTest, BuyingBeforeAnyPickGoesThroughForSkinZeroAtNoCost) {
    OpenShop();
    // With nothing picked the price is still 0, so the purchase passes with 10 coins and stores 10
    // - 0 = 10. Skin 0 was already owned from opening the shop, and no skin is put in use.
    shop->BuySkin();
    EXPECT_EQ(engine().log().Count("Curr= 10 > SPrice0"), 1u);
    EXPECT_EQ(store().GetInt("Currency", -1), 10);
    EXPECT_EQ(store().GetInt("UnlockSkins0", 0), 1);
    EXPECT_FALSE(NoCoinsShown());
    EXPECT_FALSE(store().HasKey("ActiveSkinIndex"));
}

TEST_F(SkinShopTest, OnlyAStoredOneCountsAsOwned) {
    OpenShop(1000);
    store().SetInt("UnlockSkins3", 2);
    // The key was changed behind the grid's back, so the locks have to be redrawn before they are
    // checked.
    grid->Refresh();
    EXPECT_TRUE(Locked(3));
    shop->UnlockSkins(3);
    EXPECT_TRUE(BuyShown());
    EXPECT_FALSE(store().HasKey("ActiveSkinIndex"));
}

TEST_F(SkinShopTest, ANumberOutsideTheListChangesNothing) {
    OpenShop();
    shop->UnlockSkins(5);
    // One below the first skin, one past the last, and a number far outside. The earlier pick of 5
    // must survive each of them, in the shop and on its label.
    for (int bad : {-1, shop->skinCount(), 100000}) {
        shop->UnlockSkins(bad);
        EXPECT_EQ(shop->pickedSkin(), 5) << bad;
        EXPECT_EQ(shop->SkinTex->text, "5") << bad;
    }
    EXPECT_FALSE(store().HasKey("ActiveSkinIndex"));
}

// The bad number is stored before the menu loads, which OpenShop has no parameter for, so its
// steps are repeated here.
TEST_F(SkinShopTest, AStoredSkinInUseOutsideTheListMarksNoCell) {
    Launch();
    store().SetInt("ActiveSkinIndex", 999);
    LoadNow(1);
    t->Step();
    Tap(Object("Store"));
    auto* g = Find<MainMenuManager>()->StorePanel->GetComponentInChildren<SkinGrid>();
    ASSERT_NE(g, nullptr);
    for (const SkinGrid::Cell& cell : g->cells) {
        EXPECT_FALSE(cell.inUse->activeSelf());
    }
}

TEST_F(SkinShopTest, PagesShowTwelveSkinsAtATime) {
    OpenShop();
    // Division rounded up: 24 skins give 35 / 12 = 2 pages, 25 give 36 / 12 = 3.
    const int pages = (shop->skinCount() + 11) / 12;
    EXPECT_EQ(grid->pageCount(), pages);
    EXPECT_EQ(grid->pageLabel->text, "1 / " + std::to_string(pages));
    EXPECT_TRUE(Object("Skin11")->activeSelf());
    EXPECT_FALSE(Object("Skin12")->activeSelf());
    EXPECT_FALSE(grid->previousButton->activeSelf());
    // Makes pages + 1 calls where pages - 1 would reach the end, so the last two press against the
    // limit.
    for (int i = 1; i < pages + 2; ++i) {
        grid->NextPage();
    }
    EXPECT_EQ(grid->page(), pages - 1) << "stops at the last page";
    EXPECT_FALSE(grid->nextButton->activeSelf());
    EXPECT_TRUE(Object("Skin" + std::to_string(shop->skinCount() - 1))->activeSelf());
    EXPECT_FALSE(Object("Skin0")->activeSelf());
    grid->PreviousPage();
    EXPECT_EQ(grid->page(), pages - 2);
}

TEST_F(SkinShopTest, TheInUseMarkFollowsThePick) {
    OpenShop(1000);
    EXPECT_TRUE(grid->cells[0].inUse->activeSelf()) << "skin 0 through the default";
    // The order counts: UnlockSkins picks 4, BuySkin buys whatever is picked, and the second pick
    // finds it owned and moves the mark.
    shop->UnlockSkins(4);
    shop->BuySkin();
    grid->Pick(4);
    EXPECT_TRUE(grid->cells[4].inUse->activeSelf());
    EXPECT_FALSE(grid->cells[0].inUse->activeSelf());
    EXPECT_TRUE(grid->cells[4].picked->activeSelf());
}

}  // namespace
}  // namespace df
