// The course editor's bars keep every caption on its own lines at every play-area size a
// window gives, with the widest texts they show: "Hole: 18/18", the par, the turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "course/HoleGrid.h"
#include "editor/CourseCreator.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestSupport.h"
#include "scenes/CourseEditorScene.h"
#include "support/TestEngine.h"

namespace df {
namespace {

using Size = test::ScreenSize;
using test::Sized;

// Climbs from the object itself to the root, so a bar counts as being under itself and an object
// at any depth is found.
bool Under(const GameObject* object, const GameObject* bar) {
    for (const Transform* at = &object->transform(); at; at = at->parent()) {
        if (at->gameObject() == bar) {
            return true;
        }
    }
    return false;
}

// Runs each test once for every window size, with the engine and the software canvas built to the
// same size so that layout and drawn text can be compared in pixels.
class EditorFit : public ::testing::TestWithParam<Size> {
  protected:
    EditorFit() : t(Sized(GetParam())), canvas(GetParam().width, GetParam().height) {}

    test::TestEngine t;
    test::SoftwareCanvas canvas;
};

TEST_P(EditorFit, TheBarsKeepEachCaptionOnItsLines) {
    t.Load(CourseEditorScene::kName, CourseEditorScene::Build);
    t.Step();
    auto* creator = t.scene().FindObjectOfType<CourseCreator>();
    creator->CloseMenu();
    creator->curHoleText->text = "Hole: 18/18";
    t.Step();
    // The drawn rects read below come from this draw, so the longest hole caption is set and a
    // frame stepped before it.
    canvas.Clear({0, 0, 0, 255});
    canvas.Draw(t.scene());

    // Counts the labels really measured; without the check at the end, a bar whose labels were all
    // skipped would pass unnoticed.
    int checked = 0;
    for (const char* barName : {"TopBar", "BottomBar"}) {
        const GameObject* bar = t.scene().Find(barName);
        ASSERT_NE(bar, nullptr) << barName;
        for (const auto& object : t.scene().objects()) {
            auto* label = object->GetComponent<Text>();
            // The status line is a sentence that wraps by design.
            if (!label || label->text.empty() || !object->activeInHierarchy() ||
                !Under(object.get(), bar) || object->name() == "Status") {
                continue;
            }
            ++checked;
            SDL_FRect box = label->OutputRect(canvas.context());
            const SDL_FRect& drawn = label->drawnRect();
            std::string what = object->name() + " \"" + label->text + "\"";
            EXPECT_GE(drawn.x, box.x - 1) << what;
            EXPECT_LE(drawn.x + drawn.w, box.x + box.w + 1) << what;
            // Line breaks written into the caption are allowed, so "a\nb" counts as two lines.
            auto lines =
                static_cast<float>(std::count(label->text.begin(), label->text.end(), '\n') + 1);
            // A landscape screen shows the bars larger.
            float line = static_cast<float>(label->fontSize) * canvas.context().canvasScale *
                         label->rectTransform()->scaleOnCanvas().y;
            // The spare 0.6 of a line leaves room for line spacing but not for another line: at a
            // line of 20 pixels a one-line caption may reach 32, while a wrapped one would take
            // about 40.
            EXPECT_LT(drawn.h, line * (lines + 0.6f)) << what << " wraps";
        }
    }
    EXPECT_GT(checked, 20);
}

// In a landscape screen the grid takes the height at the left and the bars stand beside it;
// a portrait screen keeps the bars across the top and the bottom.
TEST_P(EditorFit, TheGridStandsClearOfTheBarsAndTakesTheHeightInLandscape) {
    t.Load(CourseEditorScene::kName, CourseEditorScene::Build);
    t.Step();
    auto* creator = t.scene().FindObjectOfType<CourseCreator>();
    creator->CreateNewCourse();
    t.Step();
    Vector2 screen = t.engine().screenSize();
    // A square screen counts as portrait, and the scene's own Landscape must agree.
    bool landscape = screen.x > screen.y;
    EXPECT_EQ(CourseEditorScene::Landscape(screen), landscape);
    Camera* camera = Camera::main(t.scene());
    Vector3 low = camera->WorldToScreenPoint(creator->Cell(0, 0)->transform().position());
    Vector3 high =
        camera->WorldToScreenPoint(creator->Cell(0, HoleGrid::kCells - 1)->transform().position());
    // Positions are cell centres, so the rows span one gap fewer than their number: 10 rows with
    // end centres 360 pixels apart give cells of 40. Half a cell is then added on each side to
    // reach the grid's outer edges, which takes the cells to be square.
    float cell = std::abs(high.y - low.y) / static_cast<float>(HoleGrid::kRows - 1);
    UiRect grid{std::min(low.x, high.x) - cell / 2, std::min(low.y, high.y) - cell / 2,
                std::abs(high.x - low.x) + cell, std::abs(high.y - low.y) + cell};
    for (const char* barName : {"TopBar", "BottomBar"}) {
        UiRect bar = t.scene().Find(barName)->GetComponent<RectTransform>()->screenRect();
        // Two rects are clear of each other when they are apart on either axis; touching edges
        // still pass.
        bool clear = grid.xMax() <= bar.xMin() || bar.xMax() <= grid.xMin() ||
                     grid.yMax() <= bar.yMin() || bar.yMax() <= grid.yMin();
        EXPECT_TRUE(clear) << barName;
        if (landscape) {
            EXPECT_LE(grid.xMax(), bar.xMin()) << barName << " stands right of the grid";
        }
    }
    EXPECT_GE(grid.xMin(), 0.0f);
    EXPECT_LE(grid.xMax(), screen.x);
    if (landscape) {
        // At 960x540 the grid must be more than 459 pixels high, at 1280x720 more than 612.
        EXPECT_GT(grid.height, 0.85f * screen.y) << "the grid takes the height";
    }
}

// Four portrait sizes and two landscape ones; the landscape branches above run only for the last
// two.
INSTANTIATE_TEST_SUITE_P(WindowSizes, EditorFit,
                         ::testing::Values(Size{360, 640}, Size{337, 600}, Size{540, 960},
                                           Size{1080, 1920}, Size{960, 540}, Size{1280, 720}),
                         [](const auto& param_info) {
                             // Gives names such as 360x640, joined by a letter because GoogleTest
                             // names take no punctuation but the underscore.
                             return std::to_string(param_info.param.width) + "x" +
                                    std::to_string(param_info.param.height);
                         });

}  // namespace
}  // namespace df
