#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "course/CourseSolver.h"
#include "platform/core/Component.h"

namespace df {

class GameManager;
class MouseManager;

// The computer in the seats of a hot-seat game that the menu gave it. On its turn, once
// every ball rests, it plans the shot with the course solver, spoils it with aim and power
// noise of its level, shows the aim for a moment as a drag would, and shoots through the
// aim's own release. A person's pointer is left alone meanwhile.
class ComputerPlayer : public Component {
  public:
    // Seat kinds as the settings store holds them.
    static constexpr int kPerson = 0;
    static constexpr int kLevels = 3;
    // How long the aim shows before the shot, seconds.
    static constexpr float kAimSeconds = 0.9f;

    struct Noise {
        float degrees;  // the aim is off by up to this much either way
        float power;    // and the power by up to this fraction
    };
    static Noise NoiseOf(int kind);
    // "Person", or the computer's level as the menu names it.
    static const char* KindName(int kind);

    GameManager* gameManager = nullptr;
    MouseManager* aim = nullptr;
    // One entry per seat, read from the settings store once the roster is built.
    std::vector<int> kinds;

    void Update() override;

    bool Controls(int player) const;
    int shotsTaken() const { return shots_; }

  private:
    void ReadKinds();
    bool Ready() const;
    CourseSolver::Shot Plan(int player);

    std::unique_ptr<CourseSolver> solver_;
    std::optional<CourseSolver::Shot> planned_;
    float shown_ = 0.0f;
    int shots_ = 0;
    bool read_ = false;
};

}  // namespace df
