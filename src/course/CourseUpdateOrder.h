#pragma once

namespace df {

// When the course's components update within a frame, earliest first; everything else runs
// at 0, in the order the scene added it.
enum class CourseUpdateOrder : int {
    // Which hole's cup and obstacles take part, before any of them runs.
    kFocus = -8,
    // The ground's rules first: a stop it causes (the stroke cap) is the one the balls see.
    kGround = -6,
    // The obstacles before the ground: a ball a portal takes is out of the ground's hands.
    kObstacles = -7,
    // The cups next: a ball that drops this frame is gone before its rest passes the turn.
    kCup = -5,
    // The computer's seats take the aim before the aim reads the pointer.
    kComputer = -1,
};

/// The execution order a component of the course takes, as `Component::SetExecutionOrder`
/// wants it.
constexpr int OrderOf(CourseUpdateOrder order) {
    return static_cast<int>(order);
}

}  // namespace df
