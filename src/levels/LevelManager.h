#pragma once

#include <cstdint>
#include <vector>

#include "assets/DiscSkin.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"

namespace df {

class GameObject;
class Slider;
class Text;

// Builds a level from three different section templates drawn from the band
// of the level number, advances and pays out finished levels, and dresses the
// cue ball in the chosen skin.
class LevelManager : public Component {
  public:
    Slider* BreakPoint = nullptr;
    std::vector<Template> sectionPrefabs;
    GameObject* Section1 = nullptr;
    GameObject* Section2 = nullptr;
    GameObject* Section3 = nullptr;
    std::vector<DiscSkin> DiscSkinSprites;
    GameObject* sectionparent = nullptr;
    Text* CurrentLevelIndexText = nullptr;
    Text* NextLevelIndexText = nullptr;
    Text* currncyText = nullptr;
    GameObject* LevelComplete = nullptr;
    Text* BonusAmountTExt = nullptr;
    GameObject* BonusPanel = nullptr;

    static constexpr std::int32_t kLevelReward = 30;

    // The templates a level number draws from: [first, end).
    struct Band {
        int first;
        int end;
    };
    static Band BandFor(std::int32_t level);

    void Start() override;

    void InstantiateSections();
    void NextLevelLoad();
    void LoadNext();
    void SetPlayerSkin();
    void BonusSuccess();

    std::int32_t enteredLevel() const { return levelindex; }
    const std::vector<int>& drawnTemplates() const { return drawn_; }

  private:
    Routine CallSetSkin();
    Routine BonusPanelOff();
    GameObject* MakeSection(int templateIndex);

    std::int32_t levelindex = 1;
    std::vector<int> drawn_;
};

}  // namespace df
