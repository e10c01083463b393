#pragma once

namespace df {

class Scene;

// The scene "Menu": the course menu's main page (courses, one player or hot seat, back) and
// its play page (the chosen course, players and names, PLAY, back).
class CourseMenuScene {
  public:
    static constexpr int kCourseButtons = 5;
    static constexpr int kNameInputs = 4;

    static void Build(Scene& scene);
};

}  // namespace df
