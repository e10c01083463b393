#include "app/RandomInput.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Widget.h"

namespace df {

namespace {

// Keys the game or its widgets react to, and some it must shrug off.
const char* const kKeys[] = {"Escape", "Tab",   "R",       "Return",      "Backspace",
                             "F11",    "Space", "AC Back", "Left Shift",  "Keypad Enter",
                             "Delete", "Left",  "Right",   "Up",          "Down",
                             "A",      "Z",     "1",       "Application", "Menu"};

const char* const kTexts[] = {"a", "Ann", "Zoë 🎯", "12", "\"", "\\", "  ", "ünïcødé längthy name"};

// Screen sizes from a phone to odd windows a desktop allows.
const Vector2 kSizes[] = {{540, 960},  {1080, 1920}, {720, 1280}, {64, 64},     {1920, 1080},
                          {300, 2000}, {2000, 300},  {1, 1},      {4096, 4096}, {541, 961}};

// Whether a widget sits in the quit dialog, which would end the run.
bool Quits(const GameObject* object) {
    for (const Transform* t = &object->transform(); t != nullptr; t = t->parent()) {
        if (t->gameObject()->name() == "ExitPanel") {
            return true;
        }
    }
    return false;
}

// Whether a press at a point would land on the quit dialog's buttons.
bool OverQuit(Scene& scene, Vector2 at) {
    for (const auto& object : scene.objects()) {
        if (!object->activeInHierarchy() || !Quits(object.get())) {
            continue;
        }
        for (const auto& component : object->components()) {
            auto* widget = dynamic_cast<const Widget*>(component.get());
            if (widget != nullptr && widget->interactive() && widget->HitTest(at)) {
                return true;
            }
        }
    }
    return false;
}

void Collect(Scene& scene, std::vector<const Widget*>& widgets) {
    for (const auto& object : scene.objects()) {
        if (!object->activeInHierarchy() || Quits(object.get())) {
            continue;
        }
        for (const auto& component : object->components()) {
            auto* widget = dynamic_cast<const Widget*>(component.get());
            if (widget != nullptr && widget->interactive() && widget->isActiveAndEnabled()) {
                widgets.push_back(widget);
            }
        }
    }
}

}  // namespace

void RandomInput::Feed(std::int64_t, Input& input) {
    if (gesture_ != Gesture::None) {
        Continue(input);
        return;
    }
    // Out of a hundred frames: 8 start a gesture, 12 tap a widget, 3 press a key, 1 types,
    // and one in eight hundred changes the screen size; the rest let the game play on.
    const int roll = Draw(800);
    if (roll < 64) {
        Start(input);
    } else if (roll < 160) {
        TapWidget(input);
    } else if (roll < 184) {
        PressKey(input);
    } else if (roll < 192) {
        Type(input);
    } else if (roll == 192) {
        Resize();
    }
}

Vector2 RandomInput::AnyPoint() {
    Vector2 size = engine_.screenSize();
    // Now and then a point off the screen, as a drag that leaves the window makes.
    float margin = Draw(10) == 0 ? 0.2f : 0.0f;
    return {(Fraction() * (1.0f + 2.0f * margin) - margin) * size.x,
            (Fraction() * (1.0f + 2.0f * margin) - margin) * size.y};
}

void RandomInput::Push(Input& input, InputEvent::Kind kind, Vector2 at, int finger) {
    InputEvent e;
    e.kind = kind;
    e.position = at;
    e.fingerId = finger;
    input.Push(std::move(e));
}

// A press that drags for a while (a shot, a slider) or a touch with one to three fingers.
void RandomInput::Start(Input& input) {
    at_ = AnyPoint();
    if (OverQuit(engine_.activeScene(), at_)) {
        return;
    }
    Vector2 to = AnyPoint();
    framesLeft_ = 1 + Draw(90);
    step_ = (to - at_) * (1.0f / static_cast<float>(framesLeft_));
    if (Draw(3) == 0) {
        gesture_ = Gesture::Touch;
        fingers_ = 1 + Draw(3);
        for (int f = 0; f < fingers_; ++f) {
            Push(input, InputEvent::Kind::TouchBegin, at_ + Vector2{20.0f * f, 0.0f}, f);
        }
        return;
    }
    gesture_ = Gesture::Drag;
    Push(input, InputEvent::Kind::PointerDown, at_);
}

void RandomInput::Continue(Input& input) {
    at_ = at_ + step_;
    const bool last = --framesLeft_ <= 0;
    if (gesture_ == Gesture::Touch) {
        for (int f = 0; f < fingers_; ++f) {
            Push(input, last ? InputEvent::Kind::TouchEnd : InputEvent::Kind::TouchMove,
                 at_ + Vector2{20.0f * f, 0.0f}, f);
        }
    } else {
        Push(input, last ? InputEvent::Kind::PointerUp : InputEvent::Kind::PointerMove, at_);
    }
    if (last) {
        gesture_ = Gesture::None;
    }
}

void RandomInput::TapWidget(Input& input) {
    std::vector<const Widget*> widgets;
    Collect(engine_.activeScene(), widgets);
    Collect(engine_.scenes().persistentScene(), widgets);
    if (widgets.empty()) {
        return;
    }
    const Widget* widget =
        widgets[static_cast<std::size_t>(Draw(static_cast<int>(widgets.size())))];
    at_ = widget->screenRect().center();
    if (OverQuit(engine_.activeScene(), at_)) {
        return;  // a widget beneath the quit dialog: the press would land on it
    }
    step_ = {};
    framesLeft_ = 1 + Draw(3);
    gesture_ = Gesture::Drag;
    Push(input, InputEvent::Kind::PointerDown, at_);
}

void RandomInput::PressKey(Input& input) {
    InputEvent e;
    e.kind = InputEvent::Kind::KeyDown;
    e.text = kKeys[Draw(static_cast<int>(std::size(kKeys)))];
    input.Push(e);
    e.kind = InputEvent::Kind::KeyUp;
    input.Push(std::move(e));
}

void RandomInput::Type(Input& input) {
    InputEvent e;
    e.kind = InputEvent::Kind::Text;
    e.text = kTexts[Draw(static_cast<int>(std::size(kTexts)))];
    input.Push(std::move(e));
}

void RandomInput::Resize() {
    engine_.SetScreenSize(kSizes[Draw(static_cast<int>(std::size(kSizes)))]);
}

}  // namespace df
