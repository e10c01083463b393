/*
 * Checks how a drag on the ball becomes shot power. The first test takes the power curve alone;
 * the others play a small course and push pointer events through the engine, as a hand would, then
 * read the power, the arrow, the gauge and whether the ball can still be hit. Distances on the
 * curve are in world units and the drags in screen pixels, so the camera's PixelsPerUnit links the
 * two.
 */
#include <cmath>

#include "course/CourseFixture.h"
#include "course/CourseRules.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"

namespace df {
namespace {

using Mouse = MouseManager;

TEST(PowerCurve, RisesSmoothlyToFullAtTheFullDragAndInvertsExactly) {
    const float full = 5.0f;
    EXPECT_EQ(Mouse::EasedPower(0.0f, full), 0.0f);
    EXPECT_NEAR(Mouse::EasedPower(full, full), Mouse::kMaxPower, 1e-4f);
    EXPECT_NEAR(Mouse::EasedPower(3 * full, full), Mouse::kMaxPower, 1e-4f) << "capped";
    // Gentle at the start: a fifth of the drag is a tenth or so of the power, room for putts.
    EXPECT_LT(Mouse::EasedPower(full / 5, full), Mouse::kMaxPower * 0.15f);
    float last = -1.0f;
    float lastStep = 0.0f;
    for (int i = 1; i <= 100; ++i) {
        float drag = full * static_cast<float>(i) / 100.0f;
        float power = Mouse::EasedPower(drag, full);
        EXPECT_GT(power, last) << "rises all the way to the cap, at " << drag;
        // Smooth: no step is more than a little larger than the one before.
        if (i > 1) {
            // A step may be at most a tenth larger than the one before, plus a little for
            // rounding, so a kink or jump in the curve fails here even where the power still
            // rises.
            EXPECT_LT(power - last, lastStep * 1.1f + 1e-4f) << drag;
        }
        lastStep = power - last;
        last = power;
        // EasedDrag must undo EasedPower, because a guided aim starts from a power and needs the
        // drag that gives it.
        EXPECT_NEAR(Mouse::EasedDrag(power, full), drag, 1e-3f) << "the hand drags back to it";
    }
}

class CourseAim : public test::CourseFixture {
  protected:
    // The course is saved before it is played by name. The camera belongs to the scene that Play
    // leaves loaded, so it is looked up afterwards.
    void SetUp() override {
        Save(Draw("Lane", {Filled('f')}));
        Play("Lane");
        camera = Camera::main(t.scene());
    }
    Vector2 BallOnScreen() {
        Vector3 s = camera->WorldToScreenPoint(BallOf(0)->transform().position());
        return {s.x, s.y};
    }
    // Steps the engine after each event, so press, move and release arrive in separate frames.
    void Push(InputEvent::Kind kind, Vector2 screen) {
        InputEvent e;
        e.kind = kind;
        e.position = screen;
        t.engine().input().Push(e);
        t.Step();
    }
    // Presses on the ball and drags `pixels` straight down, holding there.
    void DragDown(float pixels) {
        Vector2 at = BallOnScreen();
        Push(InputEvent::Kind::PointerDown, at);
        Push(InputEvent::Kind::PointerMove, at + Vector2{0, pixels / 2});
        Push(InputEvent::Kind::PointerMove, at + Vector2{0, pixels});
    }
    // Works out the release point from the ball's present place, which matches the end of the drag
    // as long as the ball has not moved while aiming. Pass the same distance as to DragDown.
    void Let(float pixels) {
        Push(InputEvent::Kind::PointerUp, BallOnScreen() + Vector2{0, pixels});
    }
    float ArrowLength() {
        const LineRenderer& arrow = *gm->aim->ArrowLineRendere;
        return Vector2::Distance(arrow.GetPosition(1).xy(), BallOf(0)->transform().position().xy());
    }
    float GaugeFill() {
        const LineRenderer& fill = *gm->aim->gaugeFill;
        return Vector2::Distance(fill.GetPosition(0).xy(), fill.GetPosition(1).xy());
    }
    const Camera* camera = nullptr;
};

TEST_F(CourseAim, FullPowerComesAtThreeEighthsOfTheWidthAndTheArrowAndGaugeShowTheWayThere) {
    const float width = camera->view().screen.x;
    const float fullPx = CourseRules::kFullPowerShare * width;
    EXPECT_NEAR(gm->aim->FullPowerDrag() * camera->PixelsPerUnit(0.0f), fullPx, 0.5f);
    float lastPower = 0.0f;
    float lastArrow = 0.0f;
    float lastGauge = 0.0f;
    Color lastColour = Color::White();
    // 80, 120 and 160 px were one shot on the old scale; the last steps run to the cap.
    for (float px : {20.0f, 80.0f, 120.0f, 160.0f, fullPx - 4.0f, fullPx + 60.0f}) {
        SCOPED_TRACE(px);
        DragDown(px);
        float power = gm->aim->power();
        EXPECT_GT(power, lastPower);
        EXPECT_GT(ArrowLength(), lastArrow) << "the arrow grows as the power does";
        EXPECT_GT(GaugeFill(), lastGauge) << "so does the gauge";
        EXPECT_TRUE(gm->aim->gaugeFill->gameObject()->activeSelf());
        EXPECT_FALSE(gm->aim->ArrowLineRendere->startColor == lastColour) << "and its colour";
        lastPower = power;
        lastArrow = ArrowLength();
        lastGauge = GaugeFill();
        lastColour = gm->aim->ArrowLineRendere->startColor;
        Let(px);
        EXPECT_FALSE(gm->aim->gaugeFill->gameObject()->activeSelf()) << "only while aiming";
        EXPECT_FALSE(BallOf(0)->canHit()) << "shot";
        // Undoes the shot for the next drag: no strokes, a ball at rest on its start and shooting
        // allowed again. Without this the ball would still be rolling and canHit would stay false.
        gm->SetStroke(0, 0);
        BallOf(0)->rig->SetVelocity({0, 0});
        BallOf(0)->transform().SetLocalPosition((*FlowOf(*gm).course->holes)[0].ballStartPosition);
        BallOf(0)->AllowShot(true);
        t.Step();
    }
    EXPECT_NEAR(lastPower, Mouse::kMaxPower, 1e-3f);
}

TEST_F(CourseAim, TheCancelDistanceIsAsItWas) {
    // The cancel distance is in world units; drags of 0.8 and 1.5 times its pixel length fall
    // clearly on either side.
    const float px = Mouse::kCancelDistance * camera->PixelsPerUnit(0.0f);
    DragDown(px * 0.8f);
    Let(px * 0.8f);
    EXPECT_TRUE(BallOf(0)->canHit()) << "a drag under the cancel distance shoots nothing";
    EXPECT_EQ(gm->Players()[0].curStroke, 0);
    DragDown(px * 1.5f);
    Let(px * 1.5f);
    EXPECT_FALSE(BallOf(0)->canHit());
}

// The computer's hand drags what the curve needs for the power it planned.
TEST_F(CourseAim, AGuidedAimShowsThePowerItWasGiven) {
    // The powers run from a light touch to the cap of the curve, where the drag needed is the full
    // one.
    for (float power : {1.0f, 7.5f, 15.0f, 29.0f, 30.0f}) {
        gm->aim->GuideAim({0, 1}, power);
        EXPECT_NEAR(gm->aim->power(), power, 1e-3f);
    }
}

}  // namespace
}  // namespace df
