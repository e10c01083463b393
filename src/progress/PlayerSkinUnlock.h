#pragma once

#include <cstdint>
#include <vector>

#include "assets/DiscSkin.h"
#include "platform/core/Component.h"

namespace df {

class GameObject;
class Image;
class Text;

// The disc skin shop of the store panel. Picking an owned skin puts it in use;
// picking an unowned one shows its price and the buy button. Ownership and the
// skin in use live in the settings store; skin 0 is always owned.
class PlayerSkinUnlock : public Component {
  public:
    std::vector<GameObject*> skinsTounlock;  // one per skin: the length is the skin count
    std::vector<DiscSkin> skinsSprite;       // by skin index, the level builder's order
    Image* SpriteDiscDisplay = nullptr;
    Text* SkinTex = nullptr;
    Text* SkinPriceText = nullptr;
    Text* CurrencyText = nullptr;
    GameObject* BuyButtonPanel = nullptr;
    GameObject* DontHaveCoinPanel = nullptr;

    static std::int32_t PriceOf(int skinIndex);

    void Awake() override;

    // One button per skin, passing its index.
    void UnlockSkins(int skinIndex);
    // The buy button.
    void BuySkin();

    int pickedSkin() const { return SkinIndexTemp; }
    std::int32_t pickedPrice() const { return SkinPrice; }
    int skinCount() const { return static_cast<int>(skinsTounlock.size()); }

  private:
    int SkinIndexTemp = 0;
    std::int32_t SkinPrice = 0;
};

}  // namespace df
