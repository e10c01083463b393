#pragma once

#include <string>
#include <vector>

#include "platform/math/Vector2.h"

namespace df {

class Scene;

// The course editor "CourseEditor": 18 hole grids of 99 cells side by side in the course
// holder, each with its tee and cup, the preview tile, and the editor's controls: the hole
// buttons, par and name inputs and SAVE at the top, the tools and the tile catalogue's pictures
// at the bottom, and the new-course and load menus over it all.
class CourseEditorScene {
  public:
    static constexpr const char* kName = "CourseEditor";
    static constexpr int kGrids = 18;
    static constexpr int kLoadButtons = 8;
    // Canvas units the bars keep free above and below the grid.
    static constexpr float kTopBand = 400.0f;
    static constexpr float kBottomBand = 510.0f;
    // In a landscape window the bars stand one above the other in a column at the right, and
    // the grid takes the height beside them.
    static constexpr float kSideColumn = 1100.0f;
    static constexpr float kSideBand = 60.0f;

    /// Whether a screen of this size gets the landscape layout: when it shows the grid larger
    /// than the portrait one would.
    static bool Landscape(Vector2 screenSize);

    static void Build(Scene& scene);
    /// The same editor with another tile picture list (entry N - 1 for "Course_N") than the
    /// catalogue's: for trying palettes longer than the catalogue is today.
    static void BuildWithTiles(Scene& scene, std::vector<std::string> pictures);
};

}  // namespace df
