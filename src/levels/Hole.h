#pragma once

#include <cstdint>

#include "budget/UIGameManager.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"

namespace df {

class GameManager;
class GameObject;
class LevelManager;
class SectionManger;
class SoundManager;
class cameraAnim;

// A pocket of a section (or, tagged "DeathHole", a hazard): counts the target
// discs that drop in slowly enough, clears the section, grants the bonus shot,
// and starts the road to the next section or to the failure panel.
class Hole : public Component {
  public:
    SectionManger* sectionManger = nullptr;
    LevelManager* levelManager = nullptr;
    cameraAnim* CamAnim = nullptr;
    std::int32_t NoOfTargetBalls = 1;
    GameManager* gamemanager = nullptr;
    Template SuccessEffectTemplate;
    Template FailedEffectTemplate;
    Template ClearEffectTemplate;       // the bigger burst of a cleared section
    Template LevelClearEffectTemplate;  // and the biggest, of a cleared level
    GameObject* SuccessEffect = nullptr;
    GameObject* ClearEffect = nullptr;
    GameObject* LevelClearEffect = nullptr;
    GameObject* FailedEffect = nullptr;
    SoundManager* soundmanger = nullptr;

    static constexpr float kDropSpeed = 20.0f;

    void Awake() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    std::int32_t pocketed() const { return NoOfPocketBall; }
    bool bonusShot() const { return IsBonusShot; }

  private:
    void Fail(UIGameManager::FailReason reason);
    void HazardEntered(GameObject* visitor);
    void TargetEntered(GameObject* visitor);
    void CueBallEntered(GameObject* visitor);
    bool RollBonusShot();
    bool SectionLost() const;
    static void Burst(GameObject* effect);
    Routine CallComlpete();
    Routine WaiteforCallComlpete();
    Routine CallFailed();

    std::int32_t NoOfPocketBall = 0;
    UIGameManager* uimanager = nullptr;
    bool IsBonusShot = false;
};

}  // namespace df
