/*
 * Each frame, tests the balls still in play against the cup of the current hole and reports one
 * that drops to the game manager.
 */
#include "course/Cup.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "shot/Ball.h"
#include "shot/GameManager.h"

namespace df {

bool Cup::Takes(Vector2 ballPosition, float speed) const {
    Vector2 centre = transform().position().xy();
    // Squared distances spare a square root. A centre exactly on the rim counts as in, but a speed
    // equal to dropSpeed does not.
    return (ballPosition - centre).SqrMagnitude() <= radius * radius && speed < dropSpeed;
}

void Cup::Update() {
    if (!gameManager || gameManager->courseFinished || gameManager->curHole != holeNumber) {
        return;
    }
    for (std::size_t i = 0; i < gameManager->players.size(); ++i) {
        Ball* ball = gameManager->players[i].ball;
        if (gameManager->players[i].sunkBall || !ball || !ball->rig ||
            !ball->gameObject()->activeInHierarchy()) {
            continue;
        }
        if (Takes(ball->transform().position().xy(), ball->rig->velocity().Magnitude())) {
            // Stopped and released before SinkBall, which may already move on to the next hole.
            ball->rig->SetVelocity({0, 0});
            ball->canHit = true;
            // One drop a frame: sinking may set up the next hole under our feet.
            gameManager->SinkBall(static_cast<int>(i));
            return;
        }
    }
}

}  // namespace df
