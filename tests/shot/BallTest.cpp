/*
 * Checks how the cue ball moves, comes to rest and sounds its contacts in the running game scene.
 * The fixture loads the game before each test, which then sets a velocity or hits the ball and
 * steps the engine to see the outcome. The frame-time test builds its own engines instead, because
 * the step is fixed by the configuration.
 */
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "shot/ShotFixture.h"
#include "shot/SoundManager.h"

namespace df {
namespace {

class BallPlay : public test::ShotFixture {
  protected:
    void SetUp() override { LoadGame(); }
};

TEST_F(BallPlay, RestsOnlyStrictlyBelowATenthOfAUnitPerSecond) {
    cue->AllowShot(false);
    // With damping the step itself could slow the ball below 0.1 and spoil the boundary case.
    cue->rig->SetLinearDamping(0.0f);
    cue->rig->SetVelocity({0.1f, 0.0f});
    t.Step();
    EXPECT_FALSE(cue->canHit()) << "exactly 0.1 is still moving";
    cue->rig->SetVelocity({0.0999f, 0.0f});
    t.Step();
    EXPECT_TRUE(cue->canHit());
    // Undamped, 0.0999 would carry on, so the zero shows that coming to rest also stops the ball
    // outright.
    EXPECT_EQ(cue->rig->velocity(), Vector2(0, 0));
    EXPECT_EQ(gm->CurrentPlayer(), 0) << "one player never passes the turn";
}

TEST_F(BallPlay, AFullPowerShotIsAnImpulseOf12Point5AtSixtyFramesASecond) {
    float mass = cue->rig->mass();
    cue->HitBall({0, 1}, 30.0f);
    // Velocity times mass gives back the impulse, so the figure does not depend on the ball's
    // mass.
    EXPECT_NEAR(cue->rig->velocity().Magnitude() * mass, 12.5f, 1e-3f);
}

TEST(BallFrameTime, DoublingTheFrameTimeDoublesTheImpulse) {
    auto impulseAt = [](float step) {
        EngineConfig config;
        config.step = step;
        test::TestEngine t(config);
        t.Load("Game", GameScene::Build);
        t.Step();
        Ball* ball = t.scene().FindComponent<Ball>("Player");
        ball->HitBall({1, 0}, 20.0f);
        // Read straight after the hit, before a step can alter the velocity.
        return ball->rig->velocity().x * ball->rig->mass();
    };
    EXPECT_NEAR(impulseAt(1.0f / 30.0f), 2.0f * impulseAt(1.0f / 60.0f), 1e-3f);
}

TEST_F(BallPlay, ContactsPlayTheirSoundAndTheBurstHidesTwoSecondsLater) {
    SoundManager* sounds = t.scene().FindComponent<SoundManager>("SoundManager");
    GameObject* target = t.scene().FindWithTag("Target");
    ASSERT_NE(target, nullptr);
    Vector3 toTarget = target->transform().position() - cue->transform().position();
    cue->HitBall(toTarget.xy().Normalized(), 30.0f);
    cue->AllowShot(false);
    int frames = 0;
    // Gives up after 600 frames without a contact, so a miss fails the assertion below instead of
    // hanging.
    while (sounds->audioSouceHit->playCount() == 0 && frames++ < 600) {
        t.Step();
    }
    ASSERT_GT(sounds->audioSouceHit->playCount(), 0) << "no contact happened";
    EXPECT_EQ(sounds->audioSouceHit->playingClip(), sounds->BallHitSound);
    ASSERT_NE(cue->HitEffect, nullptr);
    EXPECT_TRUE(cue->HitEffect->activeSelf());
    // Let the discs settle against the rails, then the burst goes away.
    t.Step(60 * 8);
    EXPECT_FALSE(cue->HitEffect->activeSelf());
}

TEST_F(BallPlay, AWallContactPlaysTheKnock) {
    SoundManager* sounds = t.scene().FindComponent<SoundManager>("SoundManager");
    cue->HitBall({0, -1}, 30.0f);  // straight down into the bottom rail
    cue->AllowShot(false);
    int frames = 0;
    while (sounds->audioSouceHit->playCount() == 0 && frames++ < 600) {
        t.Step();
    }
    // The loop stops on the frame of the first sound, before a later contact could replace the
    // clip.
    EXPECT_EQ(sounds->audioSouceHit->playingClip(), sounds->wallHitSound);
}

}  // namespace
}  // namespace df
