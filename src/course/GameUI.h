#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"
#include "shot/RosterListener.h"

namespace df {

class Camera;
class CoursePlay;
class GameManager;
class HoleFlow;
class GameObject;
class Image;
class Text;
struct Player;

// The play display: the stroke text of both modes, and the course HUD (turn
// line, name tags, hole-score pop-up, scoreboard).
class GameUI : public Component, public RosterListener {
  public:
    static constexpr int kScoreCells = 18;
    static constexpr float kNameTagLift = 0.5f;
    static constexpr float kNameTagStack = 0.6f;
    static constexpr float kAimingTagAlpha = 0.3f;

    Text* courseName = nullptr;
    Text* courseInfo = nullptr;
    Text* strokeText = nullptr;
    Image* powerBar = nullptr;
    Text* holeScoreText = nullptr;
    Text* waterText = nullptr;  // "Water! +1" by a ball gone in
    Text* playerTurnText = nullptr;
    std::vector<Text*> playerNameTags;
    GameObject* scoreBoard = nullptr;
    std::vector<GameObject*> playerScores;
    GameManager* gameManager = nullptr;
    // The course being played; null in the level mode.
    CoursePlay* coursePlay = nullptr;
    // Scene values of course play: the scoreboard's header row (a "Score" child whose cells
    // show hole numbers and pars), what the board shows during play and at the end, and the
    // panel for a course that cannot be played.
    GameObject* scoreHeader = nullptr;
    GameObject* scoreBoardPlaying = nullptr;
    GameObject* scoreBoardFinished = nullptr;
    Text* menuCountdown = nullptr;
    // Where the end of the course leaves to, as the countdown names it.
    std::string leavingTo = "the course menu";
    GameObject* cantPlayPanel = nullptr;
    Text* cantPlayText = nullptr;
    // The record kept for the course, and the news of a record set at the end.
    Text* courseRecordText = nullptr;
    Text* newRecordText = nullptr;
    // A row may also hold "Tints" (one image behind each cell), "Out" and "In" (the two
    // nines) and "ToPar" (the score against par beside the total).
    Color underParTint = Color::Clear();
    Color parTint = Color::Clear();
    Color overParTint = Color::Clear();
    Color newBestEdge = Color::Clear();

    void Awake() override;
    void Update() override;

    // The roster's news: seats and strokes to show, and whose turn it is.
    void RosterBuilt() override;
    void StrokesChanged() override { UpdatePlayerStrokeUI(); }
    void TurnChanged(int id) override;

    void UpdatePlayerStrokeUI();
    void SetPlayerNameTags();
    void SetScoreBoard();
    void UpdateScoreBoardPlayers();
    void SetScoreBoardPlayers();
    Routine HoleScoreTextPopUp();

    // The SCORES button: shows the board, or hides it again while the course is on.
    void ToggleScoreBoard();
    void ShowCourseComplete();
    void ShowCourseProblem(const std::string& problem);

  private:
    const HoleFlow& flow() const;
    int HoleCount() const;
    void HideCellsBeyondHoleCount(GameObject* row);
    void HideNinesOnShortCourses(GameObject* row);
    void FillHeader();
    void CentreSingleLine(GameObject* row);
    void TintCells(GameObject* row, int player);
    void FillNines(GameObject* row, const Player& player);
    void FillToPar(GameObject* row, int player);
    void MarkRecordHolder(GameObject* row, int player);
    void FillCourseRecord();
    std::vector<std::int32_t> Pars() const;
    void MoveNameTags();
    // Players before this one whose balls lie on top of its ball.
    int BallsNear(std::size_t player) const;

    double menuAt_ = -1.0;
    Camera* camera_ = nullptr;
};

}  // namespace df
