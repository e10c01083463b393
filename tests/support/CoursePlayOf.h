#pragma once

#include "course/CoursePlay.h"
#include "platform/core/GameObject.h"
#include "shot/GameManager.h"

namespace df {

// The course mode beside a roster of the course scene, and its hole flow.
inline CoursePlay& PlayOf(const GameManager& gm) {
    return *gm.gameObject()->GetComponent<CoursePlay>();
}
inline HoleFlow& FlowOf(const GameManager& gm) {
    return PlayOf(gm).flow();
}

}  // namespace df
