/*
 * Keeps the texts and markers of a round in step with the game: turn line, stroke counts, name
 * tags, scoreboard and the panels at the end. It stores no scores; players come from the game
 * manager, and hole progress, pars and records from the course's flow. Update runs the countdown
 * and moves the tags each frame, while the other displays change when their methods are called.
 * SetScoreBoardPlayers lays the rows out for the course, and UpdateScoreBoardPlayers then fills in
 * the scores. Parts of a row are found by child name, and a missing one is skipped.
 */
#include "course/GameUI.h"

#include <cmath>
#include <string>

#include "course/ComputerPlayer.h"
#include "course/CoursePlay.h"
#include "course/ScoreCard.h"
#include "course/Standings.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextCut.h"
#include "platform/ui/Theme.h"
#include "shot/Ball.h"
#include "shot/GameManager.h"
#include "shot/MouseManager.h"
#include "shot/SeatColours.h"

namespace df {

namespace {

// Null both when the row has no such child and when the child carries no Text, so callers need a
// single check.
Text* ChildText(GameObject* row, const char* name) {
    Transform* child = row->transform().Find(name);
    return child ? child->gameObject()->GetComponent<Text>() : nullptr;
}

void SetText(GameObject* row, const char* name, const std::string& text) {
    if (Text* label = ChildText(row, name)) {
        label->text = text;
    }
}

void Show(GameObject* row, const char* name, bool shown) {
    if (Transform* child = row->transform().Find(name)) {
        child->gameObject()->SetActive(shown);
    }
}

// A name on the scoreboard's narrow column: two lines, broken at the space nearest the middle.
std::string BoardName(const std::string& name) {
    std::size_t best = std::string::npos;
    for (std::size_t at = name.find(' '); at != std::string::npos; at = name.find(' ', at + 1)) {
        auto fromMiddle = [&name](std::size_t i) {
            // Twice the distance from the middle, which keeps odd lengths in whole numbers.
            // "Player One Blue" has 15 characters and spaces at 6 and 10: they score 3 and 5, so
            // the break gives "Player" over "One Blue".
            return std::abs(static_cast<long>(2 * i) - static_cast<long>(name.size()));
        };
        // A space at either end is no break, as it would leave an empty line. On a tie the strict
        // comparison keeps the earlier space.
        if (at > 0 && at + 1 < name.size() &&
            (best == std::string::npos || fromMiddle(at) < fromMiddle(best))) {
            best = at;
        }
    }
    if (best == std::string::npos) {
        return name;
    }
    return name.substr(0, best) + "\n" + name.substr(best + 1);
}

// A header cell: what the column is, over its par.
std::string ParLine(const std::string& title, std::int64_t par) {
    return "<b>" + title + "</b>\n<size=26>par " + std::to_string(par) + "</size>";
}

// Cells are taken by position, so the children must stand in hole order. A hole past the last cell
// gets null, and callers skip it.
Text* Cell(Transform* cells, int k) {
    if (!cells || k >= cells->childCount() || k >= GameUI::kScoreCells) {
        return nullptr;
    }
    return cells->GetChild(k)->gameObject()->GetComponent<Text>();
}

}  // namespace

void GameUI::Awake() {
    // Stays null in a scene without the tag; UpdatePlayerStrokeUI checks for that.
    strokeText = scene().FindComponentWithTag<Text>("StrokeText");
}

// The next hole's turn and strokes wait for the glide, with its number.
bool GameUI::HoldingLastHole() const {
    // While this holds, TurnChanged and UpdatePlayerStrokeUI return without writing, so the old
    // text stays until they are called again after the glide.
    return coursePlay && coursePlay->betweenHoles();
}

const HoleFlow& GameUI::flow() const {
    // Static because a reference to it is returned. It lets the other methods ask the flow without
    // first checking for a course play.
    static const HoleFlow none;
    return coursePlay ? coursePlay->flow() : none;
}

// The roster must be filled by now: the turn line, the stroke count and the tags all read players
// by index.
void GameUI::RosterBuilt() {
    if (playerTurnText) {
        playerTurnText->gameObject()->SetActive(true);
        TurnChanged(gameManager->CurrentPlayer());
    }
    UpdatePlayerStrokeUI();
    SetPlayerNameTags();
}

void GameUI::TurnChanged(int id) {
    if (playerTurnText && !HoldingLastHole()) {
        // The id is used as an index without a check, so it must be the seat of a player in the
        // roster.
        playerTurnText->text =
            gameManager->Players()[static_cast<std::size_t>(id)].name + "'s Turn";
    }
}

void GameUI::UpdatePlayerStrokeUI() {
    if (HoldingLastHole()) {
        return;
    }
    // A lone player has just the number, in the tagged text; the lines with names belong to
    // multiplayer.
    if (!gameManager->Multiplayer()) {
        if (strokeText) {
            strokeText->text = std::to_string(gameManager->Players()[0].curStroke);
        }
        return;
    }
    const std::vector<Player>& players = gameManager->Players();
    for (std::size_t i = 0; i < strokeLines.size(); ++i) {
        // Both the roster and the player count must cover the seat. With four lines and two
        // players, the last two lines are switched off.
        bool seated = i < players.size() && static_cast<int>(i) < gameManager->playerCount();
        strokeLines[i]->gameObject()->SetActive(seated);
        if (seated) {
            strokeLines[i]->text = players[i].name + "'s Stroke: <size=30>" +
                                   std::to_string(players[i].curStroke) + "</size>";
        }
    }
}

void GameUI::SetPlayerNameTags() {
    for (std::size_t i = 0; i < playerNameTags.size(); ++i) {
        // Tags past the player count are not touched here, neither shown nor hidden.
        if (static_cast<int>(i) < gameManager->playerCount() && i < gameManager->Players().size()) {
            playerNameTags[i]->gameObject()->SetActive(true);
            playerNameTags[i]->text = SeatLabel(i);
            playerNameTags[i]->color = SeatColours::Of(static_cast<int>(i));
        }
    }
}

std::string GameUI::SeatLabel(std::size_t player) const {
    const std::string& name = gameManager->Players()[player].name;
    const ComputerPlayer* computer =
        coursePlay ? coursePlay->gameObject()->GetComponent<ComputerPlayer>() : nullptr;
    // The mark needs multiplayer as well as a seat set to something other than a person, so a lone
    // player keeps the plain name whatever the settings hold for seat 0.
    bool machine = computer && gameManager->Multiplayer() &&
                   ComputerPlayer::KindOf(engine().settings(), static_cast<int>(player)) !=
                       ComputerPlayer::kPerson;
    return machine ? kComputerMark + name : name;
}

void GameUI::BuildTurnRing() {
    turnRing_ = scene().CreateObject("TurnRing");
    auto* ring = turnRing_->AddComponent<LineRenderer>();
    // The points are relative to the ring's own object, so MoveTurnRing can carry the whole ring
    // by setting one position.
    ring->useWorldSpace = false;
    constexpr int kSteps = 32;
    std::vector<Vector3> points;
    // The end is included: 33 points for 32 steps of 11.25 degrees, the last one falling on the
    // first to close the circle.
    for (int k = 0; k <= kSteps; ++k) {
        float a = 6.2831853f * static_cast<float>(k) / kSteps;
        points.push_back({kTurnRingRadius * std::cos(a), kTurnRingRadius * std::sin(a), 0.0f});
    }
    ring->SetPositions(std::move(points));
    ring->SetWidth(0.07f);
    ring->SetColor(Color(1, 1, 1, 0.9f));
    ring->SetSortingOrder(40);
    turnRing_->SetActive(false);
}

// Round the ball whose turn it is, in that seat's colour, while it waits for the shot.
void GameUI::MoveTurnRing() {
    // Built when first needed. MoveNameTags calls this only in multiplayer, so a round for one
    // never makes a ring.
    if (!turnRing_) {
        BuildTurnRing();
    }
    int id = gameManager->CurrentPlayer();
    // An id outside the roster gives null here, which hides the ring instead of reading a player
    // who is not there.
    const Player* p = id >= 0 && id < static_cast<int>(gameManager->Players().size())
                          ? &gameManager->Players()[static_cast<std::size_t>(id)]
                          : nullptr;
    bool shown = p && p->ball && !p->sunkBall && !flow().courseFinished &&
                 p->ball->gameObject()->activeInHierarchy();
    turnRing_->SetActive(shown);
    if (shown) {
        turnRing_->transform().SetPosition(p->ball->transform().position());
        turnRing_->GetComponent<LineRenderer>()->SetColor(SeatColours::Of(id));
    }
}

void GameUI::Update() {
    // A negative menuAt_ means no countdown is running; ShowCourseComplete sets the moment it
    // ends.
    if (menuCountdown && menuAt_ >= 0.0) {
        // Rounded up, so 2.3 seconds left reads as 3 and 0 appears only once the time is up. The
        // clamp below keeps a late frame from showing a negative number.
        double left = std::ceil(menuAt_ - engine().time().time());
        menuCountdown->text = "Back to " + leavingTo + " in " +
                              std::to_string(left > 0 ? static_cast<int>(left) : 0) + " s";
    }
    MoveNameTags();
}

void GameUI::MoveNameTags() {
    // Tags, leaders and the turn ring all tell players apart, so none of them is moved in a round
    // for one.
    if (!gameManager || gameManager->Players().empty() || !gameManager->Multiplayer()) {
        return;
    }
    if (!camera_) {
        camera_ = Camera::main(scene());  // once: the lookup walks every object
    }
    Camera* camera = camera_;
    MoveTurnRing();
    // The tags sit where the aiming arrow goes: they fade while a shot is aimed.
    bool aiming = gameManager->aim && gameManager->aim->ArrowLineRendere &&
                  gameManager->aim->ArrowLineRendere->gameObject()->activeInHierarchy();
    for (std::size_t i = 0; i < gameManager->Players().size() && i < playerNameTags.size(); ++i) {
        const Player& p = gameManager->Players()[i];
        GameObject* tag = playerNameTags[i]->gameObject();
        if (p.sunkBall || !p.ball) {
            tag->SetActive(false);
            // The leader is a separate object from the tag and has to be hidden along with it, or
            // its line would stay where the ball last was.
            PointTag(i, {}, {}, false);
            continue;
        }
        Vector3 above = p.ball->transform().position() + Vector3(0, kNameTagLift, 0);
        // Balls sharing a spot (every tee) get their tags fanned out on an arc above it, in
        // seat order from the left, each on its own ray from the balls.
        int sharing = BallsSharing(i);
        if (sharing > 1) {
            float step = kFanDegrees * Mathf::kDeg2Rad;
            // Measured from straight up and centred on it: two balls stand half a step to either
            // side, three at minus one, zero and plus one step. Sine therefore gives the sideways
            // part and cosine the height, with negative angles to the left.
            float angle =
                step * (static_cast<float>(BallsNear(i)) - 0.5f * static_cast<float>(sharing - 1));
            above = p.ball->transform().position() +
                    Vector3(kFanRadius * std::sin(angle), kFanRadius * std::cos(angle), 0);
        }
        // A tag alone above its ball needs no leader; one is drawn only when the tags are fanned
        // out.
        PointTag(i, p.ball->transform().position(), above, sharing > 1);
        // A tag on the canvas follows the ball's point on the screen.
        auto* rect = tag->GetComponent<RectTransform>();
        if (rect && camera) {
            Vector3 screen = camera->WorldToScreenPoint(above);
            rect->SetScreenPosition({screen.x, screen.y});
        } else {
            // Without a canvas rectangle, or without a camera to project through, the tag is
            // placed in the world itself.
            tag->transform().SetPosition(above);
        }
        // The seat colour replaces the alpha too, so the fade has to be written after it on every
        // frame.
        playerNameTags[i]->color = SeatColours::Of(static_cast<int>(i));
        playerNameTags[i]->color.a = aiming ? kAimingTagAlpha : 1.0f;
        tag->SetActive(true);
    }
}

void GameUI::PointTag(std::size_t player, Vector3 ball, Vector3 tag, bool shown) {
    // Grows the list up to this player's index, so the lookup below is valid even if the first
    // call is one that hides. When shown is false the two points are not read, and callers may
    // pass empty ones.
    while (leaders_.size() <= player) {
        GameObject* leader = scene().CreateObject("TagLeader");
        auto* line = leader->AddComponent<LineRenderer>();
        line->SetWidth(0.05f);
        line->SetSortingOrder(40);
        line->SetPositionCount(2);
        leader->SetActive(false);
        leaders_.push_back(leader);
    }
    GameObject* leader = leaders_[player];
    leader->SetActive(shown);
    if (!shown) {
        return;
    }
    // From the ball's rim to just short of the tag's text.
    Vector3 way = tag - ball;
    float length = way.Magnitude();
    // A tag exactly on its ball has no direction; straight up is used then, which avoids dividing
    // by zero.
    Vector3 along = length > 0.0f ? way / length : Vector3(0, 1, 0);
    auto* line = leader->GetComponent<LineRenderer>();
    line->SetPosition(0, ball + along * kTurnRingRadius);
    line->SetPosition(1, tag - along * 0.35f);
    Color colour = SeatColours::Of(static_cast<int>(player));
    colour.a = 0.85f;
    line->SetColor(colour);
}

// The player's own ball counts too, so a ball in play by itself gives 1 and callers test for more
// than that. The player must have a ball; MoveNameTags skips those without one first.
int GameUI::BallsSharing(std::size_t player) const {
    const auto& players = gameManager->Players();
    Vector3 at = players[player].ball->transform().position();
    int sharing = 0;
    for (const Player& other : players) {
        if (!other.sunkBall && other.ball &&
            Vector3::Distance(other.ball->transform().position(), at) < kNameTagStack) {
            ++sharing;
        }
    }
    return sharing;
}

// Counts only lower seats, which gives the player's place in the fan: seats 0, 1 and 3 on one tee
// get 0, 1 and 2. The distance and the sunk test must match those in BallsSharing, or the fan
// would lose its centre.
int GameUI::BallsNear(std::size_t player) const {
    const auto& players = gameManager->Players();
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
    // Once the course is finished the board can no longer be toggled away; the call then shows and
    // refills it.
    if (scoreBoard->activeSelf() && !flow().courseFinished) {
        scoreBoard->SetActive(false);
    } else {
        SetScoreBoard();
    }
}

int GameUI::HoleCount() const {
    return flow().HoleCount();
}

void GameUI::UpdateScoreBoardPlayers() {
    // Limited by the player count, the rows of the scene and the roster, since each of them is
    // indexed below.
    for (int i = 0; i < gameManager->playerCount() && i < static_cast<int>(playerScores.size()) &&
                    i < static_cast<int>(gameManager->Players().size());
         ++i) {
        const Player& p = gameManager->Players()[static_cast<std::size_t>(i)];
        GameObject* row = playerScores[static_cast<std::size_t>(i)];
        Transform* cells = row->transform().Find("Score");
        for (int k = 0; k < HoleCount() && k < static_cast<int>(p.scores.size()); ++k) {
            if (Text* cell = Cell(cells, k)) {
                int score = p.scores[static_cast<std::size_t>(k)];
                // Zero stands for a hole without a score yet, so its cell is left blank.
                cell->text = score == 0 ? "" : std::to_string(score);
            }
        }
        // Sums the whole score list, including holes that have no cell of their own on the board.
        std::int64_t total = ScoreCard::Sum(p.scores, 0, static_cast<int>(p.scores.size()));
        if (Text* totalText = ChildText(row, "TotalScore")) {
            totalText->text = std::to_string(total);
        }
        TintCells(row, i);
        FillNines(row, p);
        FillToPar(row, i);
        MarkRecordHolder(row, i);
    }
    FillCourseRecord();
}

// Empty when there is no course, so users of the list compare their index with its size.
std::vector<std::int32_t> GameUI::Pars() const {
    return flow().course ? ScoreCard::ParsOf(*flow().course) : std::vector<std::int32_t>{};
}

// Each finished hole's cell on the colour of its result; a beaten hole best gets an edge.
void GameUI::TintCells(GameObject* row, int player) {
    Transform* tints = row->transform().Find("Tints");
    if (!tints) {
        return;
    }
    const std::vector<std::int32_t> pars = Pars();
    const std::vector<std::int32_t>& scores =
        gameManager->Players()[static_cast<std::size_t>(player)].scores;
    const std::vector<bool>& newBests = flow().recordMarks().newHoleBest;
    int played = flow().HolesPlayed(player);
    for (int k = 0; k < tints->childCount() && k < kScoreCells; ++k) {
        auto* chip = tints->GetChild(k)->gameObject()->GetComponent<Image>();
        if (!chip) {
            continue;
        }
        auto at = static_cast<std::size_t>(k);
        // A hole must be finished and have both a par and a score to get a result. Anything else
        // is Unplayed, which clears the chip, so a colour from an earlier filling does not linger.
        HoleResult result = k < played && at < pars.size() && at < scores.size()
                                ? ScoreCard::ResultOf(scores[at], pars[at])
                                : HoleResult::Unplayed;
        chip->color = result == HoleResult::UnderPar  ? underParTint
                      : result == HoleResult::Par     ? parTint
                      : result == HoleResult::OverPar ? overParTint
                                                      : Color::Clear();
        // Hole bests are edged only in a round for one; in multiplayer the edge is cleared.
        bool newBest = !gameManager->Multiplayer() && at < newBests.size() && newBests[at];
        chip->outlineColor = newBest ? newBestEdge : Color::Clear();
    }
}

// Past nine holes the row also sums the first nine ("Out") and the second ("In").
void GameUI::FillNines(GameObject* row, const Player& player) {
    // On a shorter course the two sums are left unwritten; HideNinesOnShortCourses hides their
    // labels by the same test.
    if (HoleCount() <= ScoreCard::kNine) {
        return;
    }
    SetText(row, "Out", std::to_string(ScoreCard::Sum(player.scores, 0, ScoreCard::kNine)));
    SetText(row, "In",
            std::to_string(ScoreCard::Sum(player.scores, ScoreCard::kNine, 2 * ScoreCard::kNine)));
}

// Over the holes finished so far; nothing before the first.
void GameUI::FillToPar(GameObject* row, int player) {
    Text* label = ChildText(row, "ToPar");
    if (!label) {
        return;
    }
    int played = flow().HolesPlayed(player);
    // Only the holes played are compared. With pars 3, 4, 3 and scores 2 and 5 after two holes, 7
    // strokes stand against 7, not against the full 10.
    std::int64_t over = ScoreCard::OverPar(
        gameManager->Players()[static_cast<std::size_t>(player)].scores, Pars(), played);
    label->text = played == 0 ? "" : ScoreCard::ToParText(over);
    label->color = over < 0 ? Theme::kSuccessDark : over > 0 ? Theme::kDanger : Theme::kInk;
}

void GameUI::MarkRecordHolder(GameObject* row, int player) {
    auto* plate = row->GetComponent<Image>();
    if (!plate) {
        return;
    }
    const CourseRecords::Marks& marks = flow().recordMarks();
    auto at = static_cast<std::size_t>(player);
    // In multiplayer each player has a flag of their own, so more than one row can be edged;
    // otherwise the record can only belong to the first row.
    bool holder =
        marks.newRecord &&
        (gameManager->Multiplayer() ? at < marks.recordHolders.size() && marks.recordHolders[at]
                                    : player == 0);
    plate->outlineColor = holder ? newBestEdge : Color::Clear();
}

// The record this round plays against: the one-player best, or the hot-seat best.
void GameUI::FillCourseRecord() {
    if (!courseRecordText || !flow().course) {
        return;
    }
    // The text is emptied, not just left alone, so a label written earlier cannot stay on a round
    // that keeps no records.
    if (!flow().keepsRecords()) {
        courseRecordText->text = "";
        return;
    }
    const CourseRecord& record = flow().courseRecord();
    const Course& course = *flow().course;
    std::string label = gameManager->Multiplayer() ? CourseRecords::HotSeatLabel(record, course)
                                                   : CourseRecords::BestLabel(record, course);
    courseRecordText->text = label.empty() ? "No record on this course yet" : label;
}

void GameUI::HideCellsBeyondHoleCount(GameObject* row) {
    for (const char* layer : {"Score", "Tints"}) {
        Transform* cells = row->transform().Find(layer);
        if (!cells) {
            continue;
        }
        // Cells are only switched off here and never back on, so a row once trimmed stays trimmed.
        // Score and tint layers are cut at the same hole to stay in line.
        for (int k = HoleCount(); k < cells->childCount() && k < kScoreCells; ++k) {
            cells->GetChild(k)->gameObject()->SetActive(false);
        }
    }
}

void GameUI::HideNinesOnShortCourses(GameObject* row) {
    bool nines = HoleCount() > ScoreCard::kNine;
    Show(row, "Out", nines);
    Show(row, "In", nines);
}

// Cells sit on two lines, holes 1-9 over 10-18; a course of nine holes or fewer has only the
// first line, so it moves to the middle of its row.
void GameUI::CentreSingleLine(GameObject* row) {
    if (HoleCount() > kScoreCells / 2) {
        return;
    }
    for (const char* layer : {"Score", "Tints"}) {
        Transform* cells = row->transform().Find(layer);
        auto* rect = cells ? cells->gameObject()->GetComponent<RectTransform>() : nullptr;
        if (rect) {
            // With two lines in the layer, the first has its centre a quarter of the height above
            // the middle: on a layer 80 high it moves down by 20. The shift adds to the present
            // position, so a second call on the same row would move it again.
            rect->anchoredPosition.y -= rect->sizeDelta.y / 4;
        }
    }
}

// Meant to run once for a set of rows, because CentreSingleLine moves them further on every call.
// The hole count must be known by then, as it decides the centring and which cells are hidden.
void GameUI::SetScoreBoardPlayers() {
    FillHeader();
    if (scoreHeader) {
        CentreSingleLine(scoreHeader);
    }
    for (GameObject* row : playerScores) {
        CentreSingleLine(row);
    }
    if (gameManager->Multiplayer()) {
        for (std::size_t i = 0; i < gameManager->Players().size() && i < playerScores.size(); ++i) {
            GameObject* row = playerScores[i];
            row->SetActive(true);
            if (Text* name = ChildText(row, "Name")) {
                // The name is broken after the computer mark is added, so the mark counts towards
                // finding the middle.
                name->text = BoardName(SeatLabel(i));
            }
            if (Transform* swatch = row->transform().Find("Swatch")) {
                if (auto* chip = swatch->gameObject()->GetComponent<Image>()) {
                    chip->color = SeatColours::Of(static_cast<int>(i));
                }
                swatch->gameObject()->SetActive(true);
            }
            HideCellsBeyondHoleCount(row);
            HideNinesOnShortCourses(row);
        }
        return;
    }
    if (playerScores.empty()) {
        return;
    }
    // A round for one uses the first row alone, under a plain title in place of a name.
    GameObject* row = playerScores[0];
    row->SetActive(true);
    if (Text* name = ChildText(row, "Name")) {
        name->text = "Score";
    }
    HideCellsBeyondHoleCount(row);
    HideNinesOnShortCourses(row);
}

// Hole numbers over their pars, one cell per hole like the rows below.
void GameUI::FillHeader() {
    if (!scoreHeader) {
        return;
    }
    Transform* cells = scoreHeader->transform().Find("Score");
    for (int k = 0; k < HoleCount(); ++k) {
        if (Text* cell = Cell(cells, k)) {
            // Relies on HoleCount being zero when there is no course or no list of holes, since
            // neither is checked here.
            int par = (*flow().course->holes)[static_cast<std::size_t>(k)].par;
            cell->text = ParLine(std::to_string(k + 1), par);
        }
    }
    HideCellsBeyondHoleCount(scoreHeader);
    HideNinesOnShortCourses(scoreHeader);
    const std::vector<std::int32_t> pars = Pars();
    SetText(scoreHeader, "Out", ParLine("OUT", ScoreCard::Sum(pars, 0, ScoreCard::kNine)));
    SetText(scoreHeader, "In",
            ParLine("IN", ScoreCard::Sum(pars, ScoreCard::kNine, 2 * ScoreCard::kNine)));
}

Routine GameUI::HoleScoreTextPopUp() {
    Transform& pop = holeScoreText->gameObject()->transform();
    holeScoreText->gameObject()->SetActive(true);
    // Set before the first wait, so the text is not drawn at full size for a frame. It also undoes
    // the scale left by the previous run.
    pop.SetLocalScale({0, 0, 0});
    // Each frame closes a share of the remaining gap, so the scale nears 1 without landing on it
    // and the loop must stop just short. At 60 frames a second the share is a sixth, and 0.99 is
    // passed after 26 frames, a little under half a second.
    while (pop.localScale().x < 0.99f) {
        float t = 10.0f * engine().time().deltaTime();
        pop.SetLocalScale(Vector3::Lerp(pop.localScale(), {1, 1, 1}, t));
        co_await NextFrame{};
    }
    co_await WaitForSeconds{0.5f};
    // The same approach towards zero, which likewise needs a small limit to end; switching the
    // text off afterwards removes the last hundredth.
    while (pop.localScale().x > 0.01f) {
        float t = 10.0f * engine().time().deltaTime();
        pop.SetLocalScale(Vector3::Lerp(pop.localScale(), {0, 0, 0}, t));
        co_await NextFrame{};
    }
    holeScoreText->gameObject()->SetActive(false);
}

// Call this after the records have been marked and the last scores entered, because the record
// line and the standings are read once here.
void GameUI::ShowCourseComplete() {
    // Every ball is in: the turn line would name a player who has no turn.
    if (playerTurnText) {
        playerTurnText->gameObject()->SetActive(false);
    }
    if (scoreBoardPlaying) {
        scoreBoardPlaying->SetActive(false);
    }
    if (scoreBoardFinished) {
        scoreBoardFinished->SetActive(true);
    }
    if (newRecordText) {
        newRecordText->text =
            gameManager->Multiplayer() ? "New hot-seat record!" : "New course record!";
        // Set either way, so the line is also hidden when the round brought no new record.
        newRecordText->gameObject()->SetActive(flow().recordMarks().newRecord);
    }
    FillStandings();
    // Starts the countdown that Update writes out. Here the time is only displayed; reaching zero
    // does not leave the scene from this class.
    menuAt_ = engine().time().time() + CoursePlay::kMenuDelay;
}

void GameUI::FillStandings() {
    const std::vector<std::int32_t> pars = Pars();
    // The par of the entire course, unlike the running comparison in FillToPar, because the round
    // is over when this is shown.
    std::int64_t par = ScoreCard::Sum(pars, 0, static_cast<int>(pars.size()));
    std::vector<Standings::Entry> players;
    for (const Player& p : gameManager->Players()) {
        players.push_back(
            {p.name, ScoreCard::Sum(p.scores, 0, static_cast<int>(p.scores.size())), 0});
    }
    // The single-player branch reads the first entry, so an empty roster has to leave before it.
    if (players.empty()) {
        return;
    }
    std::string headline = "Course complete!";
    std::string table;
    if (gameManager->Multiplayer()) {
        std::vector<Standings::Entry> ranked = Standings::Rank(players);
        headline = Standings::Headline(ranked);
        table = Standings::Table(ranked, par);
    } else {
        std::int64_t total = players.front().total;
        // The difference is what goes into the brackets: a total of 40 on a par of 36 passes 4 to
        // ToParText.
        table = "Total " + std::to_string(total) + " (" + ScoreCard::ToParText(total - par) + ")";
        if (flow().keepsRecords()) {
            table += "      " + CourseRecords::BestLabel(flow().courseRecord(), *flow().course);
        }
    }
    if (winnerText) {
        winnerText->text = "<b>" + headline + "</b>";
    }
    if (standingsText) {
        standingsText->text = table;
    }
}

void GameUI::ShowCourseProblem(const std::string& problem) {
    if (cantPlayText) {
        // Five lines of the reason box at most; the log keeps the whole reason.
        constexpr std::size_t kShown = 180;
        cantPlayText->text = TextCut::CutMarked(problem, kShown);
    }
    // Checked apart from the text, so the panel still opens in a scene that has no label for the
    // reason.
    if (cantPlayPanel) {
        cantPlayPanel->SetActive(true);
    }
}

}  // namespace df
