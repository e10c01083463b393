#include "course/Cup.h"

#include "course/CoursePlay.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody2D.h"
#include "shot/Ball.h"
#include "shot/SoundManager.h"

namespace df {

bool Cup::Takes(Vector2 ballPosition, float speed) const {
    Vector2 centre = transform().position().xy();
    // Squared distances spare a square root. A centre exactly on the rim counts as in, but a speed
    // equal to dropSpeed does not.
    return (ballPosition - centre).SqrMagnitude() <= radius * radius && speed < dropSpeed;
}

SoundManager* Cup::Sounds() {
    if (!soundsLooked_) {
        sounds_ = scene().FindComponent<SoundManager>("SoundManager");
        soundsLooked_ = true;
    }
    return sounds_;
}

// A ball crossing the rim too fast to drop rings it once on the way in.
void Cup::NoteRim(std::size_t player, Vector2 at, float speed) {
    if (onRim_.size() <= player) {
        onRim_.resize(player + 1, false);
    }
    Vector2 centre = transform().position().xy();
    bool inside = (at - centre).SqrMagnitude() <= radius * radius;
    if (inside && !onRim_[player] && speed >= dropSpeed) {
        if (SoundManager* sounds = Sounds()) {
            sounds->PlayLipOutSound();
        }
    }
    onRim_[player] = inside;
}

void Cup::Update() {
    if (!course || course->flow().courseFinished || course->flow().curHole != holeNumber) {
        return;
    }
    Roster& roster = course->roster();
    const std::vector<Player>& players = roster.Players();
    for (std::size_t i = 0; i < players.size(); ++i) {
        Ball* ball = players[i].ball;
        // A ball scores only after a stroke: one resting on its tee is not taken.
        if (players[i].sunkBall || players[i].curStroke == 0 || !ball || !ball->rig ||
            !ball->gameObject()->activeInHierarchy()) {
            continue;
        }
        float speed = ball->rig->velocity().Magnitude();
        Vector2 at = ball->transform().position().xy();
        NoteRim(i, at, speed);
        if (Takes(at, speed)) {
            if (SoundManager* sounds = Sounds()) {
                sounds->PlayCupSound();
            }
            ball->rig->SetVelocity({0, 0});
            roster.AllowShot(static_cast<int>(i), true);
            // One drop a frame: sinking may set up the next hole under our feet.
            course->SinkBall(static_cast<int>(i));
            return;
        }
    }
}

}  // namespace df
