#include "progress/ActiveSkinPicture.h"

#include "platform/engine/Engine.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Image.h"
#include "progress/ProgressKeys.h"

namespace df {

void ActiveSkinPicture::OnEnable() {
    if (!picture || skins.empty()) {
        return;
    }
    int index = ProgressKeys::Get(engine().settings(), ProgressKeys::kActiveSkinIndex);
    // A stored number outside the list plays the classic skin, as the level does.
    if (index < 0 || index >= static_cast<int>(skins.size())) {
        index = 0;
    }
    picture->sprite = skins[static_cast<std::size_t>(index)].Key();
}

}  // namespace df
