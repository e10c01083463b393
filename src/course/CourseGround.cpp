/*
 * Applies the ground rules to the players' balls once a frame. Update waits for a loaded course,
 * builds the hole layouts on first use and passes each player's index to Roll, which looks up the
 * tile under the ball in the current hole's layout. While a ball can be hit, Roll sets its damping
 * and records where it lies; the water rule and the sounds work from those records once it rolls.
 */
#include "course/CourseGround.h"

#include <algorithm>

#include "course/CoursePlay.h"
#include "course/GameUI.h"
#include "course/WaterSplash.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody2D.h"
#include "shot/Ball.h"
#include "shot/SoundManager.h"

namespace df {

void CourseGround::Update() {
    if (!course || !course->flow().course || course->flow().courseFinished) {
        return;
    }
    if (layouts_.empty()) {
        const std::vector<CourseHole>& holes = *course->flow().course->holes;
        for (std::size_t n = 0; n < holes.size(); ++n) {
            layouts_.push_back(HoleLayout::From(holes[n], static_cast<int>(n) + 1));
        }
    }
    std::size_t players = course->roster().Players().size();
    // Resizing keeps the entries already there, so doing it each frame only fills in players who
    // are new.
    shotStarts_.resize(players);
    lastSurface_.resize(players, Surface::Fairway);
    lastBoost_.resize(players, false);
    for (std::size_t i = 0; i < players; ++i) {
        // Taking a ball off may have moved play to the next hole, with the balls at its start, so
        // the other players wait for the next frame.
        if (Roll(i)) {
            return;
        }
    }
}

bool CourseGround::Roll(std::size_t i) {
    const Player& player = course->roster().Players()[i];
    Ball* ball = player.ball;
    if (player.sunkBall || !ball || !ball->rig || !ball->gameObject()->activeInHierarchy()) {
        return false;
    }
    Vector3 at = ball->transform().localPosition();
    int hole = std::clamp(course->flow().curHole, 1, static_cast<int>(layouts_.size()));
    const HoleLayout& layout = layouts_[static_cast<std::size_t>(hole - 1)];
    // A spot with no surface of its own counts as fairway.
    Surface surface = layout.SurfaceAt(at.xy()).value_or(Surface::Fairway);
    Rigidbody2D& rig = *ball->rig;
    if (ball->canHit()) {
        // A resting ball already has the damping of its ground, so the shot's first frame
        // slows it as the rest of the roll does (not by where the last hole ended).
        if (surface != Surface::Water) {
            rig.SetLinearDamping(CourseRules::DampingOf(surface));
        }
        // Rewritten each frame until the shot, so a ball lost in water returns here, and a ball
        // hit while lying on sand makes no sand sound.
        shotStarts_[i] = at;
        lastSurface_[i] = surface;
        lastBoost_[i] = layout.BoostAt(at.xy()).has_value();
        return false;
    }
    if (surface == Surface::Water) {
        PutBackFromWater(i);
    } else {
        std::optional<Vector2> push = layout.BoostAt(at.xy());
        SoundOfGround(i, surface, push.has_value());
        bool crawling = !push && rig.velocity().Magnitude() < CourseRules::kCrawlSpeed;
        rig.SetLinearDamping(crawling ? CourseRules::kCrawlDamping
                                      : CourseRules::DampingOf(surface));
        // The cap is on speed along the push alone: with a push of (1, 0), a velocity of (2, 9)
        // counts as 2.
        if (push && Vector2::Dot(rig.velocity(), *push) < CourseRules::kBoostSpeedCap) {
            // Multiplying by the mass gives a light and a heavy ball the same acceleration.
            rig.AddForce(*push * (CourseRules::kBoostAcceleration * rig.mass()));
        }
    }
    // A ball just put back from water has no speed left, so the cap can take it in the same frame.
    if (rig.velocity().Magnitude() < Ball::kRestSpeed &&
        player.curStroke >= CourseRules::kStrokeCap) {
        rig.SetVelocity({0, 0});
        course->roster().AllowShot(static_cast<int>(i), true);
        engine().log().Write("Stroke cap reached on hole " + std::to_string(hole));
        course->SinkBall(static_cast<int>(i));
        return true;
    }
    return false;
}

// Rolling onto sand or onto boost arrows is heard, once as the ball gets there.
void CourseGround::SoundOfGround(std::size_t i, Surface surface, bool boost) {
    if (!sounds_) {
        sounds_ = scene().FindComponent<SoundManager>("SoundManager");
    }
    if (sounds_ && surface == Surface::Sand && lastSurface_[i] != Surface::Sand) {
        sounds_->PlaySandSound();
    }
    if (sounds_ && boost && !lastBoost_[i]) {
        sounds_->PlayBoostSound();
    }
    lastSurface_[i] = surface;
    lastBoost_[i] = boost;
}

// Back, at rest, to where the shot started; the ball then rests as after any shot.
void CourseGround::PutBackFromWater(std::size_t i) {
    Roster& roster = course->roster();
    Ball* ball = roster.Players()[i].ball;
    // Read before the move, since the splash needs both ends of the ball's way back.
    Vector3 entered = ball->transform().position();
    ball->transform().SetLocalPosition(shotStarts_[i]);
    ball->rig->SetVelocity({0, 0});
    ball->rig->SetAngularVelocity(0);
    roster.AddStroke(static_cast<int>(i), CourseRules::kWaterPenaltyStrokes);
    if (splash) {
        splash->Show(*ball, entered, ball->transform().position());  // counts once it is back
    } else if (course->ui) {
        course->ui->UpdatePlayerStrokeUI();
    }
}

}  // namespace df
