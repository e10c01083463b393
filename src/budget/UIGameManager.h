#pragma once

#include <array>
#include <cstdint>

#include "platform/Component.h"

namespace df {

class Ball;
class GameManager;
class GameObject;
class Text;

// The level mode's shot budget and its panels. Shots remaining are read back
// from the stroke label: TotalAttempts minus the strokes it shows.
class UIGameManager : public Component {
  public:
    Text* CurrencyText = nullptr;
    Text* StrokText = nullptr;
    Text* ShotAttemps = nullptr;
    Text* Cash = nullptr;
    Text* CurrentLevel = nullptr;
    Text* CurrentLevelFailed = nullptr;
    Text* NextLevel = nullptr;
    Text* NextLevelFailed = nullptr;
    std::int32_t TotalAttempts = 3;
    std::array<GameObject*, 3> CurSections{};
    GameObject* FailedPanel = nullptr;
    GameObject* ExtraAttempPanel = nullptr;
    GameObject* BonusShotPanel = nullptr;
    GameObject* DontHaveCoin = nullptr;
    GameObject* LoadingPanel = nullptr;
    GameObject* PausedPanel = nullptr;
    std::int32_t shotsRemaining = 0;
    bool IsBallEnter = false;
    bool IsBonusFailed = false;

    void UpdateShotAttemptsUI();
    void MultishotsAttemptsUI();

  private:
    std::int32_t StrokesShown() const;
};

}  // namespace df
