#pragma once

#include "platform/math/Color.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/Widget.h"

namespace df {

// A horizontal slider from minValue (left) to maxValue (right). A press on
// it jumps the handle to the pointer, and dragging moves it until release.
// onValueChanged runs whenever the value changes, also when set from code.
class Slider : public Widget {
  public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    UiEvent<float> onValueChanged;

    Color trackColor = Theme::kPanelDark;
    Color fillColor = Theme::kSecondary;
    Color handleColor = Color::White();
    // How far above and below the slider a press still takes it, as a share of its height: a
    // thin slider can be a finger high to the touch.
    float touchMargin = 0.0f;

    float value() const { return value_; }
    // Clamped to the range (and rounded with wholeNumbers).
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0..1 along the track.
    float normalizedValue() const;
    bool dragging() const { return dragging_; }

    bool interactive() const override { return true; }
    // The handle sticks out past the ends, so the hit area does too; and touchMargin past the
    // top and the bottom.
    bool HitTest(Vector2 screenPoint) const override;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void Draw(DrawContext& context) override;

  private:
    float Clamp(float v) const;
    void FollowPointer(Vector2 screenPoint);

    float value_ = 0.0f;
    bool dragging_ = false;
};

}  // namespace df
