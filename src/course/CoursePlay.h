#pragma once

#include <string>
#include <vector>

#include "course/HoleFlow.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"
#include "platform/math/Vector3.h"
#include "shot/CourseHooks.h"
#include "shot/GameManager.h"

namespace df {

class Cup;
class GameUI;
class HoleFocus;
class HoleObstacles;
class ParticleSystem;

// The course mode of the play scene: reads the course for the roster, builds every hole side by
// side (tiles, walls, cup), carries play through the hole flow and glides the course on from
// hole to hole. Sits beside the roster on "_GameManager".
class CoursePlay : public Component, public CourseHooks {
  public:
    static constexpr float kGlideWait = 1.5f;
    static constexpr float kGlideRate = 5.0f;
    // Within this of its target the glide lands on it: lerping in floats may never get there.
    static constexpr float kGlideSnap = 1e-3f;
    static constexpr float kMenuDelay = 10.0f;

    GameManager* gameManager = nullptr;
    GameUI* ui = nullptr;
    std::vector<Template> courseTiles;  // "Course_1" ... in tile number order
    Template holePrefab;
    std::string menuScene = "Menu";

    /// Plays the course for `roster`: the roster hands the course to this component.
    void Attach(GameManager& roster);

    /// The players, as the course's components see them.
    Roster& roster() const { return *gameManager; }
    /// The course's state and rules.
    HoleFlow& flow() { return flow_; }
    const HoleFlow& flow() const { return flow_; }

    void Update() override;

    // What the roster leaves to the course.
    void LoadCourse(const std::string& courseName) override;
    int HoleCount() const override { return flow_.HoleCount(); }
    void BuildCourse() override;
    void SinkBall(int id) override;
    std::string GetHoleScore(int id) const override { return flow_.GetHoleScore(id); }
    void NextHole() override;
    void CourseComplete() override;
    const Template* GetTilePrefab(const std::string& name) const override;
    void LeaveCourse() override;

    /// The pop-up's words for a ball dropped on its first stroke: "Hole in one!" over the word.
    static std::string HoleInOneWords(const std::string& scoreWord);

    Routine LerpToNextHole();
    Routine CourseCompleteTimer();

    /// The moving and acting obstacles of hole n (from 1), or null for a hole without any.
    HoleObstacles* ObstaclesOf(int hole) const;
    /// The cup of hole n (from 1), or null.
    Cup* CupOf(int hole) const;

    // The glide's own values: where it is heading and for which hole it started.
    Vector3 glideTarget() const { return glideTarget_; }
    bool gliding() const { return glideHole_ != 0; }
    /// From the last drop of a hole until the glide to the next begins: the top bar still
    /// shows the hole just played (its number, turn line and strokes) under its score word.
    bool betweenHoles() const { return betweenHoles_; }

  private:
    void BuildHoles();
    void BuildHole(int number, const CourseHole& hole);
    void SetUpHole();
    void CelebrateHoleInOne(Vector3 cup);
    void ShowHoleInfo();
    void SetAiming(bool on);
    void ShowCourseProblem();

    HoleFlow flow_;
    std::vector<HoleObstacles*> obstacles_;  // per hole, null where none
    std::vector<Cup*> cups_;                 // per hole, null where none
    HoleFocus* focus_ = nullptr;
    Vector3 glideTarget_{};
    int glideHole_ = 0;
    bool betweenHoles_ = false;
    ParticleSystem* aceBurst_ = nullptr;
};

}  // namespace df
