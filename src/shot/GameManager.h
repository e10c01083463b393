#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "course/Course.h"
#include "course/CourseRecord.h"
#include "course/CourseRecords.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"
#include "platform/math/Vector3.h"
#include "shot/Player.h"

namespace df {

class Ball;
class GameObject;
class GameUI;
class MouseManager;

// The roster of one play scene and whose turn it is; in course play it also carries the
// course through its holes and scores them.
class GameManager : public Component {
  public:
    static constexpr float kGlideWait = 1.5f;
    static constexpr float kGlideRate = 5.0f;
    // Within this of its target the glide lands on it: lerping in floats may never get there.
    static constexpr float kGlideSnap = 1e-3f;
    static constexpr float kMenuDelay = 10.0f;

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
    std::vector<Template> courseTiles;  // course_1 ...: one per tile, sized by the scene
    Template golfBallPrefab;
    Template holePrefab;
    Vector3 ObjectBall{};
    GameObject* ballObj = nullptr;
    // Scene values: the level mode plays its one cue ball whatever the course menu last
    // handed over in the settings store; course play turns aiming off during glides.
    bool levelMode = false;
    MouseManager* aim = nullptr;
    // Why the chosen course cannot be played; empty when it can.
    std::string courseProblem;
    // Scene values of a test from the course editor: one player on the course the scene put in
    // `course`, whatever the settings store holds, and back to the editor afterwards.
    bool onePlayer = false;
    std::string menuScene = "Menu";

    void Start() override;
    void Update() override;

    void NextPlayerTurn();
    void SetPlayerStroke();

    // The hole flow of course play.
    void SinkBall(int id);
    std::string GetHoleScore(int id) const;
    void NextHole();
    Routine LerpToNextHole();
    void CourseComplete();
    Routine CourseCompleteTimer();
    const Template* GetTilePrefab(const std::string& name) const;
    // Leaves the course for the menu scene (the course menu, or the editor after a test).
    void LeaveCourse();

    int HoleCount() const;
    const CourseHole* CurrentHole() const;
    // The glide's own values: where it is heading and for which hole it started.
    Vector3 glideTarget() const { return glideTarget_; }
    bool gliding() const { return glideHole_ != 0; }
    // The course's records as kept when the round began, and after it ends what it set.
    const CourseRecord& courseRecord() const { return record_; }
    const CourseRecords::Marks& recordMarks() const { return marks_; }
    bool keepsRecords() const { return !courseFile_.empty(); }
    // Holes player `id` has finished: those before the current one, and the current one once
    // the ball has dropped.
    int HolesPlayed(int id) const;

  private:
    void LoadCourse(const std::string& courseName);
    void BuildCourse();
    void BuildMultiplayerBalls();
    void BindSinglePlayerBall();
    void BuildHoles();
    void BuildHole(int number, const CourseHole& hole);
    void SetUpHole();
    void StopBalls();
    void SetAiming(bool on);
    void ShowCourseProblem();
    void SetTurnLabel();
    void LogHoleResult(int id);
    void UpdateRecords();

    std::string courseFile_;
    CourseRecord record_;
    CourseRecords::Marks marks_;
    Vector3 glideTarget_{};
    int glideHole_ = 0;
};

}  // namespace df
