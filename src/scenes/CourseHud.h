#pragma once

namespace df {

class GameUI;
class Scene;

// The course play display: the top bar (course, hole and par, strokes, whose turn), the
// SCORES and MENU buttons, name tags, the hole-score pop-up, the scoreboard, the question
// before leaving, and the panel for a course that cannot be played.
class CourseHud {
  public:
    static constexpr int kMaxPlayers = 4;
    // Canvas units the hole is framed between: the top bar, and the bottom band, whose
    // buttons reach on into the free space under the grid.
    static constexpr float kTopBand = 350.0f;
    static constexpr float kBottomBand = 190.0f;

    static void Build(Scene& scene, GameUI& ui, bool multiplayer);
};

}  // namespace df
