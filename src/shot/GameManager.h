#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Template.h"
#include "platform/math/Vector3.h"
#include "shot/Player.h"
#include "shot/Roster.h"

namespace df {

class Ball;
class CourseHooks;
class GameObject;
class MouseManager;
class RosterListener;

// The roster of one play scene and whose turn it is. In course play it builds a ball for every
// player and hands the course itself to the course's hooks.
class GameManager : public Component, public Roster {
  public:
    GameObject* courseParent = nullptr;
    Template golfBallPrefab;
    Vector3 ObjectBall{};
    GameObject* ballObj = nullptr;
    // Scene values: the level mode plays its one cue ball whatever the course menu last
    // handed over in the settings store; course play turns aiming off during glides.
    bool levelMode = false;
    MouseManager* aim = nullptr;
    // A test from the course editor: one player, whatever the settings store holds.
    bool onePlayer = false;
    // How many players the display has a name tag and a scoreboard row for; 0 for no limit.
    int seats = 0;
    // The course being played; null in the level mode.
    CourseHooks* courseHooks = nullptr;

    void Start() override;

    /// Adds a display or rule that hears of the roster's changes; the scene calls it.
    void AddListener(RosterListener* listener);

    /// Passes the turn to the next player still on the hole (hot-seat play).
    void NextPlayerTurn();
    /// The player whose turn it is has shot: one stroke more, then the displays and the shot
    /// budget hear of it. Called by the aiming input on release.
    void CountShot();
    /// Gives the player whose turn it is exactly 2 strokes (the bonus shot's grant).
    void SetPlayerStroke();
    /// Back to the first player with every ball in play, at the start of a hole.
    void StartHoleTurns();
    /// Player `id`'s ball dropped: marks it in and, while other balls are out, passes the
    /// turn. Returns whether any ball is still out.
    bool BallSunk(int id);
    /// Every player is back in play on a new hole, at no strokes.
    void ResetForHole();
    /// Stores player `id`'s strokes for hole `hole` (1-based) in the score list.
    void RecordHole(int id, int hole, std::int32_t strokes);
    /// Shows (or, with false, hides) every player's ball.
    void ShowBalls(bool shown);

    // The roster as the components around it read and change it.
    const std::vector<Player>& Players() const override { return players_; }
    int CurrentPlayer() const override { return curPlayerTurn_; }
    Ball* CurrentBall() const override { return curBall_; }
    bool Multiplayer() const override { return isMultiplayer_; }
    void AddStroke(int id, int strokes) override;
    void SetStroke(int id, int strokes) override;
    void AllowShot(int id, bool allowed) override;

    int playerCount() const { return playerCount_; }
    int ballsLeft() const { return ballsLeft_; }

    // The hole flow of course play, as the course's hooks carry it out.
    void SinkBall(int id);
    std::string GetHoleScore(int id) const;
    void NextHole();
    void CourseComplete();
    const Template* GetTilePrefab(const std::string& name) const;
    void LeaveCourse();

  private:
    // Tests arrange a roster state directly.
    friend struct RosterTestAccess;

    void ReadPlayers();
    void BuildMultiplayerBalls(int holes);
    void BindSinglePlayerBall(int holes);
    void TellTurn();
    void TellStrokes();

    std::vector<Player> players_;
    std::vector<RosterListener*> listeners_;
    Ball* curBall_ = nullptr;
    bool isMultiplayer_ = false;
    std::int32_t playerCount_ = 0;
    std::int32_t curPlayerTurn_ = 0;
    std::int32_t ballsLeft_ = 0;
};

}  // namespace df
