#include "shot/GameUI.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"
#include "shot/Ball.h"
#include "shot/GameManager.h"

namespace df {

namespace {

constexpr int kScoreCells = 18;

Text* ChildText(GameObject* row, const char* name) {
    Transform* child = row->transform().Find(name);
    return child ? child->gameObject()->GetComponent<Text>() : nullptr;
}

}  // namespace

void GameUI::Awake() {
    strokeText = scene().FindComponentWithTag<Text>("StrokeText");
}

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
        if (static_cast<int>(i) < gameManager->playerCount) {
            playerNameTags[i]->gameObject()->SetActive(true);
            playerNameTags[i]->text = gameManager->players[i].name;
        }
    }
}

void GameUI::Update() {
    if (!gameManager || gameManager->players.empty() || !gameManager->isMultiplayer) {
        return;
    }
    for (std::size_t i = 0; i < gameManager->players.size() && i < playerNameTags.size(); ++i) {
        const Player& p = gameManager->players[i];
        GameObject* tag = playerNameTags[i]->gameObject();
        if (p.sunkBall) {
            tag->SetActive(false);
        } else {
            tag->transform().SetPosition(p.ball->transform().position() + Vector3(0, 0.5f, 0));
            tag->SetActive(true);
        }
    }
}

void GameUI::SetScoreBoard() {
    if (!scoreBoard) {
        return;  // the level mode has no scoreboard
    }
    scoreBoard->SetActive(true);
    UpdateScoreBoardPlayers();
}

int GameUI::HoleCount() const {
    const auto& course = gameManager->course;
    return course && course->holes ? static_cast<int>(course->holes->size()) : 0;
}

void GameUI::UpdateScoreBoardPlayers() {
    for (int i = 0; i < gameManager->playerCount && i < static_cast<int>(playerScores.size());
         ++i) {
        const Player& p = gameManager->players[static_cast<std::size_t>(i)];
        GameObject* row = playerScores[static_cast<std::size_t>(i)];
        Transform* cells = row->transform().Find("Score");
        int total = 0;
        for (int k = 0; k < HoleCount(); ++k) {
            int score =
                k < static_cast<int>(p.scores.size()) ? p.scores[static_cast<std::size_t>(k)] : 0;
            if (cells && k < cells->childCount() && k < kScoreCells) {
                if (auto* cell = cells->GetChild(k)->gameObject()->GetComponent<Text>()) {
                    cell->text = score == 0 ? "" : std::to_string(score);
                }
            }
        }
        for (int score : p.scores) {
            total += score;
        }
        if (Text* totalText = ChildText(row, "TotalScore")) {
            totalText->text = std::to_string(total);
        }
    }
}

void GameUI::HideCellsBeyondHoleCount(GameObject* row) {
    Transform* cells = row->transform().Find("Score");
    if (!cells) {
        return;
    }
    for (int k = HoleCount(); k < cells->childCount() && k < kScoreCells; ++k) {
        cells->GetChild(k)->gameObject()->SetActive(false);
    }
}

void GameUI::SetScoreBoardPlayers() {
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
    GameObject* row = playerScores[0];
    row->SetActive(true);
    if (Text* name = ChildText(row, "Name")) {
        name->text = "Score";
    }
    HideCellsBeyondHoleCount(row);
}

Routine GameUI::HoleScoreTextPopUp() {
    Transform& pop = holeScoreText->gameObject()->transform();
    holeScoreText->gameObject()->SetActive(true);
    pop.SetLocalScale({0, 0, 0});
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

}  // namespace df
