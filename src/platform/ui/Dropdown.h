#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/ui/TextBlock.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widget.h"

namespace df {

class DropdownList;

// A drop-down list. A click on it opens the list of options beneath it
// (above it when there is no room below); clicking an option chooses it,
// closes the list and, when the choice changed, runs onValueChanged with
// its index. While open the list (a DropdownList on an object of its own,
// the last child of the canvas root) sits above the canvas and a click
// anywhere else only closes it, as does the back key.
class Dropdown : public Widget {
  public:
    std::vector<std::string> options;
    bool interactable = true;
    UiEvent<int> onValueChanged;

    int fontSize = 48;  // canvas units
    Color background = Color::White();
    Color edgeColor = Theme::kPanelEdge;
    Color textColor = Theme::kInk;
    Color highlightColor = Theme::kSecondary;
    float cornerRadius = 28.0f;

    int value() const { return value_; }
    // Clamped to the options; runs onValueChanged when it changes.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);

    bool isExpanded() const { return expanded_; }
    void Show();
    void Hide();

    // The screen rect of option i in the open list, play-area pixels.
    UiRect ItemRect(int index) const;
    // The option under a point of the open list, or -1.
    int ItemAt(Vector2 screenPoint) const;

    bool interactive() const override { return true; }

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Draw(DrawContext& context) override;

    // For the open list.
    void Choose(int index);
    void DrawList(DrawContext& context, int pressedItem);
    void ListGone() { list_ = nullptr; }

  private:
    int Clamp(int index) const;
    bool ListBelow() const;

    int value_ = 0;
    bool expanded_ = false;
    bool tracking_ = false;
    DropdownList* list_ = nullptr;
    TextBlock caption_;
    std::vector<std::unique_ptr<TextBlock>> items_;
};

}  // namespace df
