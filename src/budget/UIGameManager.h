#pragma once

#include <array>
#include <cstdint>

#include "ads/RewardReceiver.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace df {

class Ball;
class GameManager;
class GameObject;
class LevelManager;
class SectionManger;
class Text;
class cameraAnim;

// The level mode's shot budget and its panels. Shots remaining are read back
// from the stroke label: TotalAttempts minus the strokes it shows.
class UIGameManager : public Component, public RewardReceiver {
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
    LevelManager* levelManager = nullptr;
    SectionManger* sectionManager = nullptr;
    cameraAnim* CamAnim = nullptr;
    std::int32_t shotsRemaining = 0;
    bool IsBallEnter = false;
    bool IsBonusFailed = false;

    static constexpr std::int32_t kExtraShotPrice = 50;

    void Start() override;
    void Update() override;

    void UpdateShotAttemptsUI();
    void MultishotsAttemptsUI();
    void BallEnterTrue() { IsBallEnter = true; }
    void BallEnterFalse() { IsBallEnter = false; }
    void DisplayBounusShot();
    void BonusFailed();
    void callfailedpanel();
    void UpdateSections(int sectionIndex);
    void UpdateLevels();

    void GetExtraShotWithWatchVideo() override;
    void GetExtraShotWithCurrency();
    void Skip() override;
    void Restart();
    void Home();
    void Paued();
    void Resume();
    void ShowReward();

    bool extraShotOffered() const { return ISextraShot; }

  private:
    std::int32_t StrokesShown() const;
    void ShowLevelLabels(Text* level, Text* next);
    void ShowBalance();
    void FillBudget();
    void GrantOneShot();
    GameManager* Roster();
    Ball* CueBall();
    void CheckEmptyBudget();
    void CheckBonusShotEnded();
    void LoadWithLoadingPanel(int buildIndex, const std::string& intent);
    Routine waitToFailed();

    GameManager* gamemanger = nullptr;
    Ball* ball = nullptr;
    bool ISextraShot = true;
    bool callone = true;
};

}  // namespace df
