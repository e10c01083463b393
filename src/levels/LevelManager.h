#pragma once

#include <cstdint>
#include <vector>

#include "assets/DiscSkin.h"
#include "levels/SectionClimb.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"

namespace df {

class CoinCountUp;
class Confetti;
class GameObject;
class Slider;
class Text;

// Builds a level from three different section templates (the first levels' lessons, then
// drawn from the level's window of the climb), advances and pays out finished levels, and dresses
// the cue ball in the chosen skin.
class LevelManager : public Component {
  public:
    Slider* BreakPoint = nullptr;
    std::vector<Template> sectionPrefabs;
    // The templates easiest first (SectionClimb); a level draws from a window of it.
    std::vector<int> climb = SectionClimb::Identity();
    GameObject* Section1 = nullptr;
    GameObject* Section2 = nullptr;
    GameObject* Section3 = nullptr;
    std::vector<DiscSkin> DiscSkinSprites;
    GameObject* sectionparent = nullptr;
    Text* CurrentLevelIndexText = nullptr;
    Text* NextLevelIndexText = nullptr;
    Text* currncyText = nullptr;
    // On the level-complete panel: the new table when the next level starts a band.
    Text* NextThemeText = nullptr;
    GameObject* LevelComplete = nullptr;
    Text* BonusAmountTExt = nullptr;
    GameObject* BonusPanel = nullptr;
    // On the HUD: the idea a lesson level teaches, hidden past the lessons.
    GameObject* LessonHint = nullptr;
    Text* LessonHintText = nullptr;
    // On the failure panel: what trying again brings, new tables or the same lessons.
    Text* RetryNoteText = nullptr;
    // The moment of a cleared level, before its panel: a banner naming the level, the
    // reward counting up, confetti and a fanfare (an AudioSource on the banner).
    GameObject* LevelClearBanner = nullptr;
    Text* LevelClearText = nullptr;
    CoinCountUp* LevelClearCount = nullptr;
    Confetti* LevelClearConfetti = nullptr;
    // The panels' celebrations of the coins they pay.
    CoinCountUp* LevelRewardCount = nullptr;
    CoinCountUp* BonusRewardCount = nullptr;

    static constexpr std::int32_t kLevelReward = 30;

    // The places of the climb a level number draws from: [first, end).
    using Band = SectionClimb::Window;
    static Band BandFor(std::int32_t level) { return SectionClimb::WindowFor(level); }

    // Reads the level number, builds its three sections and dresses the cue ball.
    void Start() override;

    // A lesson level builds its three lessons in order (FirstLessons); any other level draws
    // three different places from its window of the climb and builds their templates in order.
    void InstantiateSections();
    // The third section cleared (section sequence): saves the next level, pays the reward,
    // builds its sections from the next level's window and shows the level-complete panel.
    void NextLevelLoad();
    /// The level's last target dropped (pocket hole): the level-clear moment for
    /// kLevelClearMoment seconds; the level-complete panel follows on the section sequence's
    /// own time.
    void CelebrateLevelClear();
    static constexpr float kLevelClearMoment = 1.8f;
    /// The section failed after all (pocket hole: the cue disc followed the last target in):
    /// the level-clear moment ends at once.
    void StopLevelClear();
    // Button of the level-complete panel: hides it.
    void LoadNext();
    // Dresses the cue ball in the stored active skin (the first one when out of range).
    void SetPlayerSkin();
    // A bonus shot sank (pocket hole): shows the bonus panel with the amount for a while.
    void BonusSuccess();

    std::int32_t enteredLevel() const { return levelindex; }
    const std::vector<int>& drawnTemplates() const { return drawn_; }

  private:
    Routine CallSetSkin();
    Routine BonusPanelOff();
    Routine LevelClearOff();
    GameObject* MakeSection(int templateIndex);
    void BuildDrawn();
    void ShowLesson();

    std::int32_t levelindex = 1;
    std::vector<int> drawn_;
};

}  // namespace df
