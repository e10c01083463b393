#pragma once

namespace df {

class Ball;
class Camera;
class CoursePlay;
class GameManager;
class GameObject;
class GameUI;
class Scene;
class UIGameManager;

// The play scene "Game". Loaded plainly it is the level mode; loaded with the
// intent "course" it plays the course hand-over of the settings store, and with the
// editor's test intent the one hole the editor handed over.
class GameScene {
  public:
    static constexpr const char* kCourseIntent = "course";
    // 2 atan(5 / 10): the framing spot sits 10 units back, the view 10 units tall.
    static constexpr float kFieldOfView = 53.1301f;
    static constexpr float kFramingDistance = 10.0f;

    static void Build(Scene& scene);

  private:
    struct Shared {
        Camera* camera = nullptr;
        GameObject* cue = nullptr;
        GameManager* gm = nullptr;
        CoursePlay* play = nullptr;  // course play only
        GameUI* ui = nullptr;
        UIGameManager* budget = nullptr;
    };
    static Shared BuildShared(Scene& scene, bool course);
    static void BuildLevelPlay(Scene& scene);
    static Shared BuildCoursePlay(Scene& scene, bool multiplayer);
    static void BuildCourseTest(Scene& scene);
};

}  // namespace df
