#pragma once

#include <string>
#include <vector>

#include "platform/math/Vector2.h"

namespace df {

// One raw input event, in screen pixels of the play area (origin top left).
struct InputEvent {
    enum class Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        SecondaryDown,
        SecondaryUp,
        TouchBegin,
        TouchMove,
        TouchEnd,
        KeyDown,
        KeyUp,
        Text,
    };
    Kind kind = Kind::PointerMove;
    Vector2 position{};
    int fingerId = 0;
    std::string text;  // key name, or typed text
};

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vector2 position{};
    TouchPhase phase = TouchPhase::Began;
};

// The input state of one frame. Events queue up between frames and are
// applied together when the frame samples them, so a window and a recorded
// script feed play through exactly the same path.
class Input {
  public:
    void Push(InputEvent event);
    // Events pushed since the last sample, in order.
    const std::vector<InputEvent>& Pending() const { return queue_; }
    // Applies the queued events: this frame's went-down / went-up flags.
    void Sample();
    const std::vector<InputEvent>& SampledEvents() const { return sampled_; }

    // Primary pointer (mouse button 0, or the first touch).
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector2 mousePosition() const { return pointer_; }
    /// Whether the pointer stands over the play area now: a mouse always does once it has
    /// moved or pressed there; a finger only while it touches. Hover effects read it, so
    /// nothing stays under a lifted finger.
    bool pointerPresent() const { return pointerPresent_; }

    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }

    // Keys by name: "Escape", "Tab", "R", "Return", "Backspace", "F11", ...
    bool GetKeyDown(const std::string& key) const;
    bool GetKey(const std::string& key) const;
    bool GetKeyUp(const std::string& key) const;

    // The back key: Escape on a desktop, the phone's own back key ("AC Back").
    static bool IsBackKey(const std::string& key);
    // A back key went down this frame, whatever blocks play.
    bool backWentDown() const { return backDown_; }
    // A back key went down this frame and no one has taken the press yet.
    bool GetBackDown() const { return !blocked_ && backDown_ && !backTaken_; }
    // Takes this frame's back press so that it acts once; false if there is none.
    bool TakeBack();

    // Text typed during this frame.
    const std::string& inputString() const { return typed_; }

    // Blocks play input while a full-screen overlay (an advert) owns the screen.
    void SetBlocked(bool blocked) { blocked_ = blocked; }
    bool blocked() const { return blocked_; }

    // Screen areas drawn over play (adverts): a press or touch that begins in
    // one belongs to it, and neither it nor its drag or release reaches play.
    // The raw events stay in SampledEvents.
    struct Area {
        float x = 0.0f;
        float y = 0.0f;
        float w = 0.0f;
        float h = 0.0f;
        bool Contains(Vector2 p) const {
            return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h;
        }
    };
    void SetClaimedAreas(std::vector<Area> areas) { claimed_ = std::move(areas); }

  private:
    struct Button {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    void ApplyTouch(const InputEvent& e);
    bool Claimed(Vector2 p) const;
    void Press(Button& b);
    static void Release(Button& b);
    static bool Contains(const std::vector<std::string>& keys, const std::string& key);

    std::vector<InputEvent> queue_;
    std::vector<InputEvent> sampled_;
    Button buttons_[2];
    Vector2 pointer_{};
    bool pointerPresent_ = false;
    std::vector<Touch> touches_;
    std::vector<std::string> keysHeld_;
    std::vector<std::string> keysDown_;
    std::vector<std::string> keysUp_;
    std::string typed_;
    bool backDown_ = false;
    bool backTaken_ = false;
    bool blocked_ = false;
    std::vector<Area> claimed_;
};

}  // namespace df
