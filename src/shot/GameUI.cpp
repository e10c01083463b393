/*
 * Drives the text and panels of the play display from the state held by the game manager: stroke
 * counts, name tags, the scoreboard and the end-of-course countdown. The scoreboard is laid out by
 * SetScoreBoardPlayers, while UpdateScoreBoardPlayers refills its numbers each time the board is
 * opened. Per-frame work is limited to the countdown and to moving the name tags after the balls.
 * The rest runs when called, and most optional widgets are tested for null so that a mode without
 * them can share the component.
 */
#include "shot/GameUI.h"

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shot/Ball.h"
#include "shot/GameManager.h"
#include "shot/MouseManager.h"

namespace df {

namespace {

Text* ChildText(GameObject* row, const char* name) {
    Transform* child = row->transform().Find(name);
    return child ? child->gameObject()->GetComponent<Text>() : nullptr;
}

// Gives null for a missing parent, a k past the children present or a k past kScoreCells, so
// callers can loop over holes without checking the row's size. k must not be negative.
Text* Cell(Transform* cells, int k) {
    if (!cells || k >= cells->childCount() || k >= GameUI::kScoreCells) {
        return nullptr;
    }
    return cells->GetChild(k)->gameObject()->GetComponent<Text>();
}

}  // namespace

void GameUI::Awake() {
    strokeText = scene().FindComponentWithTag<Text>("StrokeText");
}

// Single play shows the bare number of seat 0, so the roster must already hold a player. In
// multiplayer each entry begins with a newline, which leaves the first line of the text blank.
void GameUI::UpdatePlayerStrokeUI() {
    if (!gameManager->isMultiplayer) {
        strokeText->text = std::to_string(gameManager->players[0].curStroke);
        return;
    }
    std::string text;
    for (int i = 0; i < gameManager->playerCount; ++i) {
        const Player& p = gameManager->players[static_cast<std::size_t>(i)];
        text += "\n" + p.name + "'s Stroke: <size=30>" + std::to_string(p.curStroke) + "</size>";
    }
    strokeText->text = text;
}

void GameUI::SetPlayerNameTags() {
    for (std::size_t i = 0; i < playerNameTags.size(); ++i) {
        // Tags without a matching player are left as they are, not hidden.
        if (static_cast<int>(i) < gameManager->playerCount && i < gameManager->players.size()) {
            playerNameTags[i]->gameObject()->SetActive(true);
            playerNameTags[i]->text = gameManager->players[i].name;
        }
    }
}

void GameUI::Update() {
    // A negative menuAt_ means no countdown is running; ShowCourseComplete sets it.
    if (menuCountdown && menuAt_ >= 0.0) {
        // Rounded up, so 2.3 s left reads "3 s" and 0 appears only once the time is reached. This
        // only displays the time; it does not leave the scene.
        double left = std::ceil(menuAt_ - engine().time().time());
        menuCountdown->text = "Back to " + leavingTo + " in " +
                              std::to_string(left > 0 ? static_cast<int>(left) : 0) + " s";
    }
    MoveNameTags();
}

void GameUI::MoveNameTags() {
    if (!gameManager || gameManager->players.empty() || !gameManager->isMultiplayer) {
        return;
    }
    if (!camera_) {
        camera_ = Camera::main(scene());  // once: the lookup walks every object
    }
    Camera* camera = camera_;
    // The tags sit where the aiming arrow goes: they fade while a shot is aimed.
    bool aiming = gameManager->aim && gameManager->aim->ArrowLineRendere &&
                  gameManager->aim->ArrowLineRendere->gameObject()->activeInHierarchy();
    for (std::size_t i = 0; i < gameManager->players.size() && i < playerNameTags.size(); ++i) {
        const Player& p = gameManager->players[i];
        GameObject* tag = playerNameTags[i]->gameObject();
        // Hidden afresh each frame rather than for good: once the player has an unsunk ball again,
        // the SetActive(true) below brings the tag back.
        if (p.sunkBall || !p.ball) {
            tag->SetActive(false);
            continue;
        }
        Vector3 above = p.ball->transform().position() + Vector3(0, kNameTagLift, 0);
        // Balls sharing a spot (every tee) get their tags stacked, not piled up.
        above.y += kNameTagStack * static_cast<float>(BallsNear(i));
        // A tag on the canvas follows the ball's point on the screen.
        auto* rect = tag->GetComponent<RectTransform>();
        if (rect && camera) {
            Vector3 screen = camera->WorldToScreenPoint(above);
            rect->SetScreenPosition({screen.x, screen.y});
        } else {
            // Without a RectTransform or a camera the tag is placed directly at the world
            // position.
            tag->transform().SetPosition(above);
        }
        playerNameTags[i]->color.a = aiming ? kAimingTagAlpha : 1.0f;
        tag->SetActive(true);
    }
}

// Counts only lower seats, so tags that share a spot get different heights: three balls on one tee
// give 0, 1 and 2 steps of kNameTagStack. Sunk balls are skipped because their tags are hidden.
// The given player's ball must not be null, which MoveNameTags checks first.
int GameUI::BallsNear(std::size_t player) const {
    const auto& players = gameManager->players;
    Vector3 at = players[player].ball->transform().position();
    int near = 0;
    for (std::size_t j = 0; j < player; ++j) {
        if (!players[j].sunkBall && players[j].ball &&
            Vector3::Distance(players[j].ball->transform().position(), at) < kNameTagStack) {
            ++near;
        }
    }
    return near;
}

void GameUI::SetScoreBoard() {
    if (!scoreBoard) {
        return;  // the level mode has no scoreboard
    }
    scoreBoard->SetActive(true);
    UpdateScoreBoardPlayers();
}

void GameUI::ToggleScoreBoard() {
    if (!scoreBoard) {
        return;
    }
    // Once the course is finished the board can no longer be closed here; a toggle then just
    // refreshes it.
    if (scoreBoard->activeSelf() && !gameManager->courseFinished) {
        scoreBoard->SetActive(false);
    } else {
        SetScoreBoard();
    }
}

int GameUI::HoleCount() const {
    return gameManager->HoleCount();
}

void GameUI::UpdateScoreBoardPlayers() {
    for (int i = 0; i < gameManager->playerCount && i < static_cast<int>(playerScores.size()) &&
                    i < static_cast<int>(gameManager->players.size());
         ++i) {
        const Player& p = gameManager->players[static_cast<std::size_t>(i)];
        GameObject* row = playerScores[static_cast<std::size_t>(i)];
        Transform* cells = row->transform().Find("Score");
        for (int k = 0; k < HoleCount() && k < static_cast<int>(p.scores.size()); ++k) {
            if (Text* cell = Cell(cells, k)) {
                int score = p.scores[static_cast<std::size_t>(k)];
                // A zero is left blank but still takes part in the sum: scores 3, 0, 4 show as
                // "3", "", "4" with a total of 7.
                cell->text = score == 0 ? "" : std::to_string(score);
            }
        }
        int total = 0;
        for (int score : p.scores) {
            total += score;
        }
        if (Text* totalText = ChildText(row, "TotalScore")) {
            totalText->text = std::to_string(total);
        }
    }
}

// Only hides, never shows again, so a row trimmed for a short course stays trimmed.
void GameUI::HideCellsBeyondHoleCount(GameObject* row) {
    Transform* cells = row->transform().Find("Score");
    if (!cells) {
        return;
    }
    for (int k = HoleCount(); k < cells->childCount() && k < kScoreCells; ++k) {
        cells->GetChild(k)->gameObject()->SetActive(false);
    }
}

// Cells sit on two lines, holes 1-9 over 10-18; a course of nine holes or fewer has only the
// first line, so it moves to the middle of its row.
void GameUI::CentreSingleLine(GameObject* row) {
    Transform* cells = row->transform().Find("Score");
    auto* rect = cells ? cells->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (rect && HoleCount() <= kScoreCells / 2) {
        // The first line's middle lies a quarter of the height above the row's middle, hence the
        // division by 4. The shift is relative, so each further call would move the row again.
        rect->anchoredPosition.y -= rect->sizeDelta.y / 4;
    }
}

void GameUI::SetScoreBoardPlayers() {
    FillHeader();
    if (scoreHeader) {
        CentreSingleLine(scoreHeader);
    }
    // Every row is shifted, including those that stay unused.
    for (GameObject* row : playerScores) {
        CentreSingleLine(row);
    }
    if (gameManager->isMultiplayer) {
        for (std::size_t i = 0; i < gameManager->players.size() && i < playerScores.size(); ++i) {
            GameObject* row = playerScores[i];
            row->SetActive(true);
            if (Text* name = ChildText(row, "Name")) {
                name->text = gameManager->players[i].name;
            }
            HideCellsBeyondHoleCount(row);
        }
        return;
    }
    if (playerScores.empty()) {
        return;
    }
    // A lone player uses the first row, labelled "Score" in place of a name.
    GameObject* row = playerScores[0];
    row->SetActive(true);
    if (Text* name = ChildText(row, "Name")) {
        name->text = "Score";
    }
    HideCellsBeyondHoleCount(row);
}

// Hole numbers over their pars, one cell per hole like the rows below.
void GameUI::FillHeader() {
    if (!scoreHeader) {
        return;
    }
    Transform* cells = scoreHeader->transform().Find("Score");
    for (int k = 0; k < HoleCount(); ++k) {
        if (Text* cell = Cell(cells, k)) {
            // HoleCount() must not exceed the course's list of holes, since the index is not
            // checked here.
            int par = (*gameManager->course->holes)[static_cast<std::size_t>(k)].par;
            cell->text = "<b>" + std::to_string(k + 1) + "</b>\n<size=26>par " +
                         std::to_string(par) + "</size>";
        }
    }
    HideCellsBeyondHoleCount(scoreHeader);
}

// Grows the text, holds it for half a second, then shrinks and hides it. The caller sets the
// wording beforehand, and the text object must outlive the routine, which keeps a reference to its
// transform between frames.
Routine GameUI::HoleScoreTextPopUp() {
    Transform& pop = holeScoreText->gameObject()->transform();
    holeScoreText->gameObject()->SetActive(true);
    pop.SetLocalScale({0, 0, 0});
    // Each frame covers a share of the remaining distance, so the scale nears 1 without landing on
    // it and the loop ends at 0.99. At 60 frames a second the share is about 0.17, which takes
    // some 26 frames.
    while (pop.localScale().x < 0.99f) {
        float t = 10.0f * engine().time().deltaTime();
        pop.SetLocalScale(Vector3::Lerp(pop.localScale(), {1, 1, 1}, t));
        co_await NextFrame{};
    }
    co_await WaitForSeconds{0.5f};
    while (pop.localScale().x > 0.01f) {
        float t = 10.0f * engine().time().deltaTime();
        pop.SetLocalScale(Vector3::Lerp(pop.localScale(), {0, 0, 0}, t));
        co_await NextFrame{};
    }
    holeScoreText->gameObject()->SetActive(false);
}

void GameUI::ShowCourseComplete() {
    if (scoreBoardPlaying) {
        scoreBoardPlaying->SetActive(false);
    }
    if (scoreBoardFinished) {
        scoreBoardFinished->SetActive(true);
    }
    // Arms the countdown in Update, on the same clock; calling this again starts the delay over.
    menuAt_ = engine().time().time() + GameManager::kMenuDelay;
}

void GameUI::ShowCourseProblem(const std::string& problem) {
    if (cantPlayText) {
        cantPlayText->text = problem;
    }
    if (cantPlayPanel) {
        cantPlayPanel->SetActive(true);
    }
}

}  // namespace df
