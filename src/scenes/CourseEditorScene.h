#pragma once

namespace df {

class Scene;

// The course editor "CourseEditor": 18 hole grids of 99 cells side by side in the course
// holder, each with its tee and cup, the preview tile, and the editor's controls: the hole
// buttons, par and name inputs and SAVE at the top, the tools and the 24 tile pictures at the
// bottom, and the new-course and load menus over it all.
class CourseEditorScene {
  public:
    static constexpr const char* kName = "CourseEditor";
    static constexpr int kGrids = 18;
    static constexpr int kLoadButtons = 8;
    // Canvas units the bars keep free above and below the grid.
    static constexpr float kTopBand = 400.0f;
    static constexpr float kBottomBand = 420.0f;

    static void Build(Scene& scene);
};

}  // namespace df
