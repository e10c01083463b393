/*
 * Checks placing the disc on the break line and the camera's opening and closing glides, counted
 * in frames at 60 to the second. The break line tests feed the slider and the pointer, then look
 * at the disc and at IsBreakPoint. The camera tests start a glide by hand or by sinking targets,
 * step the engine, and compare the camera's position with its spot or the ball.
 */
#include "levels/LevelFixture.h"
#include "platform/ui/RectTransform.h"

namespace df {
namespace {

class BreakLine : public test::LevelFixture {
  protected:
    // Press and release are pushed a frame apart, so the engine sees the pointer held for one
    // step. The release copies the press and so lands on the same place.
    void PressAt(Vector2 screen) {
        InputEvent down;
        down.kind = InputEvent::Kind::PointerDown;
        down.position = screen;
        t.engine().input().Push(down);
        InputEvent up = down;
        up.kind = InputEvent::Kind::PointerUp;
        t.Step();
        t.engine().input().Push(up);
        t.Step();
    }
};

TEST_F(BreakLine, TheSliderSlidesTheBallAfterHalfASecond) {
    LoadLevel();
    breakLine->slidr->SetValue(1.0f);
    // 20 frames is a third of a second, still inside the wait; the 15 that follow make 35, just
    // past the half second at frame 30.
    t.Step(20);
    EXPECT_NEAR(cue->transform().position().x, 0.0f, 1e-4f) << "nothing moves during the wait";
    t.Step(15);
    ASSERT_TRUE(breakLine->IsBreakPoint);
    struct Case {
        float value;
        float x;
    };
    // The slider's 0 to 1 maps linearly onto x from -1.15 to 1.15, so 0.5 is the middle; y stays
    // on the line.
    for (Case c : {Case{0.0f, -1.15f}, Case{0.5f, 0.0f}, Case{1.0f, 1.15f}}) {
        breakLine->slidr->SetValue(c.value);
        t.Step();
        EXPECT_NEAR(cue->transform().localPosition().x, c.x, 1e-4f) << c.value;
        EXPECT_NEAR(cue->transform().localPosition().y, -3.3f, 1e-4f);
    }
}

TEST_F(BreakLine, APressOnAControlKeepsPlacingAndOneOnTheTableEndsIt) {
    LoadLevel();
    // A tap only cancels: the hint asks for the drag that shoots.
    EXPECT_NE(t.scene().FindComponent<Text>("Hint")->text.find("drag back from the disc to shoot"),
              std::string::npos);
    t.Step(35);
    ASSERT_TRUE(breakLine->IsBreakPoint);
    PressAt(breakLine->slidr->screenRect().center());
    EXPECT_TRUE(breakLine->IsBreakPoint);
    EXPECT_TRUE(breakLine->gameObject()->activeSelf());
    PressAt({270, 500});
    EXPECT_FALSE(breakLine->IsBreakPoint);
    EXPECT_FALSE(breakLine->gameObject()->activeSelf());
}

class LevelCamera : public test::LevelFixture {};

TEST_F(LevelCamera, TheOpeningGlideTakesTwentyFramesForFiveUnitsThenTurnsOrthographic) {
    LoadLevel();
    t.Step(120);
    Camera* camera = glide->gameObject()->GetComponent<Camera>();
    Vector3 spot = glide->CameraPosition->position();
    // The glide starts a close-up away from the ball.
    cue->transform().SetPosition(spot + Vector3(0, 0, 5 + cameraAnim::kCloseUp));
    glide->StarLeveltAnim();
    EXPECT_FALSE(camera->orthographic);
    // The camera starts five units from its spot. After 19 frames the glide still runs, and frame
    // 20 ends it.
    t.Step(19);
    EXPECT_TRUE(glide->IsStart);
    t.Step();
    EXPECT_FALSE(glide->IsStart);
    EXPECT_TRUE(camera->orthographic);
    EXPECT_EQ(glide->transform().position(), spot);
}

TEST_F(LevelCamera, TheClosingGlideJumpsToTheSpotAndFollowsTheBall) {
    LoadLevel();
    cue->rig->SetBodyType(RigidbodyType2D::Kinematic);  // nothing on the table may nudge it
    glide->transform().SetPosition({3, 3, -2});
    glide->EndLeveltAnim();
    // Checked before any step, so the jump has to happen inside the call itself.
    EXPECT_EQ(glide->transform().position(), glide->CameraPosition->position());
    t.Step(10);
    // The ball moves while the glide is under way; the end position shows that the camera aims at
    // where the ball is now, not where it was at the start.
    cue->transform().SetPosition({1, 1, 0});
    t.Step(60);
    EXPECT_FALSE(glide->Isend);
    EXPECT_EQ(glide->transform().position(), Vector3(1, 1, -cameraAnim::kCloseUp));
}

TEST_F(LevelCamera, GlidesStandStillWhilePaused) {
    LoadLevel();
    t.Step(120);
    for (bool closing : {false, true}) {
        closing ? glide->EndLeveltAnim() : glide->StarLeveltAnim();
        t.Step(3);
        budget->Paued();
        Vector3 at = glide->transform().position();
        t.Step(30);
        EXPECT_EQ(glide->transform().position(), at) << (closing ? "closing" : "opening");
        budget->Resume();
        t.Step(3);
        EXPECT_NE(glide->transform().position(), at) << (closing ? "closing" : "opening");
        // Lets this glide run out before the loop starts the other one.
        t.Step(90);
    }
}

// The camera never comes so near the table that it sees nothing, through a
// section change and a level change, with the level-complete panel over it.
TEST_F(LevelCamera, EveryFrameOfASectionOrLevelChangeShowsTheTable) {
    store().SetInt("BSPercentage", 0);
    LoadLevel();
    Camera* camera = glide->gameObject()->GetComponent<Camera>();
    for (int section = 0; section < 3; ++section) {
        SinkAllTargets();
        // A section changes about 120 frames after its last target, so 200 frames cover the change
        // and the glide after it.
        for (int frame = 0; frame < 200; ++frame) {
            t.Step();
            float depth = -glide->transform().position().z;
            ASSERT_GT(depth, camera->nearClipPlane + 1.0f)
                << "section " << section << ", frame " << frame;
        }
    }
    EXPECT_TRUE(levels->LevelComplete->activeSelf());
}

}  // namespace
}  // namespace df
