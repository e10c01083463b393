#pragma once

#include <vector>

#include "shot/Player.h"

namespace df {

class Ball;

/// The players of one play scene as the components around them see them: who they are, whose
/// turn it is, and the only ways to change a stroke count or whether a ball may be shot.
/// `GameManager` implements it; the course's components and the shot budget hold it.
class Roster {
  public:
    virtual ~Roster() = default;

    /// Every player, in seat order; one in the level mode and in one-player course play.
    virtual const std::vector<Player>& Players() const = 0;
    /// The seat whose turn it is, 0-based.
    virtual int CurrentPlayer() const = 0;
    /// The ball of the player whose turn it is; null before the roster is built.
    virtual Ball* CurrentBall() const = 0;
    /// Several people share the device, each with a ball of their own.
    virtual bool Multiplayer() const = 0;

    /// Adds `strokes` (negative to take one back) to player `id`'s count on this hole. `id`
    /// must be a seat of the roster; the displays are the caller's to refresh.
    virtual void AddStroke(int id, int strokes) = 0;
    /// Sets player `id`'s count on this hole; the displays are the caller's to refresh.
    virtual void SetStroke(int id, int strokes) = 0;
    /// Lets player `id`'s ball be shot (it rests) or not (a shot is under way).
    virtual void AllowShot(int id, bool allowed) = 0;
};

}  // namespace df
