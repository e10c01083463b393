#pragma once

#include <array>
#include <cstdint>

#include "budget/SectionFlow.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace df {

class Ball;
class BreakPoint;
class GameObject;
class LevelManager;
class cameraAnim;

// Plays the three sections of a level in order and hands over to the next level.
class SectionManger : public Component, public SectionFlow {
  public:
    std::array<GameObject*, 3> Sections{};
    LevelManager* levelManager = nullptr;
    cameraAnim* CamAnim = nullptr;
    BreakPoint* BreakLine = nullptr;
    // Where every section starts the cue ball: on the break line, at rest.
    Ball* cueBall = nullptr;
    Vector3 cueStart{};

    // Takes the level's sections and finds the camera glide.
    void Start() override;

    // Takes the three sections the level builder placed; only the first is active.
    void GetSectionos();
    // A section cleared (pocket hole, shot budget): the next section with the cue ball back on
    // the break line, or after the third the next level.
    void NextSectionLoad() override;
    std::int32_t sectionIndex() const { return SectionIndex; }

  private:
    void ReturnCueBall();
    void RearmBreakLine();

    std::int32_t SectionIndex = 0;
};

}  // namespace df
