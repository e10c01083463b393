#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace df {

class GameManager;
class GameObject;
class Image;
class Text;

// The play display: the stroke text of both modes, and the course HUD (turn
// line, name tags, hole-score pop-up, scoreboard).
class GameUI : public Component {
  public:
    Text* courseName = nullptr;
    Text* courseInfo = nullptr;
    Text* strokeText = nullptr;
    Image* powerBar = nullptr;
    Text* holeScoreText = nullptr;
    Text* playerTurnText = nullptr;
    std::vector<Text*> playerNameTags;
    GameObject* scoreBoard = nullptr;
    std::vector<GameObject*> playerScores;
    GameManager* gameManager = nullptr;

    void Awake() override;
    void Update() override;

    void UpdatePlayerStrokeUI();
    void SetPlayerNameTags();
    void SetScoreBoard();
    void UpdateScoreBoardPlayers();
    void SetScoreBoardPlayers();
    Routine HoleScoreTextPopUp();

  private:
    int HoleCount() const;
    void HideCellsBeyondHoleCount(GameObject* row);
};

}  // namespace df
