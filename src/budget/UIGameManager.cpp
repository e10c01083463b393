#include "budget/UIGameManager.h"

#include <charconv>
#include <string>

#include "platform/Text.h"

namespace df {

// The stroke label holds a bare decimal count; anything else counts as no strokes.
std::int32_t UIGameManager::StrokesShown() const {
    const std::string& shown = StrokText->text;
    std::int32_t strokes = 0;
    auto [end, ec] = std::from_chars(shown.data(), shown.data() + shown.size(), strokes);
    return ec == std::errc() && end == shown.data() + shown.size() ? strokes : 0;
}

void UIGameManager::UpdateShotAttemptsUI() {
    shotsRemaining = TotalAttempts - StrokesShown();
    ShotAttemps->text = std::to_string(shotsRemaining);
}

void UIGameManager::MultishotsAttemptsUI() {
    StrokText->text = "0";
    UpdateShotAttemptsUI();
}

}  // namespace df
