#include "scenes/CourseHud.h"

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/BackAction.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "scenes/UiKit.h"
#include "shot/GameManager.h"
#include "shot/GameUI.h"

namespace df {

namespace {

constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kBottom{0.5f, 0.0f};
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kLeft{0.0f, 0.5f};
constexpr Vector2 kRight{1.0f, 0.5f};
constexpr Color kBar{0.04f, 0.14f, 0.16f, 0.9f};

// The scoreboard's columns, canvas units.
constexpr float kNameWidth = 210.0f;
constexpr float kCellWidth = 76.0f;
constexpr float kTotalWidth = 110.0f;
constexpr float kRowWidth = kNameWidth + 9 * kCellWidth + kTotalWidth;
constexpr float kLineHeight = 52.0f;

Text* Caption(Scene& scene, GameObject* parent, const std::string& name, const std::string& text,
              int size, Vector2 anchor, Vector2 box, Vector2 at, TextAnchor align, Color color) {
    Text* label = UiKit::Label(scene, parent, name, text, size, anchor, box, at, align);
    label->color = color;
    return label;
}

void LeaveToMenu(GameUI& ui) {
    ui.gameManager->LeaveCourse();
}

void BuildTopBar(Scene& scene, GameObject* canvas, GameUI& ui, bool multiplayer) {
    GameObject* bar =
        UiKit::Panel(scene, canvas, "TopBar", kTop, {1040, 310}, {0, -20}, kBar)->gameObject();
    ui.courseName = Caption(scene, bar, "CourseName", "", 44, {0, 1}, {480, 64}, {40, -24},
                            TextAnchor::MiddleLeft, Theme::kCoin);
    ui.courseName->bold = true;
    ui.courseInfo = Caption(scene, bar, "CourseInfo", "", 40, {0, 1}, {480, 120}, {40, -96},
                            TextAnchor::UpperLeft, Theme::kInkLight);

    if (multiplayer) {
        // One line per player; the text begins with a line break, so it sits low in its box.
        Text* strokes = Caption(scene, bar, "StrokeText", "", 34, {1, 1}, {540, 210}, {-40, -14},
                                TextAnchor::MiddleRight, Theme::kInkLight);
        strokes->gameObject()->SetTag("StrokeText");
    } else {
        Caption(scene, bar, "StrokeCaption", "STROKES", 30, {1, 1}, {300, 50}, {-40, -30},
                TextAnchor::MiddleCenter, Theme::kInkLight)
            ->bold = true;
        Text* strokes = Caption(scene, bar, "StrokeText", "0", 96, {1, 1}, {300, 130}, {-40, -80},
                                TextAnchor::MiddleCenter, Theme::kCoin);
        strokes->bold = true;
        strokes->gameObject()->SetTag("StrokeText");
    }
    Text* turn = Caption(scene, bar, "PlayerTurn", "", 46, kBottom, {1000, 64}, {0, 14},
                         TextAnchor::MiddleCenter, Theme::kCoin);
    turn->bold = true;
    turn->gameObject()->SetActive(false);
    ui.playerTurnText = turn;
}

GameObject* BuildConfirm(Scene& scene, GameObject* canvas, GameUI& ui) {
    GameObject* card = nullptr;
    GameObject* dialog = UiKit::Dialog(scene, canvas, "LeaveCourse", {900, 560}, &card);
    Caption(scene, card, "Title", "<b>Leave this course?</b>", 60, kTop, {820, 100}, {0, -70},
            TextAnchor::MiddleCenter, Theme::kInk);
    Caption(scene, card, "Body", "The scores of this round are not kept.", 40, kTop, {820, 130},
            {0, -200}, TextAnchor::MiddleCenter, Theme::kInk);
    Button* stay = UiKit::MakeButton(scene, card, "Stay", "STAY", kBottom, {360, 130}, {-200, 60},
                                     Theme::kSecondary, [dialog] { dialog->SetActive(false); });
    BackAction::Press(dialog, stay);
    UiKit::MakeButton(scene, card, "Leave", "LEAVE", kBottom, {360, 130}, {200, 60}, Theme::kDanger,
                      [&ui] { LeaveToMenu(ui); });
    dialog->SetActive(false);
    return dialog;
}

// The question is built later, over everything; the button finds it through the slot.
void BuildBottomBar(Scene& scene, GameObject* canvas, GameUI& ui,
                    std::shared_ptr<GameObject*> confirm) {
    GameUI* display = &ui;
    UiKit::MakeButton(scene, canvas, "ScoresButton", "SCORES", kBottom, {340, 130}, {-250, 30},
                      Theme::kSecondary, [display] { display->ToggleScoreBoard(); });
    Button* menu = UiKit::MakeButton(scene, canvas, "MenuButton", "MENU", kBottom, {340, 130},
                                     {250, 30}, Theme::kPrimary, [confirm] {
                                         if (*confirm) {
                                             (*confirm)->SetActive(true);
                                         }
                                     });
    // With nothing up, back asks whether to leave.
    BackAction::Press(menu->gameObject(), menu);
}

// A row of the board: a name, 18 cells on two lines (holes 1-9 over 10-18), a total.
GameObject* ScoreRow(Scene& scene, GameObject* card, const std::string& name, float y, float height,
                     bool header) {
    GameObject* row = UiKit::Box(scene, card, name, kTop, {kRowWidth, height}, {0, y});
    if (!header) {
        row->AddComponent<Image>(Color(0.89f, 0.82f, 0.71f, 0.45f), 18.0f);
    }
    Caption(scene, row, "Name", header ? "HOLE" : "", header ? 30 : 38, kLeft,
            {kNameWidth - 20, height}, {20, 0}, TextAnchor::MiddleLeft, Theme::kInk)
        ->bold = true;
    GameObject* cells =
        UiKit::Box(scene, row, "Score", kLeft, {9 * kCellWidth, height}, {kNameWidth, 0});
    float lineHeight = height / 2;
    for (int k = 0; k < GameUI::kScoreCells; ++k) {
        float x = kCellWidth * static_cast<float>(k % 9);
        float lineY = k < 9 ? lineHeight / 2 : -lineHeight / 2;
        Caption(scene, cells, "Cell" + std::to_string(k), "", header ? 30 : 36, kLeft,
                {kCellWidth - 4, lineHeight}, {x, lineY}, TextAnchor::MiddleCenter,
                header ? Color(0.36f, 0.33f, 0.3f, 1) : Theme::kInk);
    }
    Text* total = Caption(scene, row, "TotalScore", header ? "TOTAL" : "0", header ? 30 : 46,
                          kRight, {kTotalWidth, height}, {0, 0}, TextAnchor::MiddleCenter,
                          header ? Theme::kInk : Theme::kPrimaryDark);
    total->bold = true;
    return row;
}

void BuildScoreBoard(Scene& scene, GameObject* canvas, GameUI& ui) {
    GameObject* card = nullptr;
    ui.scoreBoard = UiKit::Dialog(scene, canvas, "ScoreBoard", {1050, 1150}, &card);
    Caption(scene, card, "Title", "<b>Scoreboard</b>", 64, kTop, {900, 90}, {0, -50},
            TextAnchor::MiddleCenter, Theme::kInk);
    float headerHeight = 2 * 78.0f;
    ui.scoreHeader = ScoreRow(scene, card, "Header", -140, headerHeight, true);
    float rowHeight = 2 * kLineHeight;
    for (int i = 0; i < CourseHud::kMaxPlayers; ++i) {
        GameObject* row =
            ScoreRow(scene, card, "Row" + std::to_string(i),
                     -320.0f - (rowHeight + 18) * static_cast<float>(i), rowHeight, false);
        row->SetActive(false);
        ui.playerScores.push_back(row);
    }

    GameUI* display = &ui;
    GameObject* playing = UiKit::Box(scene, card, "Playing", kBottom, {1000, 150}, {0, 30});
    Button* close =
        UiKit::MakeButton(scene, playing, "Close", "CLOSE", kCentre, {360, 130}, {0, 0},
                          Theme::kSecondary, [display] { display->scoreBoard->SetActive(false); });
    BackAction::Press(playing, close);
    ui.scoreBoardPlaying = playing;

    GameObject* finished = UiKit::Box(scene, card, "Finished", kBottom, {1000, 220}, {0, 30});
    Caption(scene, finished, "Done", "<b>Course complete!</b>", 50, kTop, {1000, 70}, {0, 0},
            TextAnchor::MiddleCenter, Theme::kSuccessDark);
    ui.menuCountdown = Caption(scene, finished, "Countdown", "", 36, kLeft, {600, 120}, {20, -30},
                               TextAnchor::MiddleLeft, Theme::kInk);
    Button* menu = UiKit::MakeButton(scene, finished, "Menu", "MENU", kRight, {320, 120},
                                     {-20, -30}, Theme::kPrimary, [&ui] { LeaveToMenu(ui); });
    BackAction::Press(finished, menu);
    finished->SetActive(false);
    ui.scoreBoardFinished = finished;
    ui.scoreBoard->SetActive(false);
}

void BuildNameTags(Scene& scene, GameObject* canvas, GameUI& ui) {
    GameObject* layer = UiKit::Box(scene, canvas, "NameTags", kCentre, {1080, 1920});
    layer->GetComponent<RectTransform>()->Stretch();
    for (int i = 0; i < CourseHud::kMaxPlayers; ++i) {
        Text* tag = Caption(scene, layer, "NameTag" + std::to_string(i), "", 34, kCentre, {360, 54},
                            {0, 0}, TextAnchor::MiddleCenter, Theme::kInkLight);
        tag->bold = true;
        tag->wrap = false;
        tag->shadowColor = Color(0, 0, 0, 0.75f);
        tag->shadowOffset = {0.0f, 3.0f};
        tag->gameObject()->SetActive(false);
        ui.playerNameTags.push_back(tag);
    }
}

void BuildPopUp(Scene& scene, GameObject* canvas, GameUI& ui) {
    Text* pop = Caption(scene, canvas, "HoleScore", "", 124, kCentre, {1000, 220}, {0, 120},
                        TextAnchor::MiddleCenter, Theme::kCoin);
    pop->bold = true;
    pop->wrap = false;
    pop->shadowColor = Color(0, 0, 0, 0.7f);
    pop->shadowOffset = {0.0f, 8.0f};
    pop->gameObject()->SetActive(false);
    ui.holeScoreText = pop;
}

void BuildCantPlay(Scene& scene, GameObject* canvas, GameUI& ui) {
    GameObject* card = nullptr;
    GameObject* panel = UiKit::Dialog(scene, canvas, "CantPlay", {960, 640}, &card);
    Caption(scene, card, "Title", "<b>This course can't be played</b>", 56, kTop, {880, 100},
            {0, -70}, TextAnchor::MiddleCenter, Theme::kDanger);
    ui.cantPlayText = Caption(scene, card, "Reason", "", 38, kTop, {860, 260}, {0, -180},
                              TextAnchor::UpperCenter, Theme::kInk);
    Button* back = UiKit::MakeButton(scene, card, "Back", "COURSE MENU", kBottom, {520, 140},
                                     {0, 60}, Theme::kPrimary, [&ui] { LeaveToMenu(ui); });
    BackAction::Press(panel, back);
    panel->SetActive(false);
    ui.cantPlayPanel = panel;
}

}  // namespace

void CourseHud::Build(Scene& scene, GameUI& ui, bool multiplayer) {
    GameObject* canvas = UiKit::Canvas(scene, "HUD");
    BuildNameTags(scene, canvas, ui);
    BuildTopBar(scene, canvas, ui, multiplayer);
    auto confirm = std::make_shared<GameObject*>(nullptr);
    BuildBottomBar(scene, canvas, ui, confirm);
    BuildPopUp(scene, canvas, ui);
    // Dialogs last so they cover the bars.
    BuildScoreBoard(scene, canvas, ui);
    *confirm = BuildConfirm(scene, canvas, ui);
    BuildCantPlay(scene, canvas, ui);
}

}  // namespace df
