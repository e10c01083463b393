#pragma once

namespace df {

/// What the roster tells the displays and rules around it. Hooks run in the order the
/// listeners were added; each has a default that ignores the news.
class RosterListener {
  public:
    virtual ~RosterListener() = default;

    /// The roster's balls are built (course play): seats, names and strokes can be shown.
    virtual void RosterBuilt() {}
    /// A stroke count changed: a shot, a penalty, a refund or a new hole.
    virtual void StrokesChanged() {}
    /// Player `id` has just shot; comes after the StrokesChanged of that shot.
    virtual void ShotTaken(int id) { (void)id; }
    /// The turn passed to player `id`.
    virtual void TurnChanged(int id) { (void)id; }
};

}  // namespace df
