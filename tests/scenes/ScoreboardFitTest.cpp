// The course HUD's words stay inside their places at every play-area size a window gives
// (9:16, and the 337x600 of an 800x600 window): the longest names a hot-seat game takes, on
// the scoreboard's name column and in the stroke lines at the top, the header's widest pars, the
// legend, and the title of a course that cannot be played. A name of two words stays readable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course/CoursePlay.h"
#include "course/GameUI.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestSupport.h"
#include "progress/CourseHandOver.h"
#include "scenes/GameScene.h"
#include "shot/GameManager.h"
#include "support/TestEngine.h"

namespace df {
namespace {

// Sixteen characters is the most the name fields take.
const std::vector<std::string> kNames = {"Alexandra Smythe", "WWWWWWWWWWWWWWWW", "Mary Ann de Vere",
                                         "Bo"};

using Size = test::ScreenSize;
using test::Sized;

Text* Child(GameObject* parent, const std::string& name) {
    Transform* child = parent->transform().Find(name);
    return child ? child->gameObject()->GetComponent<Text>() : nullptr;
}

class ScoreboardFit : public ::testing::TestWithParam<Size> {
  protected:
    ScoreboardFit() : t(Sized(GetParam())), canvas(GetParam().width, GetParam().height) {}
    void SetUp() override {
        CourseHandOver::WriteMultiplayer(t.engine().settings(), "Meadow", kNames);
        t.Load("Game", GameScene::Build, GameScene::kCourseIntent);
        t.Step();
        ui = t.scene().Find("_GameManager")->GetComponent<CoursePlay>()->ui;
        ui->SetScoreBoard();
        t.Step();
    }
    void Draw() {
        canvas.Clear({0, 0, 0, 255});
        canvas.Draw(t.scene());
    }
    // Inside its own box, and on no more lines than its text breaks into.
    void ExpectInside(const Text& label, const std::string& what, int lines = 0) {
        SDL_FRect box = label.OutputRect(canvas.context());
        const SDL_FRect& drawn = label.drawnRect();
        ASSERT_GT(drawn.w, 0.0f) << what << " drew nothing";
        EXPECT_GE(drawn.x, box.x - 1) << what;
        EXPECT_LE(drawn.x + drawn.w, box.x + box.w + 1) << what;
        EXPECT_GE(drawn.y, box.y - 1) << what;
        EXPECT_LE(drawn.y + drawn.h, box.y + box.h + 1) << what;
        if (lines > 0) {
            float line = static_cast<float>(label.fontSize) * canvas.context().canvasScale;
            EXPECT_LT(drawn.h, line * (static_cast<float>(lines) + 0.6f)) << what << " wraps";
        }
    }

    test::TestEngine t;
    test::SoftwareCanvas canvas;
    GameUI* ui = nullptr;
};

TEST_P(ScoreboardFit, EachNameKeepsToItsRow) {
    Draw();
    ASSERT_EQ(ui->playerScores.size(), 4u);
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        Text* name = Child(ui->playerScores[i], "Name");
        ASSERT_NE(name, nullptr);
        ExpectInside(*name, kNames[i]);
        if (kNames[i].find(' ') != std::string::npos) {
            // Two lines of at least 20 canvas units each, not one shrunk to a sliver.
            float line = 20.0f * canvas.context().canvasScale;
            EXPECT_GE(name->drawnRect().h, 2 * line) << kNames[i];
        }
    }
}

TEST_P(ScoreboardFit, TheStrokeLinesStayInTheTopBar) {
    Draw();
    ASSERT_EQ(ui->strokeLines.size(), kNames.size());
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        const Text& line = *ui->strokeLines[i];
        ExpectInside(line, kNames[i]);
        EXPECT_EQ(line.text.find(kNames[i] + "'s Stroke"), 0u) << kNames[i];
        // The seat's colour just before its name.
        Transform* swatch = line.transform().Find("Swatch");
        ASSERT_NE(swatch, nullptr);
        SDL_FRect chip = swatch->gameObject()->GetComponent<Image>()->OutputRect(canvas.context());
        EXPECT_LE(chip.x + chip.w, line.drawnRect().x + 1) << kNames[i];
        EXPECT_GE(chip.x + chip.w, line.drawnRect().x - 20 * canvas.context().canvasScale);
    }
}

TEST_P(ScoreboardFit, TheHeaderAndTheLegendKeepTheirLines) {
    // The widest header a course can have: hole 18 of par 20.
    Transform* cells = ui->scoreHeader->transform().Find("Score");
    ASSERT_NE(cells, nullptr);
    for (int k = 0; k < cells->childCount(); ++k) {
        cells->GetChild(k)->gameObject()->GetComponent<Text>()->text =
            "<b>18</b>\n<size=26>par 20</size>";
        cells->GetChild(k)->gameObject()->SetActive(true);
    }
    // And the nines of 18 holes of par 20.
    for (const char* nine : {"Out", "In"}) {
        Text* sum = Child(ui->scoreHeader, nine);
        ASSERT_NE(sum, nullptr) << nine;
        sum->text =
            std::string("<b>") + (nine[0] == 'O' ? "OUT" : "IN") + "</b>\n<size=26>par 180</size>";
        sum->gameObject()->SetActive(true);
    }
    Draw();
    for (int k = 0; k < cells->childCount(); ++k) {
        ExpectInside(*cells->GetChild(k)->gameObject()->GetComponent<Text>(),
                     "header cell " + std::to_string(k), 2);
    }
    for (const char* nine : {"Out", "In"}) {
        ExpectInside(*Child(ui->scoreHeader, nine), nine, 2);
    }
    Transform* card = ui->scoreBoard->transform().Find("Card");
    ASSERT_NE(card, nullptr);
    Transform* legend = card->Find("Legend");
    ASSERT_NE(legend, nullptr);
    for (const char* caption : {"under par", "par", "over par"}) {
        Text* label = Child(legend->gameObject(), caption);
        ASSERT_NE(label, nullptr) << caption;
        ExpectInside(*label, caption, 1);
    }
}

TEST_P(ScoreboardFit, TheCantPlayTitleKeepsToOneLine) {
    ui->scoreBoard->SetActive(false);
    ui->ShowCourseProblem("Courses/Nowhere Links.xml: there is no such course file.");
    t.Step();
    Draw();
    Text* title = Child(ui->cantPlayPanel->transform().Find("Card")->gameObject(), "Title");
    ASSERT_NE(title, nullptr);
    ExpectInside(*title, title->text, 1);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, ScoreboardFit,
                         ::testing::Values(Size{360, 640}, Size{337, 600}, Size{540, 960},
                                           Size{1080, 1920}),
                         [](const auto& param_info) {
                             return std::to_string(param_info.param.width) + "x" +
                                    std::to_string(param_info.param.height);
                         });

}  // namespace
}  // namespace df
