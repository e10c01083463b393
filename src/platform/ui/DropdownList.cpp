/*
 * Follows a press while a dropdown's list is open and reports the outcome to the owner, which does
 * the geometry and the drawing. As long as it has an owner each point hits it, so widgets beneath
 * get no press.
 */
#include "platform/ui/DropdownList.h"

#include "platform/input/Input.h"
#include "platform/ui/Dropdown.h"

namespace df {

bool DropdownList::HitTest(Vector2 /*screenPoint*/) const {
    return owner_ != nullptr;
}

void DropdownList::Update() {
    if (!owner_) {
        return;
    }
    const Input& in = input();
    if (PressedThisFrame()) {
        tracking_ = true;
        pressedItem_ = owner_->ItemAt(in.mousePosition());
    }
    if (!tracking_) {
        return;
    }
    if (!in.GetMouseButtonUp(0)) {
        tracking_ = in.GetMouseButton(0);
        return;
    }
    tracking_ = false;
    int item = owner_->ItemAt(in.mousePosition());
    // Press and release must meet the same option. Pressing option 2 and releasing on option 3, or
    // beside the list, leaves it open and the value unchanged.
    if (item >= 0 && item == pressedItem_) {
        owner_->Choose(item);
    } else if (item < 0 && pressedItem_ < 0) {
        owner_->Hide();  // a click on the header or beside the list
    }
}

void DropdownList::OnDisable() {
    tracking_ = false;
}

void DropdownList::OnDestroy() {
    if (owner_) {
        owner_->ListGone();
        owner_ = nullptr;
    }
}

void DropdownList::Draw(DrawContext& context) {
    if (owner_ && isActiveAndEnabled()) {
        owner_->DrawList(context, pressedItem());
    }
}

}  // namespace df
