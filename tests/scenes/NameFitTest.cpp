// The longest names a hot-seat game takes stay inside their places, on the scoreboard's name
// column and in the stroke lines at the top, and a name of two words stays readable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Text.h"
#include "platform/ui/UiTestSupport.h"
#include "progress/CourseHandOver.h"
#include "scenes/GameScene.h"
#include "shot/GameManager.h"
#include "shot/GameUI.h"
#include "support/TestEngine.h"

namespace df {
namespace {

// Sixteen characters is the most the name fields take.
const std::vector<std::string> kNames = {"Alexandra Smythe", "WWWWWWWWWWWWWWWW", "Mary Ann de Vere",
                                         "Bo"};

class NameFit : public ::testing::Test {
  protected:
    void SetUp() override {
        CourseHandOver::WriteMultiplayer(t.engine().settings(), "Meadow", kNames);
        t.Load("Game", GameScene::Build, GameScene::kCourseIntent);
        t.Step();
        ui = t.scene().Find("_GameManager")->GetComponent<GameManager>()->ui;
        ui->SetScoreBoard();
        t.Step();
        canvas.Clear({0, 0, 0, 255});
        canvas.Draw(t.scene());
    }
    void ExpectInside(const Text& label, const std::string& what) {
        SDL_FRect box = label.OutputRect(canvas.context());
        const SDL_FRect& drawn = label.drawnRect();
        ASSERT_GT(drawn.w, 0.0f) << what << " drew nothing";
        EXPECT_GE(drawn.x, box.x - 1) << what;
        EXPECT_LE(drawn.x + drawn.w, box.x + box.w + 1) << what;
        EXPECT_GE(drawn.y, box.y - 1) << what;
        EXPECT_LE(drawn.y + drawn.h, box.y + box.h + 1) << what;
    }

    test::TestEngine t;
    test::SoftwareCanvas canvas;
    GameUI* ui = nullptr;
};

TEST_F(NameFit, OnTheScoreboardEachNameKeepsToItsRow) {
    ASSERT_EQ(ui->playerScores.size(), 4u);
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        auto* name =
            ui->playerScores[i]->transform().Find("Name")->gameObject()->GetComponent<Text>();
        ExpectInside(*name, kNames[i]);
        if (kNames[i].find(' ') != std::string::npos) {
            // Two lines of at least 20 canvas units each, not one shrunk to a sliver.
            float line = 20.0f * canvas.context().canvasScale;
            EXPECT_GE(name->drawnRect().h, 2 * line) << kNames[i];
        }
    }
}

TEST_F(NameFit, TheStrokeLinesStayInTheTopBar) {
    ExpectInside(*ui->strokeText, "the stroke lines");
    for (const std::string& name : kNames) {
        EXPECT_NE(ui->strokeText->text.find(name + "'s Stroke"), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace df
