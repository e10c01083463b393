/*
 * Checks how OviaRewardAD turns the result of a rewarded video into a call on its RewardReceiver,
 * played here by a double that counts calls. Start loads a scene with one such component and
 * points it at the fixture's double; the tests ask for a video, step frames or tap its skip
 * button, and compare the counters. The component shares itself through Instance, which a newer
 * scene's component takes over and which is empty once its scene or the engine is gone.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/OviaRewardAD.h"
#include "ads/RewardReceiver.h"
#include "platform/ads/AdLayout.h"
#include "platform/ads/VideoAdService.h"
#include "support/TestEngine.h"

namespace df {
namespace {

// Stands in for the shot budget: counts its operations.
class BudgetDouble : public RewardReceiver {
  public:
    // One counter for each operation, so a test can also see that the wrong one was not called.
    int extraShots = 0;
    int skips = 0;
    int noVideo = 0;
    int skippedVideos = 0;
    void GetExtraShotWithWatchVideo() override { ++extraShots; }
    void Skip() override { ++skips; }
    void NoVideoAvailable() override { ++noVideo; }
    void VideoSkipped() override { ++skippedVideos; }
};

class OviaRewardADTest : public ::testing::Test {
  protected:
    void Start(const std::string& mode) {
        EngineConfig config;
        config.ads = mode;
        t = std::make_unique<test::TestEngine>(config);
        t->Load("Game", [this](Scene& s) {
            reward = s.CreateObject("OviaRewardAD")->AddComponent<OviaRewardAD>();
            reward->oviaAdID = "ovia-game";
            reward->_gameManager = &budget;
        });
        t->Step();
    }
    void TearDown() override {
        t.reset();
        EXPECT_EQ(OviaRewardAD::Instance(), nullptr);
    }
    VideoAdService& video() { return t->engine().videoAds(); }
    // The tap is only queued by Push; the step is what makes the engine act on it, so the video is
    // closed when this returns.
    void TapSkip() {
        AdRect r = AdLayout::SkipButton(t->engine().screenSize());
        t->engine().input().Push(
            {InputEvent::Kind::PointerDown, {r.x + r.w / 2, r.y + r.h / 2}, 0, ""});
        t->Step();
    }

    // Declared before the engine so that it is destroyed after it: the component in the scene
    // holds a pointer to this object.
    BudgetDouble budget;
    std::unique_ptr<test::TestEngine> t;
    OviaRewardAD* reward = nullptr;
};

TEST_F(OviaRewardADTest, CreationSharesItselfAndInitialisesTheService) {
    Start("normal");
    EXPECT_EQ(OviaRewardAD::Instance(), reward);
    EXPECT_EQ(video().gameId(), "ovia-game");
    EXPECT_FALSE(video().testMode());
}

// The numbers are the expected counts after a single result: 0, 0, 1 for Skipped means that
// VideoSkipped ran once and neither of the other two ran.
struct ResultCase {
    const char* name;
    OviaAdresult result;
    int extraShots;
    int noVideo;
    int skippedVideos;
};

class OviaResultTest : public OviaRewardADTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(OviaResultTest, ResultReachesTheShotBudget) {
    Start("normal");
    reward->HandleAdResult(GetParam().result);
    EXPECT_EQ(budget.extraShots, GetParam().extraShots);
    EXPECT_EQ(budget.noVideo, GetParam().noVideo);
    EXPECT_EQ(budget.skippedVideos, GetParam().skippedVideos) << "a skip is told as no reward";
    EXPECT_EQ(budget.skips, 0) << "no video is no reason to fail the section";
}

INSTANTIATE_TEST_SUITE_P(Results, OviaResultTest,
                         ::testing::Values(ResultCase{"Finished", OviaAdresult::Finished, 1, 0, 0},
                                           ResultCase{"Skipped", OviaAdresult::Skipped, 0, 0, 1},
                                           ResultCase{"Failed", OviaAdresult::Failed, 0, 1, 0}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(OviaRewardADTest, AWatchedVideoGrantsTheShotWhenItEnds) {
    Start("normal");
    reward->ShowRewardOviaAd();  // not ready: the player is told
    EXPECT_FALSE(video().isShowing());
    EXPECT_EQ(budget.noVideo, 1);
    t->Step(70);
    reward->ShowRewardOviaAd();
    ASSERT_TRUE(video().isShowing());
    EXPECT_EQ(video().showingPlacement(), "rewardedVideo");
    reward->ShowRewardOviaAd();  // already showing: nothing
    EXPECT_EQ(video().showCount(), 1);
    // At 60 frames a second the shot is still withheld after 4 seconds and granted by 7, so the
    // grant follows the end of the video and not its start.
    t->Step(60 * 4);
    EXPECT_EQ(budget.extraShots, 0);
    t->Step(60 * 3);
    EXPECT_EQ(budget.extraShots, 1);
    EXPECT_EQ(budget.skips, 0);
}

TEST_F(OviaRewardADTest, ASkippedVideoGivesNoShotAndTheOfferCanBeTakenAgain) {
    Start("normal");
    t->Step(70);
    reward->ShowRewardOviaAd();
    TapSkip();
    EXPECT_EQ(budget.extraShots, 0);
    EXPECT_EQ(budget.skippedVideos, 1);
    EXPECT_EQ(budget.skips, 0);
    // The skipped video is used up, so another has to load before the offer can be taken again.
    t->Step(70);
    reward->ShowRewardOviaAd();
    EXPECT_TRUE(video().isShowing());
}

TEST_F(OviaRewardADTest, AFailedVideoSaysSoAndLeavesTheOfferOpen) {
    Start("failing");
    t->Step(70);
    reward->ShowRewardOviaAd();
    // The failure is delivered on a later step, not inside the call. The next test depends on that
    // delay to remove the scene in between.
    t->Step();
    EXPECT_EQ(budget.noVideo, 1);
    EXPECT_EQ(budget.skips, 0);
    EXPECT_EQ(budget.extraShots, 0);
}

TEST_F(OviaRewardADTest, AResultAfterTheSceneIsGoneReachesNobody) {
    Start("failing");
    t->Step(70);
    reward->ShowRewardOviaAd();
    t->Load("Menu", [](Scene&) {});  // the level scene goes before the result arrives
    EXPECT_EQ(OviaRewardAD::Instance(), nullptr);
    t->Step(2);
    // The double belongs to the fixture and outlives the scene, so its counter can still be read;
    // 0 means the late result was dropped.
    EXPECT_EQ(budget.noVideo, 0);
}

TEST_F(OviaRewardADTest, EachSceneLoadReplacesTheSharedInstance) {
    Start("normal");
    OviaRewardAD* next = nullptr;
    t->Load("Game2", [&](Scene& s) {
        next = s.CreateObject("OviaRewardAD")->AddComponent<OviaRewardAD>();
        next->oviaAdID = "ovia-game";
    });
    t->Step();
    EXPECT_EQ(OviaRewardAD::Instance(), next);
    // Each component initialises the service for itself, so a second scene brings the count to 2.
    EXPECT_EQ(video().initializeCount(), 2);
    // This component was never given a receiver, so a finished video must pass over the null
    // pointer.
    next->HandleAdResult(OviaAdresult::Finished);  // no shot budget set: nothing to do
}

TEST_F(OviaRewardADTest, ClassLevelShowsUseTheDefaultPlacement) {
    Start("instant");
    OviaRewardAD::ShowAd(video());
    EXPECT_FALSE(video().isShowing());
    // Even an instant load needs a step more than Start's before the video is ready, hence the
    // refusal just above.
    t->Step();
    OviaRewardAD::ShowOviaAd(video());
    EXPECT_EQ(video().showingPlacement(), VideoAdService::kDefaultPlacement);
    // Lets the instant video end, so a reward wrongly tied to this placement would have been
    // counted by now.
    t->Step();
    EXPECT_EQ(budget.extraShots, 0) << "the default placement has no result handling";
}

}  // namespace
}  // namespace df
