#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "course/Course.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"
#include "platform/math/Vector3.h"
#include "shot/Player.h"

namespace df {

class Ball;
class GameObject;
class GameUI;

// The roster of one play scene and whose turn it is.
class GameManager : public Component {
  public:
    Ball* curBall = nullptr;
    bool isMultiplayer = false;
    std::vector<Player> players;
    std::int32_t playerCount = 0;
    std::int32_t curPlayerTurn = 0;
    std::int32_t ballsLeft = 0;
    std::optional<Course> course;
    GameObject* courseParent = nullptr;
    bool courseFinished = false;
    std::int32_t curHole = 0;
    GameUI* ui = nullptr;
    std::array<Template, 24> courseTiles;  // course_1 ... course_24
    Template golfBallPrefab;
    Template holePrefab;
    Vector3 ObjectBall{};
    GameObject* ballObj = nullptr;
    // Scene value: the level mode plays its one cue ball whatever the course
    // menu last handed over in the settings store.
    bool levelMode = false;

    void Start() override;
    void Update() override;

    void NextPlayerTurn();
    void SetPlayerStroke();

  private:
    void LoadCourse(const std::string& courseName);
    void BuildCourse();
    void BuildMultiplayerBalls();
    void BindSinglePlayerBall();
    void SetTurnLabel();
};

}  // namespace df
