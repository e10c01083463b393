#pragma once

#include "platform/math/Color.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/Widget.h"

namespace df {

class Image;

// A push button. onClick runs when a press that began on the button is
// released over it; a press that leaves before release runs nothing.
// With an Image on the same object the button tints that image to show
// pressed and disabled; otherwise it draws its own raised, rounded face.
// Its label is a child Text (by convention named "Text").
class Button : public Widget {
  public:
    bool interactable = true;
    UiEvent<> onClick;

    // Own look (no Image on the object).
    Color color = Theme::kPrimary;
    Color edgeColor = Theme::kPrimaryDark;
    float cornerRadius = 40.0f;  // canvas units
    // State tints, applied to the own look or the object's Image.
    Color pressedTint{0.82f, 0.82f, 0.82f, 1.0f};
    Color disabledTint{0.62f, 0.62f, 0.62f, 0.75f};

    bool interactive() const override { return true; }
    // Held down by a press that began here, with the pointer still over it.
    bool pressed() const { return tracking_ && over_; }
    // Runs the bound operations, as a click does (nothing when not interactable).
    void Click();

    // For its label: how far the face has sunk (canvas units, down) and how
    // the label fades when the button cannot be pressed.
    float labelSink() const;
    Color labelTint() const { return interactable ? Color::White() : Color(1, 1, 1, 0.6f); }

    void Update() override;
    void OnDisable() override;
    void Draw(DrawContext& context) override;

  private:
    Color StateTint() const;
    bool ownLook() const;

    static constexpr float kDepth = 12.0f;  // canvas units of the raised edge

    bool tracking_ = false;
    bool over_ = false;
};

}  // namespace df
