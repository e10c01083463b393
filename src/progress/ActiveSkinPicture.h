#pragma once

#include <vector>

#include "assets/DiscSkin.h"
#include "platform/core/Component.h"

namespace df {

class Image;

// A picture of the disc the player plays with: each time it is shown it
// wears the skin in use, so a tip about "your disc" shows that disc.
class ActiveSkinPicture : public Component {
  public:
    Image* picture = nullptr;
    std::vector<DiscSkin> skins;  // by skin index, the level builder's order

    void OnEnable() override;
};

}  // namespace df
