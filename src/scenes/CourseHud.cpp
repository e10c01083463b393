/*
 * Lays out the play screen's canvas, bars, texts and dialogs and stores pointers to them in the
 * GameUI, which the rest of the game uses to fill and show them. Many parts start hidden or with
 * empty text, and the multiplayer flag is the one piece of game state used: it picks one large
 * stroke counter or a line per seat, and sizes the scoreboard. Button handlers keep hold of the
 * GameUI, so it has to outlive the buttons. Building order is drawing order: name tags lowest,
 * then bars and pop-ups, then the dialogs.
 */
#include "scenes/CourseHud.h"

#include <memory>
#include <string>
#include <vector>

#include "course/GameUI.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/BackAction.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "scenes/UiKit.h"
#include "shot/GameManager.h"
#include "shot/SeatColours.h"

namespace df {

namespace {

// Anchors are fractions of the parent with y counting upwards, so an offset that moves down from
// kTop is negative and one that moves up from kBottom is positive.
constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kBottom{0.5f, 0.0f};
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kLeft{0.0f, 0.5f};
constexpr Vector2 kRight{1.0f, 0.5f};
constexpr Color kBar{0.04f, 0.14f, 0.16f, 0.9f};

// The scoreboard's columns, canvas units: name, nine cells a line, the nine's sum, the total.
constexpr float kNameWidth = 160.0f;
constexpr float kCellWidth = 74.0f;
constexpr float kNineWidth = 90.0f;
constexpr float kTotalWidth = 110.0f;
// 160 + 9 * 74 + 90 + 110 = 1026, which leaves 12 units on each side of the 1050 wide card.
// Widening the cells by 3 would add 27 and push the rows past its edges.
constexpr float kRowWidth = kNameWidth + 9 * kCellWidth + kNineWidth + kTotalWidth;
constexpr float kLineHeight = 52.0f;

// The colours a card is read by: better than par, par, worse, and a beaten best. Opaque, so
// an edge drawn beneath stays an edge.
constexpr Color kRowPlate = Color::Hex(0xF2E6D0);
constexpr Color kUnderParTint = Color::Hex(0x9ED98C);
constexpr Color kParTint = Color::Hex(0xFDFAF4);
constexpr Color kOverParTint = Color::Hex(0xF5AE96);
constexpr Color kNewBestEdge = Color::Hex(0xE0A100);
constexpr Color kMuted(0.36f, 0.33f, 0.3f, 1);

// The board from the top of its card down, canvas units.
constexpr float kHeaderTop = -200.0f;
// The header starts at -200 and is 156 high, so it ends at -356 and the first row follows 14 units
// below.
constexpr float kRowsTop = -370.0f;
// A row is two lines high, 104, and 18 units of card show before the next one: a step of 122.
constexpr float kRowStep = 2 * kLineHeight + 18.0f;
constexpr float kLegendHeight = 50.0f;
// Room for the taller of the two footers, the one shown when the course is finished. The card
// keeps this height during play too, so it does not change size at the end.
constexpr float kFinishedHeight = 400.0f;
constexpr float kFooterGap = 30.0f;

Text* Caption(Scene& scene, GameObject* parent, const std::string& name, const std::string& text,
              int size, Vector2 anchor, Vector2 box, Vector2 at, TextAnchor align, Color color) {
    Text* label = UiKit::Label(scene, parent, name, text, size, anchor, box, at, align);
    label->color = color;
    return label;
}

// Shared by each button that ends the round. The game manager is looked up at the press, not while
// building, so it may be assigned after the display is built but must be there before a press.
void LeaveToMenu(GameUI& ui) {
    ui.gameManager->LeaveCourse();
}

// The bar hangs 20 units below the top edge and is 310 high, so it ends at 330, inside the 350 of
// CourseHud::kTopBand. If it grows by more than 20, that band has to grow as well or the bar
// covers the hole.
void BuildTopBar(Scene& scene, GameObject* canvas, GameUI& ui, bool multiplayer) {
    GameObject* bar =
        UiKit::Panel(scene, canvas, "TopBar", kTop, {1040, 310}, {0, -20}, kBar)->gameObject();
    ui.courseName = Caption(scene, bar, "CourseName", "", 44, {0, 1}, {480, 64}, {40, -24},
                            TextAnchor::MiddleLeft, Theme::kCoin);
    ui.courseName->bold = true;
    ui.courseInfo = Caption(scene, bar, "CourseInfo", "", 40, {0, 1}, {480, 120}, {40, -96},
                            TextAnchor::UpperLeft, Theme::kInkLight);

    if (multiplayer) {
        // One line per seat, its ball colour beside the name; seats not taken stay hidden.
        for (int seat = 0; seat < SeatColours::kSeats; ++seat) {
            // Fits the right half of the bar: the line covers x 560 to 1000 and its swatch 524 to
            // 550, just clear of the course name's box, which ends at 520. Lines step down by 50,
            // so the fourth ends at 222, above the turn text that starts 232 below the bar's top.
            Text* line =
                Caption(scene, bar, "StrokeLine" + std::to_string(seat + 1), "", 34, {1, 1},
                        {440, 50}, {-40, -22.0f - 50.0f * static_cast<float>(seat)},
                        TextAnchor::MiddleLeft, Theme::kInkLight);
            line->shrinkToFit = true;
            GameObject* swatch =
                UiKit::Box(scene, line->gameObject(), "Swatch", kLeft, {26, 26}, {-36, 0});
            auto* chip = swatch->AddComponent<Image>(SeatColours::Of(seat), 6.0f);
            chip->outlineColor = Theme::kInk;
            chip->outlineWidth = 2.0f;
            line->gameObject()->SetActive(false);
            ui.strokeLines.push_back(line);
        }
    } else {
        Caption(scene, bar, "StrokeCaption", "STROKES", 30, {1, 1}, {300, 50}, {-40, -30},
                TextAnchor::MiddleCenter, Theme::kInkLight)
            ->bold = true;
        Text* strokes = Caption(scene, bar, "StrokeText", "0", 96, {1, 1}, {300, 130}, {-40, -80},
                                TextAnchor::MiddleCenter, Theme::kCoin);
        strokes->bold = true;
        // No GameUI field is set for this counter, so the tag is the handle by which other code
        // can find it. In hot seat no object with this tag is built here; the lines in strokeLines
        // take its place.
        strokes->gameObject()->SetTag("StrokeText");
    }
    Text* turn = Caption(scene, bar, "PlayerTurn", "", 46, kBottom, {1000, 64}, {0, 14},
                         TextAnchor::MiddleCenter, Theme::kCoin);
    turn->bold = true;
    // One line whatever the name, also while a computer's seat says it is thinking.
    turn->shrinkToFit = true;
    // Starts hidden in both modes and is reached through playerTurnText.
    turn->gameObject()->SetActive(false);
    ui.playerTurnText = turn;
}

// Builds the question hidden and returns it, so that the caller can hand it to the MENU button.
// Dialog gives back two objects: the whole dialog, which is switched on and off, and through the
// last argument the card that holds the contents.
GameObject* BuildConfirm(Scene& scene, GameObject* canvas, GameUI& ui) {
    GameObject* card = nullptr;
    GameObject* dialog = UiKit::Dialog(scene, canvas, "LeaveCourse", {900, 560}, &card);
    Caption(scene, card, "Title", "<b>Leave this course?</b>", 60, kTop, {820, 100}, {0, -70},
            TextAnchor::MiddleCenter, Theme::kInk);
    Caption(scene, card, "Body", "The scores of this round are not kept.", 40, kTop, {820, 130},
            {0, -200}, TextAnchor::MiddleCenter, Theme::kInk);
    // The handler copies the dialog pointer, since the local variable is gone by the time the
    // button is pressed. The back action presses this button as well, so going back from the
    // question means staying.
    Button* stay = UiKit::MakeButton(scene, card, "Stay", "STAY", kBottom, {360, 130}, {-200, 60},
                                     Theme::kSecondary, [dialog] { dialog->SetActive(false); });
    BackAction::Press(dialog, stay);
    // This captures the GameUI itself through the reference parameter, so the handler stays valid
    // after this function returns, for as long as the GameUI lives.
    UiKit::MakeButton(scene, card, "Leave", "LEAVE", kBottom, {360, 130}, {200, 60}, Theme::kDanger,
                      [&ui] { LeaveToMenu(ui); });
    dialog->SetActive(false);
    return dialog;
}

// The question is built later, over everything; the button finds it through the slot. The
// buttons stand above the banner's strip, the bottom 100 units, which stays up from the menus,
// and below the hole: framed in the 1380 units between the bands, its grid never comes lower
// than 214.
void BuildBottomBar(Scene& scene, GameObject* canvas, GameUI& ui,
                    std::shared_ptr<GameObject*> confirm) {
    GameUI* display = &ui;
    // 100 high from 110 up, the buttons end at 210, 4 units under the lowest grid. With centres
    // 250 to each side and 340 wide, they leave 160 free between them.
    UiKit::MakeButton(scene, canvas, "ScoresButton", "SCORES", kBottom, {340, 100}, {-250, 110},
                      Theme::kSecondary, [display] { display->ToggleScoreBoard(); });
    Button* menu = UiKit::MakeButton(scene, canvas, "MenuButton", "MENU", kBottom, {340, 100},
                                     {250, 110}, Theme::kPrimary, [confirm] {
                                         // The slot is empty until Build has made the dialog, and
                                         // the handler reads it at the press rather than copying
                                         // its value now, which would still be null.
                                         if (*confirm) {
                                             (*confirm)->SetActive(true);
                                         }
                                     });
    // With nothing up, back asks whether to leave.
    BackAction::Press(menu->gameObject(), menu);
}

// The offset of a cell's line from the middle of its row: holes 1-9 (k below 9) go on the upper
// line, the others on the lower. With 52 unit lines that is 26 or -26.
float LineY(int k, float lineHeight) {
    return k < 9 ? lineHeight / 2 : -lineHeight / 2;
}

// Behind each cell a chip coloured by the hole's result.
void ScoreTints(Scene& scene, GameObject* row, float lineHeight) {
    GameObject* tints =
        UiKit::Box(scene, row, "Tints", kLeft, {9 * kCellWidth, 2 * lineHeight}, {kNameWidth, 0});
    for (int k = 0; k < GameUI::kScoreCells; ++k) {
        // The chip is 6 smaller than its cell both ways and shifted by 3, so neighbours stay 6
        // apart. Cell 13 is column 4 of the lower line: x = 74 * 4 + 3 = 299, y = -26.
        GameObject* chip = UiKit::Box(
            scene, tints, "Tint" + std::to_string(k), kLeft, {kCellWidth - 6, lineHeight - 6},
            {kCellWidth * static_cast<float>(k % 9) + 3, LineY(k, lineHeight)});
        // Clear until the hole has a result to show. The outline's width is set here already, so
        // marking a cell later is only a matter of colours.
        auto* image = chip->AddComponent<Image>(Color::Clear(), 12.0f);
        image->outlineWidth = 7.0f;
    }
}

// A row of the board: a name, 18 cells on two lines (holes 1-9 over 10-18), the sums of the
// two nines beside them, the total over the score against par.
GameObject* ScoreRow(Scene& scene, GameObject* card, const std::string& name, float y, float height,
                     bool header) {
    // Only the row object is handed to the GameUI, so the parts inside have to be reached from it.
    // Their names and order are therefore part of the contract: change them together with the code
    // that looks them up.
    GameObject* row = UiKit::Box(scene, card, name, kTop, {kRowWidth, height}, {0, y});
    if (!header) {
        auto* plate = row->AddComponent<Image>(kRowPlate, 18.0f);
        plate->outlineWidth = 7.0f;
        // The seat's ball colour beside its name (hot seat only).
        GameObject* swatch = UiKit::Box(scene, row, "Swatch", kLeft, {16, height - 24}, {4, 0});
        auto* chip = swatch->AddComponent<Image>(Color::White(), 6.0f);
        chip->outlineColor = Theme::kInk;
        chip->outlineWidth = 2.0f;
        swatch->SetActive(false);
    }
    // Starts at 20 to clear the swatch and is 140 wide, ending at 160 where the cells begin.
    Text* label = Caption(scene, row, "Name", header ? "HOLE" : "", header ? 30 : 34, kLeft,
                          {kNameWidth - 20, height}, {20, 0}, TextAnchor::MiddleLeft, Theme::kInk);
    label->bold = true;
    // A long name shrinks on its lines rather than running into the next row.
    label->shrinkToFit = true;
    float lineHeight = height / 2;
    if (!header) {
        // Built before the cells so that the numbers are drawn over the chips.
        ScoreTints(scene, row, lineHeight);
    }
    GameObject* cells =
        UiKit::Box(scene, row, "Score", kLeft, {9 * kCellWidth, height}, {kNameWidth, 0});
    for (int k = 0; k < GameUI::kScoreCells; ++k) {
        // The column repeats every nine cells: k = 4 and k = 13 both give x = 296, one above the
        // other.
        float x = kCellWidth * static_cast<float>(k % 9);
        Text* cell = Caption(scene, cells, "Cell" + std::to_string(k), "", header ? 28 : 36, kLeft,
                             {kCellWidth - 4, lineHeight}, {x, LineY(k, lineHeight)},
                             TextAnchor::MiddleCenter, header ? kMuted : Theme::kInk);
        // "par 20" is as wide as its cell: it shrinks rather than breaking its line.
        cell->shrinkToFit = header;
    }
    float nineX = kNameWidth + 9 * kCellWidth;
    // Passing nine * 9 to LineY gives 0 or 9, the first cell of each nine, so a sum always sits on
    // the same line as the cells it adds up.
    for (int nine = 0; nine < 2; ++nine) {
        Text* sum = Caption(scene, row, nine == 0 ? "Out" : "In", "", header ? 28 : 36, kLeft,
                            {kNineWidth, lineHeight}, {nineX, LineY(nine * 9, lineHeight)},
                            TextAnchor::MiddleCenter, header ? kMuted : Theme::kInk);
        sum->bold = !header;
        sum->shrinkToFit = header;
    }
    // In a seat's row the total takes the upper line and leaves the lower one to ToPar. The header
    // has no ToPar, so its caption spans both lines.
    Text* total =
        Caption(scene, row, "TotalScore", header ? "TOTAL" : "0", header ? 28 : 44, kRight,
                {kTotalWidth, header ? height : lineHeight}, {0, header ? 0 : lineHeight / 2},
                TextAnchor::MiddleCenter, header ? kMuted : Theme::kPrimaryDark);
    total->bold = true;
    if (!header) {
        Caption(scene, row, "ToPar", "", 34, kRight, {kTotalWidth, lineHeight},
                {0, -lineHeight / 2}, TextAnchor::MiddleCenter, Theme::kInk)
            ->bold = true;
    }
    return row;
}

// What the tints mean, on the line below the rows.
void BuildLegend(Scene& scene, GameObject* card, float y, bool multiplayer) {
    struct Entry {
        const char* caption;
        Color fill;
        Color edge;
    };
    std::vector<Entry> entries{{"under par", kUnderParTint, Theme::kPanelEdge},
                               {"par", kParTint, Theme::kPanelEdge},
                               {"over par", kOverParTint, Theme::kPanelEdge}};
    // The edge marks a personal best for a hole, which only the one player board explains here.
    if (!multiplayer) {
        entries.push_back({"new hole best", kRowPlate, kNewBestEdge});
    }
    GameObject* legend =
        UiKit::Box(scene, card, "Legend", kTop, {kRowWidth, kLegendHeight}, {0, y});
    float x = 10.0f;
    for (const Entry& entry : entries) {
        GameObject* chip = UiKit::Box(scene, legend, std::string("Chip ") + entry.caption, kLeft,
                                      {44, 36}, {x, 0});
        auto* image = chip->AddComponent<Image>(entry.fill, 10.0f);
        image->outlineColor = entry.edge;
        // The best's edge is drawn 7 wide, as on the rows' own chips, so the sample looks like the
        // real thing. Comparing with kNewBestEdge is what picks it out, so no other entry may use
        // that colour as its edge.
        image->outlineWidth = entry.edge == kNewBestEdge ? 7.0f : 2.0f;
        // An estimate of 16 units a character at size 28, with shrinkToFit to catch a caption that
        // runs wider. "under par" gets 144, so the next chip starts at 10 + 54 + 144 + 40 = 248.
        // With four entries the last caption ends at 874, inside the 1026 of the row.
        float width = 16.0f * static_cast<float>(std::string(entry.caption).size());
        Caption(scene, legend, entry.caption, entry.caption, 28, kLeft, {width, kLegendHeight},
                {x + 54, 0}, TextAnchor::MiddleLeft, Theme::kInk)
            ->shrinkToFit = true;
        x += 54 + width + 40;
    }
}

void BuildScoreBoard(Scene& scene, GameObject* canvas, GameUI& ui, bool multiplayer) {
    // One player has one row; hot seat has a row for every seat.
    int rows = multiplayer ? CourseHud::kMaxPlayers : 1;
    // Everything below the rows follows from their number. One row puts the legend at -370 - 122 -
    // 4 = -496 and makes the card 996 high; four rows give -862 and 1362.
    float legendTop = kRowsTop - kRowStep * static_cast<float>(rows) - 4;
    float height = -legendTop + kLegendHeight + 20 + kFinishedHeight + kFooterGap;
    GameObject* card = nullptr;
    ui.scoreBoard = UiKit::Dialog(scene, canvas, "ScoreBoard", {1050, height}, &card);
    Caption(scene, card, "Title", "<b>Scoreboard</b>", 64, kTop, {900, 90}, {0, -40},
            TextAnchor::MiddleCenter, Theme::kInk);
    ui.courseRecordText = Caption(scene, card, "CourseRecord", "", 36, kTop, {900, 56}, {0, -130},
                                  TextAnchor::MiddleCenter, Theme::kPrimaryDark);
    ui.courseRecordText->bold = true;
    ui.scoreHeader = ScoreRow(scene, card, "Header", kHeaderTop, 2 * 78.0f, true);
    // Every row exists in both modes, so playerScores has the same length in each. With one player
    // the card has room for the first only: the second would start at -492, on top of the legend,
    // so the others have to stay hidden.
    for (int i = 0; i < CourseHud::kMaxPlayers; ++i) {
        GameObject* row =
            ScoreRow(scene, card, "Row" + std::to_string(i),
                     kRowsTop - kRowStep * static_cast<float>(i), 2 * kLineHeight, false);
        row->SetActive(false);
        ui.playerScores.push_back(row);
    }
    BuildLegend(scene, card, legendTop, multiplayer);
    // The GameUI gets the very colours the legend was drawn with, so the board and its key cannot
    // drift apart.
    ui.underParTint = kUnderParTint;
    ui.parTint = kParTint;
    ui.overParTint = kOverParTint;
    ui.newBestEdge = kNewBestEdge;

    GameUI* display = &ui;
    // The two footers share the bottom of the card, so only one may be shown at a time. Back is
    // tied to the footer rather than to the board: it presses CLOSE during play and MENU once the
    // course is finished.
    GameObject* playing = UiKit::Box(scene, card, "Playing", kBottom, {1000, 150}, {0, kFooterGap});
    Button* close =
        UiKit::MakeButton(scene, playing, "Close", "CLOSE", kCentre, {360, 130}, {0, 0},
                          Theme::kSecondary, [display] { display->scoreBoard->SetActive(false); });
    BackAction::Press(playing, close);
    ui.scoreBoardPlaying = playing;

    GameObject* finished =
        UiKit::Box(scene, card, "Finished", kBottom, {1000, kFinishedHeight}, {0, kFooterGap});
    ui.winnerText = Caption(scene, finished, "Done", "<b>Course complete!</b>", 50, kTop,
                            {1000, 70}, {0, 0}, TextAnchor::MiddleCenter, Theme::kSuccessDark);
    ui.newRecordText = Caption(scene, finished, "NewRecord", "", 46, kTop, {1000, 66}, {0, -70},
                               TextAnchor::MiddleCenter, kNewBestEdge);
    ui.standingsText = Caption(scene, finished, "Standings", "", 36, kTop, {1000, 110}, {0, -140},
                               TextAnchor::MiddleCenter, Theme::kInk);
    ui.newRecordText->bold = true;
    ui.newRecordText->gameObject()->SetActive(false);
    // Shares the footer's lowest line with the MENU button: the text covers -480 to 120 around the
    // centre and the button 160 to 480.
    ui.menuCountdown = Caption(scene, finished, "Countdown", "", 36, kBottom, {600, 120}, {-180, 0},
                               TextAnchor::MiddleLeft, Theme::kInk);
    Button* menu = UiKit::MakeButton(scene, finished, "Menu", "MENU", kBottom, {320, 122}, {320, 0},
                                     Theme::kPrimary, [&ui] { LeaveToMenu(ui); });
    BackAction::Press(finished, menu);
    finished->SetActive(false);
    ui.scoreBoardFinished = finished;
    ui.scoreBoard->SetActive(false);
}

void BuildNameTags(Scene& scene, GameObject* canvas, GameUI& ui) {
    GameObject* layer = UiKit::Box(scene, canvas, "NameTags", kCentre, {1080, 1920});
    // Stretched over the whole canvas, so a tag's position counts from the middle of the screen.
    layer->GetComponent<RectTransform>()->Stretch();
    for (int i = 0; i < CourseHud::kMaxPlayers; ++i) {
        // The tags start hidden on the same spot, so each needs a position before it is shown.
        // Their order in playerNameTags is that of the rows in playerScores.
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

    // Unlike the hole score above, whose text is filled in later, this one carries its words from
    // the start.
    Text* water = Caption(scene, canvas, "WaterWord", "Water! +1", 56, kCentre, {420, 90}, {0, 0},
                          TextAnchor::MiddleCenter, Color::Hex(0xDDF3FF));
    water->bold = true;
    water->wrap = false;
    water->shadowColor = Color(0, 0, 0, 0.75f);
    water->shadowOffset = {0.0f, 4.0f};
    water->gameObject()->SetActive(false);
    ui.waterText = water;
}

// Leaving is the only way out of this panel: its button and the back action both end the course.
// The reason is empty until other code writes it to cantPlayText.
void BuildCantPlay(Scene& scene, GameObject* canvas, GameUI& ui) {
    GameObject* card = nullptr;
    GameObject* panel = UiKit::Dialog(scene, canvas, "CantPlay", {960, 640}, &card);
    Caption(scene, card, "Title", "<b>This course can't be played</b>", 56, kTop, {880, 100},
            {0, -70}, TextAnchor::MiddleCenter, Theme::kDanger)
        ->shrinkToFit = true;
    ui.cantPlayText = Caption(scene, card, "Reason", "", 38, kTop, {860, 260}, {0, -180},
                              TextAnchor::UpperCenter, Theme::kInk);
    Button* back = UiKit::MakeButton(scene, card, "Back", "COURSE MENU", kBottom, {520, 140},
                                     {0, 60}, Theme::kPrimary, [&ui] { LeaveToMenu(ui); });
    BackAction::Press(panel, back);
    panel->SetActive(false);
    ui.cantPlayPanel = panel;
}

}  // namespace

// Expects a GameUI whose lists are still empty, since the builders append to them; a second call
// on the same one would leave two sets of lines, rows and tags.
void CourseHud::Build(Scene& scene, GameUI& ui, bool multiplayer) {
    GameObject* canvas = UiKit::Canvas(scene, "HUD");
    BuildNameTags(scene, canvas, ui);
    BuildTopBar(scene, canvas, ui, multiplayer);
    // A shared slot, because the MENU button has to be built before the dialog it opens. The
    // button's handler owns a share, so the slot outlives this function.
    auto confirm = std::make_shared<GameObject*>(nullptr);
    BuildBottomBar(scene, canvas, ui, confirm);
    BuildPopUp(scene, canvas, ui);
    // Dialogs last so they cover the bars.
    BuildScoreBoard(scene, canvas, ui, multiplayer);
    *confirm = BuildConfirm(scene, canvas, ui);
    BuildCantPlay(scene, canvas, ui);
}

}  // namespace df
