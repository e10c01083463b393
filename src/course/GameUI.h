#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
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
    // Tags of balls sharing a spot fan out on an arc this far above it (world units), this
    // many degrees apart.
    static constexpr float kFanRadius = 2.6f;
    static constexpr float kFanDegrees = 48.0f;
    // The ring round the ball whose turn it is, world units.
    static constexpr float kTurnRingRadius = 0.34f;
    // Marks a computer seat's name (joined to it, so a broken name keeps its mark).
    static constexpr const char* kComputerMark = "\xE2\x9A\x99\xC2\xA0";

    Text* courseName = nullptr;
    Text* courseInfo = nullptr;
    Text* strokeText = nullptr;  // one player's count (found by its tag)
    // Hot seat: a line per seat, each with its "Swatch" of the seat's colour before it.
    std::vector<Text*> strokeLines;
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
    // The end of the round: who won (or "Course complete!" for one player), and the players
    // by total (or one player's total against par and the record).
    Text* winnerText = nullptr;
    Text* standingsText = nullptr;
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
    bool HoldingLastHole() const;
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
    void FillStandings();
    std::vector<std::int32_t> Pars() const;
    void MoveNameTags();
    // Players before this one whose balls lie on top of its ball, and all of them.
    int BallsNear(std::size_t player) const;
    int BallsSharing(std::size_t player) const;
    void BuildTurnRing();
    // A line from a ball to its fanned-out tag; hidden when the tag sits right above it.
    void PointTag(std::size_t player, Vector3 ball, Vector3 tag, bool shown);
    void MoveTurnRing();
    // The seat's name as tags and rows show it: with the computer's mark on its seats.
    std::string SeatLabel(std::size_t player) const;

    GameObject* turnRing_ = nullptr;
    std::vector<GameObject*> leaders_;
    double menuAt_ = -1.0;
    Camera* camera_ = nullptr;
};

}  // namespace df
