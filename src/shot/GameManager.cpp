#include "shot/GameManager.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/SettingsStore.h"
#include "progress/CourseHandOver.h"
#include "progress/ProgressKeys.h"
#include "shot/Ball.h"
#include "shot/CourseHooks.h"
#include "shot/RosterListener.h"
#include "shot/SeatColours.h"

namespace df {

void GameManager::Start() {
    ReadPlayers();
    // Course play needs the named course before the balls are built; the level mode names
    // none.
    if (courseHooks) {
        courseHooks->LoadCourse(levelMode ? "" : CourseHandOver::ReadCourse(engine().settings()));
    }
    int holes = courseHooks ? courseHooks->HoleCount() : 0;
    if (isMultiplayer_) {
        BuildMultiplayerBalls(holes);
    } else {
        BindSinglePlayerBall(holes);
    }
    if (courseHooks && !levelMode) {
        courseHooks->BuildCourse();
    }
}

void GameManager::ReadPlayers() {
    SettingsStore& store = engine().settings();
    isMultiplayer_ =
        !levelMode && !onePlayer && ProgressKeys::IsSet(store, ProgressKeys::kIsMultiplayer);
    if (isMultiplayer_) {
        playerCount_ = ProgressKeys::Get(store, ProgressKeys::kPlayerCount);
        if (playerCount_ < 1) {
            // A roster without players would leave nobody to shoot.
            engine().log().Write("PlayerCount " + std::to_string(playerCount_) +
                                 " is below 1: playing with one player");
            isMultiplayer_ = false;
        }
    }
    // The display has a name tag and a scoreboard row for so many players, no more.
    if (isMultiplayer_ && seats > 0 && playerCount_ > seats) {
        engine().log().Write("PlayerCount " + std::to_string(playerCount_) + " is above " +
                             std::to_string(seats) + ": playing with " + std::to_string(seats));
        playerCount_ = seats;
    }
    if (isMultiplayer_) {
        players_.resize(static_cast<std::size_t>(playerCount_));
        for (int i = 0; i < playerCount_; ++i) {
            // Mark-up in a name would restyle the turn line and the stroke text; a player
            // without a name still needs one to tell the turns apart.
            std::string name =
                CourseHandOver::CleanName(store.GetString(ProgressKeys::PlayerName(i), ""));
            players_[static_cast<std::size_t>(i)].name =
                name.empty() ? "Player " + std::to_string(i + 1) : name;
        }
    } else {
        playerCount_ = 1;
        players_.assign(1, Player{});
    }
}

void GameManager::BuildMultiplayerBalls(int holes) {
    Transform* parent = courseParent ? &courseParent->transform() : nullptr;
    for (int i = 0; i < playerCount_; ++i) {
        GameObject* first = scene().Instantiate(golfBallPrefab, Vector3{});
        GameObject* second = scene().Instantiate(golfBallPrefab, Vector3{} + ObjectBall);
        std::string name = "Player" + std::to_string(i);
        first->SetName(name);
        first->transform().SetParent(parent);
        // Each seat's ball keeps its colour, so players tell their balls apart at a glance.
        if (auto* sprite = first->GetComponentInChildren<SpriteRenderer>(true)) {
            sprite->color = SeatColours::Of(i);
        }
        second->SetName(name);
        second->transform().SetParent(parent);
        // Nobody owns the second ball: left in play it would lie on the first hole for any
        // shot to knock about.
        second->SetActive(false);
        Player& player = players_[static_cast<std::size_t>(i)];
        player.ball = first->GetComponent<Ball>();
        player.ball->gameManager = this;
        player.scores.assign(static_cast<std::size_t>(holes), 0);
    }
    // The one-player ball has no player here.
    if (ballObj) {
        ballObj->SetActive(false);
    }
    curBall_ = players_[0].ball;
    curPlayerTurn_ = 0;
    ballsLeft_ = playerCount_;
    for (RosterListener* listener : listeners_) {
        listener->RosterBuilt();
    }
}

void GameManager::BindSinglePlayerBall(int holes) {
    if (courseParent) {
        ballObj->transform().SetParent(&courseParent->transform());
    }
    Ball* ball = ballObj->GetComponent<Ball>();
    ball->gameManager = this;
    players_[0].ball = ball;
    players_[0].scores.assign(static_cast<std::size_t>(holes), 0);
    curBall_ = ball;
}

void GameManager::AddListener(RosterListener* listener) {
    listeners_.push_back(listener);
}

void GameManager::NextPlayerTurn() {
    // With every ball sunk there is nobody to pass to: the turn stays.
    bool anyLeft =
        std::any_of(players_.begin(), players_.end(), [](const Player& p) { return !p.sunkBall; });
    if (anyLeft) {
        do {
            curPlayerTurn_ = (curPlayerTurn_ + 1) % playerCount_;
        } while (players_[static_cast<std::size_t>(curPlayerTurn_)].sunkBall);
    }
    curBall_ = players_[static_cast<std::size_t>(curPlayerTurn_)].ball;
    TellTurn();
}

void GameManager::StartHoleTurns() {
    for (std::size_t i = 0; i < players_.size(); ++i) {
        // A ball sunk while rolling would otherwise come back rolling and pass the turn
        // before its player shot.
        Ball* ball = players_[i].ball;
        if (ball->rig) {
            ball->rig->SetVelocity({0, 0});
            ball->rig->SetAngularVelocity(0);
        }
        AllowShot(static_cast<int>(i), true);
    }
    if (isMultiplayer_) {
        curPlayerTurn_ = 0;
        ballsLeft_ = playerCount_;
        curBall_ = players_[0].ball;
        TellTurn();
    }
}

bool GameManager::BallSunk(int id) {
    players_[static_cast<std::size_t>(id)].sunkBall = true;
    if (!isMultiplayer_) {
        return false;
    }
    --ballsLeft_;
    if (ballsLeft_ >= 1) {
        NextPlayerTurn();
        return true;
    }
    return false;
}

void GameManager::ResetForHole() {
    for (std::size_t i = 0; i < players_.size(); ++i) {
        players_[i].sunkBall = false;
        SetStroke(static_cast<int>(i), 0);
    }
}

void GameManager::RecordHole(int id, int hole, std::int32_t strokes) {
    std::vector<std::int32_t>& scores = players_[static_cast<std::size_t>(id)].scores;
    if (hole >= 1 && static_cast<std::size_t>(hole - 1) < scores.size()) {
        scores[static_cast<std::size_t>(hole - 1)] = strokes;
    }
}

void GameManager::ShowBalls(bool shown) {
    for (Player& player : players_) {
        player.ball->gameObject()->SetActive(shown);
    }
}

void GameManager::AddStroke(int id, int strokes) {
    // Held short of overflow: a stroke count is never near it in play, but nothing may wrap.
    std::int32_t& count = players_[static_cast<std::size_t>(id)].curStroke;
    count = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(std::int64_t{count} + strokes, INT32_MIN, INT32_MAX));
}

void GameManager::SetStroke(int id, int strokes) {
    players_[static_cast<std::size_t>(id)].curStroke = strokes;
}

void GameManager::CountShot() {
    int id = curPlayerTurn_;
    AddStroke(id, 1);
    TellStrokes();
    for (RosterListener* listener : listeners_) {
        listener->ShotTaken(id);
    }
}

void GameManager::AllowShot(int id, bool allowed) {
    if (Ball* ball = players_[static_cast<std::size_t>(id)].ball) {
        ball->AllowShot(allowed);
    }
}

void GameManager::SetPlayerStroke() {
    SetStroke(curPlayerTurn_, 2);
}

void GameManager::TellTurn() {
    for (RosterListener* listener : listeners_) {
        listener->TurnChanged(curPlayerTurn_);
    }
}

void GameManager::TellStrokes() {
    for (RosterListener* listener : listeners_) {
        listener->StrokesChanged();
    }
}

void GameManager::SinkBall(int id) {
    if (courseHooks) {
        courseHooks->SinkBall(id);
    }
}

std::string GameManager::GetHoleScore(int id) const {
    return courseHooks ? courseHooks->GetHoleScore(id) : std::string{};
}

void GameManager::NextHole() {
    if (courseHooks) {
        courseHooks->NextHole();
    }
}

void GameManager::CourseComplete() {
    if (courseHooks) {
        courseHooks->CourseComplete();
    }
}

const Template* GameManager::GetTilePrefab(const std::string& name) const {
    return courseHooks ? courseHooks->GetTilePrefab(name) : nullptr;
}

void GameManager::LeaveCourse() {
    if (courseHooks) {
        courseHooks->LeaveCourse();
    }
}

}  // namespace df
