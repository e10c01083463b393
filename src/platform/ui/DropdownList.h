#pragma once

#include "platform/ui/Widget.h"

namespace df {

class Dropdown;

// The open list of a Dropdown. It lives on an object of its own, made the
// last child of the canvas root whenever the list opens, so it draws above
// the rest of that canvas and catches the pointer first. It covers the whole
// screen: a click beside the options only closes the list.
class DropdownList : public Widget {
  public:
    explicit DropdownList(Dropdown* owner) : owner_(owner) {}

    Dropdown* owner() const { return owner_; }
    void Forget() { owner_ = nullptr; }

    bool interactive() const override { return true; }
    bool overlay() const override { return true; }
    bool HitTest(Vector2 screenPoint) const override;

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Draw(DrawContext& context) override;

    int pressedItem() const { return tracking_ ? pressedItem_ : -1; }

  private:
    Dropdown* owner_;
    bool tracking_ = false;
    int pressedItem_ = -1;
};

}  // namespace df
