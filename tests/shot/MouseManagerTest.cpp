/*
 * Checks aiming from the pointer's press to its release: the power and direction of a shot, the
 * arrow and gauge that show them, and the presses that must not shoot. Tests push pointer events
 * at world points one frame at a time, or replay a script of screen pixels where frame timing or a
 * control matters. Either way the events go through the engine's input, and the tests then read
 * the mouse manager, the ball, the stroke count and the shot budget. A press can arm an aim only
 * while the ball may be hit, so a test with several shots waits for rest in between.
 */
#include <algorithm>
#include <cmath>

#include "app/Runner.h"
#include "platform/ads/AdLayout.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/BannerView.h"
#include "platform/ui/RectTransform.h"
#include "shot/ShotFixture.h"

namespace df {
namespace {

class Aim : public test::ShotFixture {
  protected:
    void SetUp() override { LoadGame(); }

    struct Step {
        int frame;  // from now
        const char* event;
        Vector2 at;
    };
    // Plays pointer events as a recorded input script, then a few frames more.
    void PlayScript(const std::vector<Step>& steps) {
        // The script names absolute frames while the steps count from now. At frame 62 a step {2,
        // "move", {270, 480}} becomes the line "64 move 270 480". Positions are screen pixels, cut
        // to whole numbers.
        std::int64_t now = t.engine().time().frameCount();
        std::string text;
        int last = 0;
        for (const Step& s : steps) {
            text += std::to_string(now + s.frame) + " " + s.event + " " +
                    std::to_string(static_cast<int>(s.at.x)) + " " +
                    std::to_string(static_cast<int>(s.at.y)) + "\n";
            last = std::max(last, s.frame);
        }
        std::string error;
        auto script = InputScript::Parse(text, error);
        // ASSERT_TRUE returns from the function it stands in, so this helper has to return void.
        ASSERT_TRUE(script) << error;
        Runner runner(t.engine());
        runner.PlayScript(std::move(*script));
        runner.Run(last + 3);
    }
};

TEST_F(Aim, PowerIs16Point5PerUnitOfDragCappedAt30) {
    struct Case {
        float drag;
        float power;
    };
    const Case cases[] = {
        {0.5f, 8.25f}, {1.0f, 16.5f}, {1.6f, 26.4f}, {2.0f, 30.0f}, {3.5f, 30.0f}};
    // Five shots straight up: on an empty table, so none clears or fails the section.
    t.scene().Find("SectionParent")->SetActive(false);
    // The power is the smaller of 16.5 times the drag and 30. A drag of 1.6 gives 26.4, while 2.0
    // would give 33 and is capped; the cap is reached at about 1.82 units.
    for (const Case& c : cases) {
        // Read again for each case, since the shot before has moved the ball.
        Vector3 at = cue->transform().position();
        Press(at);
        MoveTo(at - Vector3(0, c.drag / 2, 0));
        // Power goes by the distance from the press to the latest point. The halfway move before
        // this one must not add to it.
        MoveTo(at - Vector3(0, c.drag, 0));
        EXPECT_NEAR(mouse->power(), c.power, 1e-3f) << "drag " << c.drag;
        EXPECT_EQ(mouse->direction().Normalized(), Vector2(0, 1)) << "shot opposite to the drag";
        Release(at - Vector3(0, c.drag, 0));
        EXPECT_FALSE(cue->canHit()) << "drag " << c.drag << " shoots";
        // The next press would arm nothing while the ball still rolls.
        RestBall();
        // A fresh budget for the next case, before the offer panel takes the screen.
        gm->SetStroke(0, 0);
        budget->MultishotsAttemptsUI();
    }
}

// The arrow shows the power itself, all the way to full: longer and warmer as the drag
// grows, the same at and past the drag that gives full power; the gauge stands beside it.
TEST_F(Aim, TheArrowAndTheGaugeShowThePowerAllTheWayToFull) {
    Vector3 b = cue->transform().position();
    b.z = 0;
    Press(b);
    // The drag at which power reaches its cap, about 1.82 units. The drags below are fractions of
    // it, so lengths[2] belongs to exactly full power and lengths[3] to a drag half as long again.
    const float full = MouseManager::kMaxPower / MouseManager::kPowerPerUnit;
    const float drags[] = {0.5f * full, 0.9f * full, full, 1.5f * full};
    std::vector<float> lengths;
    std::vector<Color> colours;
    for (float drag : drags) {
        MoveTo(b - Vector3(0, drag, 0));
        lengths.push_back(Vector3::Distance(mouse->arrowTip(), b));
        colours.push_back(mouse->ArrowLineRendere->startColor);
    }
    EXPECT_TRUE(LinesShown());
    EXPECT_LT(lengths[0], lengths[1]);
    EXPECT_LT(lengths[1], lengths[2]) << "past mid power the arrow still grows";
    // At full power the arrow is 2 units long, measured from the ball's centre to the tip.
    EXPECT_NEAR(lengths[2], 2.0f, 1e-3f);
    EXPECT_NEAR(lengths[3], lengths[2], 1e-3f) << "full power is full";
    EXPECT_FALSE(colours[0] == colours[2]) << "the colour tells half power from full";
    EXPECT_GT(mouse->arrowTip().y, b.y) << "the arrow points where the shot goes";
    // The line behind the ball is as long as the arrow in front, so it stops growing at full power
    // too, although the pointer is farther away.
    EXPECT_NEAR(b.y - mouse->backTip().y, lengths[3], 1e-3f);
    LineRenderer* arrow = mouse->ArrowLineRendere;
    EXPECT_EQ(arrow->GetPosition(1), mouse->arrowTip());
    // The drawn arrow begins 0.2 units from the ball's centre, towards the shot, so its length on
    // screen is less than the distance measured above.
    EXPECT_NEAR(arrow->GetPosition(0).y - b.y, 0.2f, 1e-3f);
    EXPECT_FLOAT_EQ(arrow->GetPosition(0).z, -1.0f);
    ASSERT_TRUE(mouse->gaugeFill);
    EXPECT_TRUE(mouse->gaugeFill->gameObject()->activeSelf());
}

// The nearest two points of segments ab and cd come this close (2D).
float SegmentGap(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    auto toSegment = [](Vector2 p, Vector2 s, Vector2 e) {
        Vector2 se = e - s;
        // Projects p onto the line and clamps to the segment's ends. For s = (0, 0), e = (2, 0)
        // and p = (3, 1) the quotient is 6 / 4 = 1.5, clamped to 1, so the nearest point is e. The
        // small floor avoids dividing by zero when both ends coincide.
        float t =
            std::clamp(Vector2::Dot(p - s, se) / std::max(se.SqrMagnitude(), 1e-9f), 0.0f, 1.0f);
        return (p - (s + se * t)).Magnitude();
    };
    auto cross = [](Vector2 u, Vector2 v) { return u.x * v.y - u.y * v.x; };
    // Opposite signs mean that the ends of one segment lie on either side of the other's line, and
    // this must hold both ways round. Segments that only touch give a zero product and are left to
    // the distances below, which come out as 0.
    bool crossing = cross(b - a, c - a) * cross(b - a, d - a) < 0 &&
                    cross(d - c, a - c) * cross(d - c, b - c) < 0;
    if (crossing) {
        return 0.0f;
    }
    // When segments do not cross, the shortest way between them starts at one of the four ends, so
    // four distances are enough.
    return std::min(
        {toSegment(a, c, d), toSegment(b, c, d), toSegment(c, a, b), toSegment(d, a, b)});
}

// Whichever way the player aims, the gauge stands clear of the arrow and of the drag's trail.
TEST_F(Aim, TheGaugeNeverStandsOnTheAimsLine) {
    Vector3 b = cue->transform().position();
    b.z = 0;
    Press(b);
    const float full = MouseManager::kMaxPower / MouseManager::kPowerPerUnit;
    // Sixteen steps go once round in turns of 22.5 degrees. Each drag has full length, so the
    // aim's lines are at their longest and reach closest to the gauge.
    for (int step = 0; step < 16; ++step) {
        float angle = 6.2831853f * static_cast<float>(step) / 16.0f;
        MoveTo(b + Vector3(std::cos(angle), std::sin(angle), 0) * full);
        auto flat = [](Vector3 v) { return Vector2{v.x, v.y}; };
        const LineRenderer& track = *mouse->gaugeTrack;
        float gap = SegmentGap(flat(mouse->backTip()), flat(mouse->arrowTip()),
                               flat(track.GetPosition(0)), flat(track.GetPosition(1)));
        // The gap is measured between centre lines. Half of each width must fit into it, or the
        // drawn bands would overlap.
        EXPECT_GT(gap, (track.startWidth + mouse->ArrowLineRendere->startWidth) / 2)
            << "aim at step " << step;
    }
}

// A drag of 0.12 units has a direction and a little power, yet it is too short to shoot: no stroke
// is counted, and the ball can be hit again.
TEST_F(Aim, AShortDragCancelsAndEndsTheAim) {
    Vector3 b = cue->transform().position();
    Press(b);
    MoveTo(b - Vector3(0.1f, 0, 0));
    MoveTo(b - Vector3(0.12f, 0, 0));
    Release(b - Vector3(0.12f, 0, 0));
    EXPECT_FALSE(LinesShown());
    EXPECT_FALSE(mouse->preparingHit);
    EXPECT_TRUE(cue->canHit());
    EXPECT_EQ(gm->Players()[0].curStroke, 0);
    EXPECT_EQ(StrokeText(), "0");
}

TEST_F(Aim, AControlPressAfterACancelNeverShoots) {
    Vector3 b = cue->transform().position();
    Press(b);
    Release(b - Vector3(0.05f, 0, 0));
    UiRect bar = t.scene().Find("TopBar")->GetComponent<RectTransform>()->screenRect();
    // The press and drag stay on the bar. If the cancelled aim were still armed, this release
    // would complete it as a shot.
    PlayScript({{0, "down", bar.center()},
                {2, "move", bar.center() + Vector2(40, 0)},
                {4, "up", bar.center() + Vector2(40, 0)}});
    EXPECT_FALSE(mouse->preparingHit);
    EXPECT_EQ(gm->Players()[0].curStroke, 0);
    EXPECT_TRUE(cue->canHit());
}

TEST_F(Aim, AShotCountsOneStrokeThenTheStrokeTextThenTheBudget) {
    Shoot({0, -1, 0});
    EXPECT_FALSE(cue->canHit());
    EXPECT_GT(cue->rig->velocity().y, 0.0f);
    EXPECT_EQ(gm->Players()[0].curStroke, 1);
    EXPECT_EQ(StrokeText(), "1");
    EXPECT_EQ(budget->shotsRemaining, 2);
    EXPECT_EQ(budget->ShotAttemps->text, "2");
    EXPECT_FALSE(LinesShown());
}

TEST_F(Aim, APressWhileTheBallMovesArmsNothing) {
    Shoot({0, -1, 0});
    ASSERT_FALSE(cue->canHit());
    Vector3 b = cue->transform().position();
    // The press is on the ball, where an aim would begin at rest. What stops it here is that the
    // ball may not be hit yet.
    Press(b);
    MoveTo(b - Vector3(0, 1, 0));
    EXPECT_FALSE(mouse->preparingHit);
    EXPECT_FALSE(LinesShown());
    Release(b - Vector3(0, 1, 0));
    EXPECT_EQ(gm->Players()[0].curStroke, 1);
}

TEST_F(Aim, APressOnAControlArmsNothingButStillSetsTheStartPoint) {
    GameObject* button = t.scene().Find("TopBar");
    ASSERT_NE(button, nullptr);
    RectTransform* rect = button->GetComponent<RectTransform>();
    UiRect r = rect->screenRect();
    InputEvent down;
    down.kind = InputEvent::Kind::PointerDown;
    down.position = r.center();
    t.engine().input().Push(down);
    t.Step();
    EXPECT_FALSE(mouse->preparingHit);
    EXPECT_FALSE(LinesShown());
    // The expected point goes through the same camera, and its depth is set to 0 as the stored
    // start point has it.
    Vector3 start = Camera::main(t.scene())->ScreenToPlanePoint(down.position);
    EXPECT_EQ(mouse->MouseStartPosition, Vector3(start.x, start.y, 0));
}

TEST_F(Aim, ADragThatStartsOnTheBannerNeitherAimsNorShoots) {
    BannerView banner(t.engine().ads(), "banner", AdSize::Banner(), AdPosition::Bottom);
    banner.LoadAd(AdRequest::Builder().Build());
    banner.Show();
    t.Step(61);
    // Without a visible banner the press would land on the table and the test would say nothing
    // about banners.
    ASSERT_TRUE(banner.visible());
    AdRect r = AdLayout::Banner(AdSize::Banner(), AdPosition::Bottom, t.engine().screenSize());
    Vector2 on{r.x + r.w / 2, r.y + r.h / 2};
    PlayScript({{0, "down", on},
                {2, "move", on - Vector2(0, 150)},
                {4, "move", on - Vector2(0, 300)},
                {6, "up", on - Vector2(0, 300)}});
    EXPECT_EQ(gm->Players()[0].curStroke, 0);
    EXPECT_TRUE(cue->canHit());
    EXPECT_FALSE(LinesShown());
}

// A tap is judged on the drag at its release, never on an arrow left from
// before: at the very first aim that old tip is the world origin, far from the ball.
TEST_F(Aim, ATapCostsNoShot) {
    struct Case {
        const char* name;
        int upFrame;
    };
    for (Case c : {Case{"release the next frame", 1}, Case{"press and release in one frame", 0}}) {
        // Scripts take pixels, so the ball's world position is converted first. An upFrame of 0
        // puts press and release into the same frame, leaving no frame between them to update the
        // arrow.
        Vector2 at = Screen(cue->transform().position());
        PlayScript({{0, "down", at}, {c.upFrame, "up", at}});
        EXPECT_EQ(gm->Players()[0].curStroke, 0) << c.name;
        EXPECT_FALSE(mouse->preparingHit) << c.name;
        EXPECT_TRUE(cue->canHit()) << c.name;
        EXPECT_EQ(cue->rig->velocity(), Vector2(0, 0)) << c.name;
    }
}

}  // namespace
}  // namespace df
