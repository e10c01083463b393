/*
 * Stretches the fill by moving its right anchor on each update, following the game time since
 * Awake.
 */
#include "progress/LoadingBar.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"

namespace df {

void LoadingBar::Awake() {
    startedAt_ = engine().time().time();
    Show();
}

void LoadingBar::Update() {
    Show();
}

float LoadingBar::progress() const {
    // A zero or negative duration counts as finished, which also keeps zero out of the division
    // below.
    if (duration <= 0.0f) {
        return 1.0f;
    }
    double elapsed = engine().time().time() - startedAt_;
    return std::clamp(static_cast<float>(elapsed / duration), 0.0f, 1.0f);
}

void LoadingBar::Show() {
    if (fill) {
        fill->anchorMin.x = 0.0f;
        fill->anchorMax.x = progress();
    }
}

}  // namespace df
