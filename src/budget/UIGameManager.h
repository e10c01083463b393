#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ads/RewardReceiver.h"
#include "budget/SectionFlow.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "shot/RosterListener.h"

namespace df {

class Ball;
class Button;
class GameManager;
class GameObject;
class LevelManager;
class Text;
class cameraAnim;

// The level mode's shot budget and its panels. Shots remaining are read back
// from the stroke label: TotalAttempts minus the strokes it shows.
class UIGameManager : public Component, public RewardReceiver, public RosterListener {
  public:
    // The budget's rules are stated here only; the panels, the how-to-play card and the
    // section solver read them.
    /// Shots a section allows: the level scene's TotalAttempts, refilled when a target but
    /// the section's last drops in.
    static constexpr std::int32_t kShotsPerSection = 3;
    /// Coins one extra shot costs once the shots are spent; a balance equal to it pays.
    static constexpr std::int32_t kExtraShotPrice = 50;

    // Why a section failed, as the failure panel tells it.
    enum class FailReason { None, CueInPocket, Hazard, OutOfShots };

    Text* CurrencyText = nullptr;
    Text* StrokText = nullptr;
    Text* ShotAttemps = nullptr;
    Text* Cash = nullptr;
    Text* CurrentLevel = nullptr;
    Text* CurrentLevelFailed = nullptr;
    Text* NextLevel = nullptr;
    Text* NextLevelFailed = nullptr;
    std::int32_t TotalAttempts = kShotsPerSection;
    std::array<GameObject*, 3> CurSections{};
    GameObject* FailedPanel = nullptr;
    GameObject* ExtraAttempPanel = nullptr;
    GameObject* BonusShotPanel = nullptr;
    GameObject* DontHaveCoin = nullptr;
    GameObject* LoadingPanel = nullptr;
    GameObject* PausedPanel = nullptr;
    Text* FailReasonText = nullptr;   // on the failure panel: why
    Text* ExtraShotStatus = nullptr;  // on the offer: what the last try for a video did
    Button* PayButton = nullptr;      // on the offer: buys the shot, unavailable when short
    Text* PayCaption = nullptr;       // its caption: the price, or how many coins are missing
    // The offer's card sits low, or high when the cue disc rests in the table's lower half,
    // so the disc stays in sight (canvas units from the middle).
    GameObject* ExtraShotCard = nullptr;
    float offerLowY = -440.0f;
    float offerHighY = 260.0f;
    Text* TargetsLeftText = nullptr;           // the HUD's count of the section's targets still up
    GameObject* SectionClearBanner = nullptr;  // "Section clear!" for a moment, with its sound
    Text* SectionClearText = nullptr;
    Text* BonusShotLesson = nullptr;  // on the bonus-shot panel: why it came, when taught
    LevelManager* levelManager = nullptr;
    SectionFlow* sectionManager = nullptr;  // the section sequence, set by the scene
    cameraAnim* CamAnim = nullptr;
    std::int32_t shotsRemaining = 0;
    bool IsBallEnter = false;
    bool IsBonusFailed = false;

    // Fills the budget and shows the level labels and the balance.
    void Start() override;
    // Watches the budget: offers the extra shot when the last shot rests, ends a bonus shot.
    void Update() override;

    // After each shot (aiming input): shots remaining = TotalAttempts − the stroke label.
    void UpdateShotAttemptsUI();
    // Every shot the roster counts is one of the section's budget.
    void ShotTaken(int) override { UpdateShotAttemptsUI(); }
    // A target but not the last fell in (pocket hole): the stroke label to 0, the budget full.
    void MultishotsAttemptsUI();
    // The pocket hole marks the section's last target in (true) or a new section (false).
    void BallEnterTrue() { IsBallEnter = true; }
    void BallEnterFalse() { IsBallEnter = false; }
    // The pocket hole grants a bonus shot: shows its panel, then gives the one shot.
    void DisplayBounusShot();
    void BonusFailed();
    // A failing entry into a hole (pocket hole, a second later): starts the failure sequence.
    void callfailedpanel();
    // A fall that fails the section, at the moment it happens: from then on
    // nothing completes, pays or advances this section, and a clear's banner goes.
    void SectionFailed(FailReason reason);
    // The section sequence starts section 1 or 2: refills the budget, greens the cleared one.
    void UpdateSections(int sectionIndex);
    // The section sequence built the next level: section marks white, labels, budget, advert.
    void UpdateLevels();

    // A rewarded video watched to the end (video service): grants the extra shot.
    void GetExtraShotWithWatchVideo() override;
    // Button: buys the extra shot for kExtraShotPrice coins, or shows DontHaveCoin.
    void GetExtraShotWithCurrency();
    // Button: declines the offer and starts the failure sequence.
    void Skip() override;
    // No video could be played (video service): says so on the offer, which stays up.
    void NoVideoAvailable() override;
    // The video was skipped (video service): says no shot was given; the offer stays up.
    void VideoSkipped() override;
    /// The pay button's caption for a balance: the price when it pays, else the coins missing.
    static std::string PayCaptionFor(std::int32_t balance);
    /// The HUD line for the targets still on the table (the pocket hole calls it as they drop).
    void ShowTargetsLeft(std::int32_t left);
    /// The section's last target dropped (pocket hole): the count at none left and, but on a
    /// level's third section (whose moment the level builder gives), "Section clear!" with its
    /// sound for kClearMoment seconds.
    void ShowClearMoment(bool levelCleared);
    static constexpr float kClearMoment = 1.8f;
    /// Whether this clear must grant the bonus shot that teaches it: the player's first
    /// cleared section ever. Marks it taught in the store, so it is granted once.
    bool TeachBonusShot();
    /// The bonus-shot panel's first line: why this one came when it is the teaching one.
    void ExplainBonusShot(bool taught);
    // Buttons: reload this scene, or go to the start-up scene, behind the loading panel.
    void Restart();
    void Home();
    // Buttons: the pause panel, opened at once with no advert, and back to play.
    void Paued();
    void Resume();
    // Button: marks "adss_gameover" in the store; nothing else.
    void ShowReward();

    bool extraShotOffered() const { return ISextraShot; }
    bool sectionFailed() const { return failReason_ != FailReason::None; }
    FailReason failReason() const { return failReason_; }
    // The bonus shot granted in this section has been shot.
    bool bonusShotTaken() const { return bonusShotTaken_; }
    static const char* Describe(FailReason reason);

  private:
    std::int32_t StrokesShown() const;
    void ShowLevelLabels(Text* level, Text* next);
    void ShowBalance();
    void FillBudget();
    void StartSection();
    void CloseOffer();
    void OpenOffer();
    bool DiscsAtRest();
    void GrantOneShot();
    GameManager* Roster();
    Ball* CueBall();
    void CheckEmptyBudget();
    void CheckBonusShotEnded();
    void LoadWithLoadingPanel(int buildIndex, const std::string& intent);
    Routine waitToFailed();
    Routine HideClearMoment();

    GameManager* gamemanger = nullptr;
    Ball* ball = nullptr;
    bool ISextraShot = true;
    bool callone = true;
    FailReason failReason_ = FailReason::None;
    bool failurePanelOpened_ = false;
    bool bonusShotTaken_ = false;
};

}  // namespace df
