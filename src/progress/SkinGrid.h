#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace df {

class GameObject;
class PlayerSkinUnlock;
class Text;

// The skin shop's buttons, a page at a time. Each cell shows a lock while its
// skin is not owned, a ring on the skin in use and a frame on the picked one;
// a status line says what the pick or the purchase did.
class SkinGrid : public Component {
  public:
    struct Cell {
        GameObject* button = nullptr;
        GameObject* lock = nullptr;
        GameObject* inUse = nullptr;
        GameObject* picked = nullptr;
    };

    PlayerSkinUnlock* shop = nullptr;
    std::vector<Cell> cells;  // by skin index
    int perPage = 12;
    Text* pageLabel = nullptr;
    Text* status = nullptr;
    // The picked skin's name, from the skin list (by skin index).
    Text* nameLabel = nullptr;
    std::vector<std::string> names;
    GameObject* previousButton = nullptr;
    GameObject* nextButton = nullptr;

    void OnEnable() override;

    // A skin's button: the shop picks it, then the marks follow.
    void Pick(int skinIndex);
    // The buy button.
    void Buy();
    void NextPage();
    void PreviousPage();
    // Re-reads ownership and the skin in use from the settings store.
    void Refresh();

    int page() const { return page_; }
    int pageCount() const;

  private:
    bool Owned(int skinIndex) const;
    void Say(const std::string& line);

    int page_ = 0;
    int picked_ = -1;  // none picked yet on this visit
};

}  // namespace df
