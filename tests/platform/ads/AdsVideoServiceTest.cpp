/*
 * Checks the video service from its set-up to the single answer that a show gives: finished,
 * skipped or failed. Start builds the engine for one mode and initialises the service, and the
 * tests then step frames, ask for the rewarded video and read the answers collected in the
 * fixture. Answers arrive through a callback while frames are stepped, not inside Show, so a test
 * steps before it expects one.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdLayout.h"
#include "platform/ads/VideoAdService.h"
#include "support/TestEngine.h"

namespace df {
namespace {

using Result = VideoAdService::ShowResult;

class VideoServiceTest : public ::testing::Test {
  protected:
    // Must come first in a test, because the engine does not exist before it and service() reaches
    // through that pointer. The mode is set before the engine is built, and the service is
    // initialised last.
    void Start(const std::string& mode) {
        EngineConfig config;
        config.ads = mode;
        t = std::make_unique<test::TestEngine>(config);
        t->Load("Empty", [](Scene&) {});
        service().Initialize("game-1", false);
    }
    VideoAdService& service() { return t->engine().videoAds(); }
    // Adds the answer to the list instead of keeping just the latest, so a missing or repeated
    // answer shows up in the comparison.
    void ShowRewarded() {
        service().Show("rewardedVideo", [this](Result r) { results.push_back(r); });
    }
    // One press and one frame, with no release, so the press alone has to trigger the skip.
    void TapSkip() {
        AdRect r = AdLayout::SkipButton(t->engine().screenSize());
        t->engine().input().Push(
            {InputEvent::Kind::PointerDown, {r.x + r.w / 2, r.y + r.h / 2}, 0, ""});
        t->Step();
    }

    std::unique_ptr<test::TestEngine> t;
    std::vector<Result> results;
};

TEST_F(VideoServiceTest, NormalIsReadyAfterAboutASecondAndFinishesAfterTheVideo) {
    Start("normal");
    t->Step(50);
    EXPECT_FALSE(service().IsReady());
    t->Step(20);
    ASSERT_TRUE(service().IsReady());

    ShowRewarded();
    EXPECT_TRUE(service().isShowing());
    EXPECT_EQ(service().showingPlacement(), "rewardedVideo");
    EXPECT_FALSE(service().IsReady());
    EXPECT_TRUE(t->engine().input().blocked());
    // Four seconds in, the video has not answered. After seven, 420 frames in all, the video and
    // its end card are both over.
    t->Step(60 * 4);
    EXPECT_TRUE(results.empty()) << "still playing";
    t->Step(60 * 3);
    EXPECT_EQ(results, std::vector<Result>{Result::Finished});
    EXPECT_FALSE(service().isShowing());
    t->Step(70);
    EXPECT_TRUE(service().IsReady()) << "the next video loads";
    EXPECT_FALSE(t->engine().input().blocked());
}

TEST_F(VideoServiceTest, SkipButtonEndsTheVideoAsSkipped) {
    Start("normal");
    t->Step(61);
    ShowRewarded();
    t->Step(60);
    TapSkip();
    EXPECT_EQ(results, std::vector<Result>{Result::Skipped});
    EXPECT_FALSE(service().isShowing());
}

TEST_F(VideoServiceTest, BackWaitsForTheEndCardAndThenFinishes) {
    Start("normal");
    t->Step(61);
    ShowRewarded();
    // Each round takes 61 frames, because the key press has a step of its own, so the loop covers
    // 244 frames. The release is pushed after that step and is read in the next round, which makes
    // every press a new one.
    for (int second = 1; second <= 4; ++second) {
        t->Step(60);
        t->engine().input().Push({InputEvent::Kind::KeyDown, {}, 0, "AC Back"});
        t->Step();
        t->engine().input().Push({InputEvent::Kind::KeyUp, {}, 0, "AC Back"});
        EXPECT_TRUE(service().isShowing()) << "second " << second;
        EXPECT_TRUE(results.empty()) << "second " << second << ": back never skips";
    }
    // Brings the total past 300 frames, or five seconds, where back closes the end card. This time
    // the key is named "Escape", so both names have to work as back.
    t->Step(60);  // the end card
    t->engine().input().Push({InputEvent::Kind::KeyDown, {}, 0, "Escape"});
    t->Step();
    EXPECT_EQ(results, std::vector<Result>{Result::Finished});
}

TEST_F(VideoServiceTest, InstantFinishesAtTheNextFrameNotInsideShow) {
    Start("instant");
    EXPECT_FALSE(service().IsReady()) << "ready only between frames";
    t->Step();
    ASSERT_TRUE(service().IsReady());
    ShowRewarded();
    EXPECT_TRUE(results.empty());
    t->Step();
    EXPECT_EQ(results, std::vector<Result>{Result::Finished});
}

TEST_F(VideoServiceTest, FailingPlacementsTurnReadyButEveryVideoFails) {
    Start("failing");
    t->Step(61);
    // Readiness says nothing about success in this mode: the placement loads as usual and the
    // failure comes only with the show.
    ASSERT_TRUE(service().IsReady());
    ShowRewarded();
    EXPECT_TRUE(results.empty()) << "the failure arrives between frames";
    EXPECT_FALSE(service().isShowing());
    t->Step();
    EXPECT_EQ(results, std::vector<Result>{Result::Failed});
}

// Here a show gets no answer at all, not even a failure. That differs from "normal" mode, where
// asking too early is answered with Failed.
TEST_F(VideoServiceTest, NoneNeverTurnsReadyAndNeverAnswers) {
    Start("none");
    t->Step(600);
    EXPECT_FALSE(service().IsReady());
    ShowRewarded();
    t->Step(600);
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(service().isShowing());
}

TEST_F(VideoServiceTest, AShowThatCannotPlayFailsAndLeavesTheCurrentVideoAlone) {
    Start("normal");
    ShowRewarded();  // not ready yet
    t->Step();
    EXPECT_EQ(results, std::vector<Result>{Result::Failed});
    t->Step(61);
    ShowRewarded();
    // The second request fails and the first keeps playing, so one more Failed is added and
    // nothing else.
    ShowRewarded();  // while showing
    t->Step();
    EXPECT_EQ(results, (std::vector<Result>{Result::Failed, Result::Failed}));
    EXPECT_TRUE(service().isShowing());
    // Three shows were requested, but only the one that played is counted.
    EXPECT_EQ(service().showCount(), 1);
}

TEST_F(VideoServiceTest, ASecondInitialiseKeepsTheFirstSetUp) {
    Start("normal");
    t->Step(61);
    // Only the call counter changes. The first game id and test mode stay, and the video that is
    // already loaded remains ready.
    service().Initialize("game-2", true);
    EXPECT_EQ(service().initializeCount(), 2);
    EXPECT_EQ(service().gameId(), "game-1");
    EXPECT_FALSE(service().testMode());
    EXPECT_TRUE(service().IsReady());
}

}  // namespace
}  // namespace df
