#include "levels/LevelFixture.h"

namespace df {
namespace {

class ShotBudget : public test::LevelFixture {
  protected:
    // One shot as the aim counts it, with the ball coming to rest at once.
    void CountShot() {
        gm->players[0].curStroke += 1;
        gm->ui->UpdatePlayerStrokeUI();
        budget->UpdateShotAttemptsUI();
    }
    void RunOut() {
        CountShot();
        CountShot();
        CountShot();
        t.Step();
    }
};

TEST_F(ShotBudget, CountsDownThenOffersOneExtraShotOncePerLoad) {
    LoadLevel();
    CountShot();
    EXPECT_EQ(budget->ShotAttemps->text, "2");
    CountShot();
    EXPECT_EQ(budget->ShotAttemps->text, "1");
    CountShot();
    EXPECT_EQ(budget->ShotAttemps->text, "0");
    t.Step();
    EXPECT_TRUE(budget->ExtraAttempPanel->activeSelf());

    budget->GetExtraShotWithWatchVideo();
    EXPECT_FALSE(budget->ExtraAttempPanel->activeSelf());
    EXPECT_EQ(budget->shotsRemaining, 1);
    EXPECT_EQ(gm->players[0].curStroke, 2);
    CountShot();
    t.Step(8);
    EXPECT_FALSE(budget->ExtraAttempPanel->activeSelf()) << "offered once";
    EXPECT_TRUE(budget->FailedPanel->activeSelf());
}

TEST_F(ShotBudget, TheExtraShotCostsFiftyCoinsAndFiftyIsEnough) {
    struct Case {
        int balance;
        bool bought;
        int after;
    };
    const Case cases[] = {{49, false, 49}, {50, true, 0}, {51, true, 1}};
    for (const Case& c : cases) {
        test::TestEngine local(Quiet());
        local.engine().settings().SetInt("Currency", c.balance);
        local.Load("Game", GameScene::Build);
        local.Step();
        auto* ui = local.scene().FindComponent<UIGameManager>("UIGameManager");
        ui->GetExtraShotWithCurrency();
        EXPECT_EQ(local.engine().settings().GetInt("Currency", 0), c.after) << c.balance;
        EXPECT_EQ(ui->DontHaveCoin->activeSelf(), !c.bought) << c.balance;
        EXPECT_EQ(ui->shotsRemaining, c.bought ? 1 : 3) << c.balance;
        if (c.bought) {
            EXPECT_EQ(ui->CurrencyText->text, std::to_string(c.after));
        }
    }
}

TEST_F(ShotBudget, SkippingTheOfferFails) {
    LoadLevel();
    RunOut();
    ASSERT_TRUE(budget->ExtraAttempPanel->activeSelf());
    budget->Skip();
    t.Step(8);
    EXPECT_TRUE(budget->FailedPanel->activeSelf());
    EXPECT_FALSE(budget->ExtraAttempPanel->activeSelf());
}

TEST_F(ShotBudget, ABonusShotRestingOutsideThePocketEndsTheSection) {
    store().SetInt("BSPercentage", 99);
    LoadLevel();
    SinkAllTargets();
    ASSERT_TRUE(budget->IsBonusFailed);
    CountShot();  // the bonus shot: strokes 2 -> 3, budget 0
    EXPECT_EQ(budget->shotsRemaining, 0);
    t.Step(2);
    EXPECT_EQ(sequence->sectionIndex(), 1);
    EXPECT_FALSE(budget->IsBonusFailed);
    EXPECT_FALSE(budget->FailedPanel->activeSelf());
}

TEST_F(ShotBudget, PauseStandsTimeStillAndResumeLetsItRun) {
    LoadLevel();
    budget->Paued();
    EXPECT_TRUE(budget->PausedPanel->activeSelf());
    EXPECT_EQ(t.engine().time().timeScale(), 0.0f);
    double before = t.engine().time().time();
    t.Step(30);
    EXPECT_EQ(t.engine().time().time(), before);
    budget->Resume();
    EXPECT_FALSE(budget->PausedPanel->activeSelf());
    t.Step(5);
    EXPECT_GT(t.engine().time().time(), before);
}

TEST_F(ShotBudget, RestartAndHomeLeaveThroughTheLoadingPanel) {
    LoadLevel();
    int game = t.scene().buildIndex();
    budget->Paued();
    budget->Restart();
    EXPECT_TRUE(budget->LoadingPanel->activeSelf());
    EXPECT_EQ(t.engine().time().timeScale(), 1.0f);
    t.Step(2);  // the load, then the new scene's first frame
    EXPECT_EQ(t.scene().buildIndex(), game);
    EXPECT_EQ(t.scene().FindComponent<UIGameManager>("UIGameManager")->shotsRemaining, 3);
}

}  // namespace
}  // namespace df
