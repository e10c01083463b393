#include "course/Cup.h"

#include "course/CoursePlay.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "shot/Ball.h"

namespace df {

bool Cup::Takes(Vector2 ballPosition, float speed) const {
    Vector2 centre = transform().position().xy();
    return (ballPosition - centre).SqrMagnitude() <= radius * radius && speed < dropSpeed;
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
        if (Takes(ball->transform().position().xy(), ball->rig->velocity().Magnitude())) {
            ball->rig->SetVelocity({0, 0});
            roster.AllowShot(static_cast<int>(i), true);
            // One drop a frame: sinking may set up the next hole under our feet.
            course->SinkBall(static_cast<int>(i));
            return;
        }
    }
}

}  // namespace df
