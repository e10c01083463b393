/*
 * Shows skins as a paged grid, taking ownership and the skin in use from the settings store at
 * each Refresh instead of caching them. Picks and purchases go to the shop first; the grid then
 * checks the stored unlock flag to choose its status line and redraws. Page turns change only
 * page_ before the same redraw.
 */
#include "progress/SkinGrid.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"
#include "progress/PlayerSkinUnlock.h"
#include "progress/ProgressKeys.h"

namespace df {

namespace {

void Show(GameObject* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

}  // namespace

void SkinGrid::OnEnable() {
    Refresh();
}

bool SkinGrid::Owned(int skinIndex) const {
    return engine().settings().GetInt(ProgressKeys::UnlockSkins(skinIndex), 0) == 1;
}

void SkinGrid::Say(const std::string& line) {
    if (status) {
        status->text = line;
    }
}

void SkinGrid::Pick(int skinIndex) {
    shop->UnlockSkins(skinIndex);
    // Read back from the shop, not copied from the argument, so the name and the frame follow the
    // skin the shop holds as picked.
    picked_ = shop->pickedSkin();
    if (nameLabel && picked_ < static_cast<int>(names.size())) {
        nameLabel->text = names[static_cast<std::size_t>(picked_)];
    }
    if (Owned(picked_)) {
        Say("In play");
    }
    Refresh();
}

void SkinGrid::Buy() {
    shop->BuySkin();
    if (Owned(shop->pickedSkin())) {
        Say("Yours! Tap it again to play with it");
    }
    Refresh();
}

int SkinGrid::pageCount() const {
    int per = perPage > 0 ? perPage : 1;
    int count = static_cast<int>(cells.size());
    // Rounds up so a part-filled last page counts: 25 cells at 12 a page give (25 + 11) / 12 = 3.
    // An empty grid still has one page, so the label never reads "1 / 0".
    return count == 0 ? 1 : (count + per - 1) / per;
}

void SkinGrid::NextPage() {
    if (page_ + 1 < pageCount()) {
        ++page_;
        Refresh();
    }
}

void SkinGrid::PreviousPage() {
    if (page_ > 0) {
        --page_;
        Refresh();
    }
}

void SkinGrid::Refresh() {
    const SettingsStore& store = engine().settings();
    // A stored number outside the list marks nothing rather than a wrong cell.
    int inUse = ProgressKeys::Get(store, ProgressKeys::kActiveSkinIndex);
    int per = perPage > 0 ? perPage : 1;
    int first = page_ * per;
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        const Cell& cell = cells[static_cast<std::size_t>(i)];
        // At 12 a page, page_ 1 covers indices 12 to 23.
        bool onPage = i >= first && i < first + per;
        Show(cell.button, onPage);
        Show(cell.lock, !Owned(i));
        Show(cell.inUse, i == inUse);
        Show(cell.picked, i == picked_);
    }
    if (pageLabel) {
        pageLabel->text = std::to_string(page_ + 1) + " / " + std::to_string(pageCount());
    }
    Show(previousButton, page_ > 0);
    Show(nextButton, page_ + 1 < pageCount());
}

}  // namespace df
