#include "shot/GameManager.h"

#include "course/CourseReader.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"
#include "progress/ProgressKeys.h"
#include "shot/Ball.h"
#include "shot/GameUI.h"

namespace df {

void GameManager::Start() {
    SettingsStore& store = engine().settings();
    isMultiplayer = !levelMode && ProgressKeys::IsSet(store, ProgressKeys::kIsMultiplayer);
    if (isMultiplayer) {
        playerCount = ProgressKeys::Get(store, ProgressKeys::kPlayerCount);
        if (playerCount < 1) {
            // A roster without players would leave nobody to shoot.
            engine().log().Write("PlayerCount " + std::to_string(playerCount) +
                                 " is below 1: playing with one player");
            isMultiplayer = false;
        }
    }
    if (isMultiplayer) {
        players.resize(static_cast<std::size_t>(playerCount));
        for (int i = 0; i < playerCount; ++i) {
            players[static_cast<std::size_t>(i)].name =
                store.GetString(ProgressKeys::PlayerName(i), "");
        }
    } else {
        playerCount = 1;
        players.assign(1, Player{});
    }
    LoadCourse(levelMode ? "" : store.GetString(ProgressKeys::kCourse, ""));
}

// The course mode needs the named course before the balls are built; the
// level mode names none. A course that cannot be read is played as one of no holes.
void GameManager::LoadCourse(const std::string& courseName) {
    if (isMultiplayer && !courseName.empty()) {
        if (auto bytes = engine().resources().ReadBytes("Courses/" + courseName)) {
            CourseReadResult read = CourseReader::Read(*bytes, courseName);
            if (read.ok()) {
                course = std::move(read.course);
            } else {
                engine().log().Write(read.error);
            }
        } else {
            engine().log().Write("No course named " + courseName);
        }
    }
    BuildCourse();
}

void GameManager::BuildCourse() {
    if (isMultiplayer) {
        BuildMultiplayerBalls();
    } else {
        BindSinglePlayerBall();
    }
    curHole = 1;
}

void GameManager::BuildMultiplayerBalls() {
    Random& random = engine().random();
    std::size_t holes = course && course->holes ? course->holes->size() : 0;
    for (int i = 0; i < playerCount; ++i) {
        GameObject* first = scene().Instantiate(golfBallPrefab, Vector3{});
        GameObject* second = scene().Instantiate(golfBallPrefab, Vector3{} + ObjectBall);
        std::string name = "Player" + std::to_string(i);
        first->SetName(name);
        first->transform().SetParent(courseParent ? &courseParent->transform() : nullptr);
        if (auto* sprite = first->GetComponentInChildren<SpriteRenderer>(true)) {
            sprite->color = Color(random.Range(0.0f, 1.0f), random.Range(0.0f, 1.0f),
                                  random.Range(0.0f, 1.0f), 1.0f);
        }
        second->SetName(name);
        second->transform().SetParent(courseParent ? &courseParent->transform() : nullptr);
        if (auto* sprite = second->GetComponentInChildren<SpriteRenderer>(true)) {
            sprite->color = Color(random.Range(0.0f, 3.0f), random.Range(0.0f, 2.0f),
                                  random.Range(0.0f, 5.0f), 1.0f);
        }
        Player& player = players[static_cast<std::size_t>(i)];
        player.ball = first->GetComponent<Ball>();
        player.ball->gameManager = this;
        player.scores.assign(holes, 0);
    }
    curBall = players[0].ball;
    curPlayerTurn = 0;
    ballsLeft = playerCount;
    if (ui && ui->playerTurnText) {
        ui->playerTurnText->gameObject()->SetActive(true);
        SetTurnLabel();
    }
    if (ui) {
        ui->UpdatePlayerStrokeUI();
        ui->SetPlayerNameTags();
    }
}

void GameManager::BindSinglePlayerBall() {
    if (courseParent) {
        ballObj->transform().SetParent(&courseParent->transform());
    }
    Ball* ball = ballObj->GetComponent<Ball>();
    ball->gameManager = this;
    players[0].ball = ball;
    curBall = ball;
}

void GameManager::NextPlayerTurn() {
    // With every ball sunk there is nobody to pass to: the turn stays.
    bool anyLeft = false;
    for (const Player& p : players) {
        anyLeft = anyLeft || !p.sunkBall;
    }
    if (anyLeft) {
        do {
            curPlayerTurn = (curPlayerTurn + 1) % playerCount;
        } while (players[static_cast<std::size_t>(curPlayerTurn)].sunkBall);
    }
    Player& player = players[static_cast<std::size_t>(curPlayerTurn)];
    curBall = player.ball;
    SetTurnLabel();
}

void GameManager::SetTurnLabel() {
    if (ui && ui->playerTurnText) {
        ui->playerTurnText->text =
            players[static_cast<std::size_t>(curPlayerTurn)].name + "'s Turn";
    }
}

void GameManager::SetPlayerStroke() {
    players[static_cast<std::size_t>(curPlayerTurn)].curStroke = 2;
}

void GameManager::Update() {
    if (courseFinished) {
        return;
    }
    Input& input = engine().input();
    if (input.GetKeyDown("Tab") && ui) {
        ui->SetScoreBoard();
    }
    if (input.GetKeyUp("Tab") && ui && ui->scoreBoard) {
        ui->scoreBoard->SetActive(false);
    }
}

}  // namespace df
