/*
 * Turns queued input events into a per-frame picture of pointer, buttons, touches, keys and typed
 * text. Push only queues; Sample clears what lasted one frame, ages the touches and then replays
 * the queue in arrival order. Held state carries over between samples, while down and up last
 * until the next one. Blocking hides buttons and keys in the getters but does not stop the
 * tracking.
 */
#include "platform/input/Input.h"

#include <algorithm>

namespace df {

void Input::Push(InputEvent event) {
    queue_.push_back(std::move(event));
}

void Input::Press(Button& b) {
    // Edges add up within a sample: a press then a release leaves down and up true and held false,
    // so a quick tap is not lost. A press while already held adds no new down.
    b.down = b.down || !b.held;
    b.held = true;
}

void Input::Release(Button& b) {
    b.up = b.up || b.held;
    b.held = false;
}

bool Input::Claimed(Vector2 p) const {
    return std::any_of(claimed_.begin(), claimed_.end(),
                       [p](const Area& a) { return a.Contains(p); });
}

bool Input::Contains(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void Input::Sample() {
    for (Button& b : buttons_) {
        b.down = false;
        b.up = false;
    }
    keysDown_.clear();
    keysUp_.clear();
    typed_.clear();
    backDown_ = false;
    backTaken_ = false;
    // Ended touches leave; the others stand still unless an event moves them.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
    }

    // The swap lets both vectors reuse their storage; queue_ then holds the previous sample's
    // events until it is cleared.
    sampled_.swap(queue_);
    queue_.clear();
    for (const InputEvent& e : sampled_) {
        switch (e.kind) {
            case InputEvent::Kind::PointerDown:
                // A claim stops only the press. With no press recorded, the later release finds
                // the button not held and raises no up.
                if (!Claimed(e.position)) {
                    pointer_ = e.position;
                    pointerPresent_ = true;
                    Press(buttons_[0]);
                }
                break;
            case InputEvent::Kind::PointerMove:
                pointer_ = e.position;
                pointerPresent_ = true;
                break;
            case InputEvent::Kind::PointerUp:
                pointer_ = e.position;
                pointerPresent_ = true;
                Release(buttons_[0]);
                break;
            case InputEvent::Kind::SecondaryDown:
                Press(buttons_[1]);
                break;
            case InputEvent::Kind::SecondaryUp:
                Release(buttons_[1]);
                break;
            case InputEvent::Kind::TouchBegin:
            case InputEvent::Kind::TouchMove:
            case InputEvent::Kind::TouchEnd:
                ApplyTouch(e);
                break;
            case InputEvent::Kind::KeyDown:
                // Repeats of a held key are dropped, so a key gives one down until its release.
                if (!Contains(keysHeld_, e.text)) {
                    keysHeld_.push_back(e.text);
                    keysDown_.push_back(e.text);
                    backDown_ = backDown_ || IsBackKey(e.text);
                }
                break;
            case InputEvent::Kind::KeyUp:
                if (Contains(keysHeld_, e.text)) {
                    std::erase(keysHeld_, e.text);
                    keysUp_.push_back(e.text);
                }
                break;
            case InputEvent::Kind::Text:
                typed_ += e.text;
                break;
        }
    }
}

// The first touch also drives the primary pointer, as on a phone.
void Input::ApplyTouch(const InputEvent& e) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.fingerId == e.fingerId; });
    if (e.kind == InputEvent::Kind::TouchBegin) {
        if (it == touches_.end() && Claimed(e.position)) {
            return;  // its moves and end then find no finger and go too
        }
        if (it == touches_.end()) {
            touches_.push_back({e.fingerId, e.position, TouchPhase::Began});
            // push_back may move the storage, so the iterator is taken again.
            it = touches_.end() - 1;
        }
    } else if (it == touches_.end()) {
        return;  // a move or end for a finger we never saw begin
    } else {
        it->position = e.position;
        if (e.kind == InputEvent::Kind::TouchEnd) {
            // Began survives moves in the same sample, so the game still sees the start; an end
            // does replace it.
            it->phase = TouchPhase::Ended;
        } else if (it->phase != TouchPhase::Began) {
            it->phase = TouchPhase::Moved;
        }
    }
    // When the first finger leaves the list, the next one takes its place and can steer the
    // pointer, but raises no down, since its begin is past.
    if (it != touches_.begin()) {
        return;
    }
    pointer_ = e.position;
    // A lifted finger leaves no pointer behind, unlike PointerUp, which keeps it present.
    pointerPresent_ = e.kind != InputEvent::Kind::TouchEnd;
    if (e.kind == InputEvent::Kind::TouchBegin) {
        Press(buttons_[0]);
    } else if (e.kind == InputEvent::Kind::TouchEnd) {
        Release(buttons_[0]);
    }
}

bool Input::GetMouseButtonDown(int button) const {
    return button >= 0 && button < 2 && !blocked_ && buttons_[button].down;
}
bool Input::GetMouseButton(int button) const {
    // A button held through a block reads as held once the block ends, with no new down.
    return button >= 0 && button < 2 && !blocked_ && buttons_[button].held;
}
bool Input::GetMouseButtonUp(int button) const {
    return button >= 0 && button < 2 && !blocked_ && buttons_[button].up;
}

bool Input::IsBackKey(const std::string& key) {
    return key == "Escape" || key == "AC Back";
}

bool Input::TakeBack() {
    if (!GetBackDown()) {
        return false;
    }
    // Sample resets this mark, so it covers one frame's back press.
    backTaken_ = true;
    return true;
}

bool Input::GetKeyDown(const std::string& key) const {
    return !blocked_ && Contains(keysDown_, key);
}
bool Input::GetKey(const std::string& key) const {
    return !blocked_ && Contains(keysHeld_, key);
}
bool Input::GetKeyUp(const std::string& key) const {
    return !blocked_ && Contains(keysUp_, key);
}

}  // namespace df
