/*
 * Runs a course from building its holes to the return to the menu. Attach has to come before
 * BuildCourse, which reaches the players through gameManager, and LoadCourse fills the flow that
 * BuildCourse then builds from. After that SinkBall drives play: it hands each drop to flow_,
 * whose answer leads to NextHole, to CourseComplete or to neither. The holes hang under the
 * roster's courseParent, so going on to another hole means sliding that parent, while the balls
 * are set at the new start right away.
 */
#include "course/CoursePlay.h"

#include "course/CourseRules.h"
#include "course/CourseUpdateOrder.h"
#include "course/Cup.h"
#include "course/GameUI.h"
#include "course/HoleFocus.h"
#include "course/HoleGrid.h"
#include "course/HoleLayout.h"
#include "course/HoleObstacles.h"
#include "course/TileKinds.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/engine/Engine.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "shot/Ball.h"
#include "shot/GameManager.h"
#include "shot/MouseManager.h"
#include "shot/SoundManager.h"

namespace df {

// Links both ways: the roster calls the course through courseHooks, and the course reads the
// players through gameManager.
void CoursePlay::Attach(GameManager& roster) {
    gameManager = &roster;
    roster.courseHooks = this;
    flow_.SetRoster(roster);
}

// Only warnings are logged here; a course that cannot be played shows up in BuildCourse, which
// tests courseProblem after Begin.
void CoursePlay::LoadCourse(const std::string& courseName) {
    flow_.Load(engine().resources(), courseName);
    for (const std::string& warning : flow_.loadWarnings) {
        engine().log().Write("Course warning: " + warning);
    }
}

void CoursePlay::BuildCourse() {
    flow_.Begin(engine().settings());
    if (!flow_.courseProblem.empty()) {
        ShowCourseProblem();
        return;
    }
    // Holes are built before SetUpHole starts the first turn, so the tiles, walls and cups are
    // there when the balls are placed.
    BuildHoles();
    if (gameManager->courseParent) {
        gameManager->courseParent->transform().SetPosition(HoleGrid::HolderPositionFor(1));
    }
    SetUpHole();
    ShowHoleInfo();
    if (ui) {
        ui->SetScoreBoardPlayers();
    }
}

void CoursePlay::BuildHoles() {
    for (int n = 1; n <= flow_.HoleCount(); ++n) {
        BuildHole(n, (*flow_.course->holes)[static_cast<std::size_t>(n - 1)]);
    }
    // The focus component is made once and kept if the holes are built again.
    if (!focus_) {
        focus_ = gameObject()->AddComponent<HoleFocus>();
        focus_->course = this;
        focus_->SetExecutionOrder(OrderOf(CourseUpdateOrder::kFocus));
    }
}

// The tiles of hole n in its slot, its walls as one body of edges, its obstacles and its cup.
void CoursePlay::BuildHole(int number, const CourseHole& hole) {
    GameObject* parent = gameManager->courseParent;
    GameObject* holeObject = scene().CreateObject("Hole " + std::to_string(number),
                                                  parent ? &parent->transform() : nullptr);
    // Tile and cup positions are in course space, so the slot is subtracted to place them under
    // the hole's object: with a slot at x = 15, a tile at x = 17 gets local x = 2.
    Vector3 slot{HoleGrid::SlotX(number), 0.0f, 0.0f};
    holeObject->transform().SetLocalPosition(slot);
    for (const Tile& tile : hole.tiles.value_or(std::vector<Tile>{})) {
        const Template* prefab = GetTilePrefab(tile.spriteName.value_or(""));
        // A tile with an unknown name, without a usable template or outside this hole's cells is
        // left out, and the rest of the hole is still built.
        if (!prefab || !prefab->valid() || !HoleGrid::CellAt(number, tile.position.xy())) {
            continue;
        }
        GameObject* copy = scene().Instantiate(*prefab, &holeObject->transform());
        copy->transform().SetLocalPosition(tile.position - slot);
        // Three quarter turns give 270 degrees about z.
        float degrees = 90.0f * static_cast<float>(TileKinds::QuarterTurns(tile.rotation));
        copy->transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
    }

    GameObject* walls = scene().CreateObject("Walls", &holeObject->transform());
    walls->SetTag("Wall");
    walls->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    auto* edges = walls->AddComponent<EdgeCollider2D>();
    // CourseGround makes its layouts with the same call, so the walls and the ground rules come
    // from one reading of the hole.
    HoleLayout layout = HoleLayout::From(hole, number);
    edges->SetChains(layout.WallChains());
    edges->SetRestitution(CourseRules::kWallBounce);
    edges->SetFriction(CourseRules::kWallFriction);
    // Hole n is entry n - 1. The cup entry stays null when there is no valid cup template or its
    // copy has no Cup.
    obstacles_.resize(static_cast<std::size_t>(number));
    cups_.resize(static_cast<std::size_t>(number));
    obstacles_[static_cast<std::size_t>(number - 1)] =
        HoleObstacles::Build(scene(), *holeObject, layout, this);

    if (holePrefab.valid()) {
        GameObject* cupObject = scene().Instantiate(holePrefab, &holeObject->transform());
        cupObject->transform().SetLocalPosition(hole.holePosition - slot);
        if (auto* cup = cupObject->GetComponent<Cup>()) {
            cup->course = this;
            cup->holeNumber = number;
            cups_[static_cast<std::size_t>(number - 1)] = cup;
        }
    }
}

// Steps shared by the first hole and every next one: the course line, the balls at the
// start and ready to shoot, the first player's turn, the stroke text.
void CoursePlay::SetUpHole() {
    const CourseHole* hole = flow_.CurrentHole();
    if (!hole) {
        return;
    }
    for (const Player& player : gameManager->Players()) {
        // SinkBall switches each dropped ball off, so every ball must be switched on again for the
        // new hole.
        player.ball->gameObject()->SetActive(true);
        player.ball->transform().SetLocalPosition(hole->ballStartPosition);
    }
    gameManager->StartHoleTurns();
    if (ui) {
        ui->UpdatePlayerStrokeUI();
    }
}

// The top bar names the hole on screen: the next one only once the glide to it begins.
void CoursePlay::ShowHoleInfo() {
    const CourseHole* hole = flow_.CurrentHole();
    // On hole 3 of 18 with par 4 this reads "Hole: 3/18" over "Par: 4".
    if (hole && ui && ui->courseInfo) {
        ui->courseInfo->text = "Hole: " + std::to_string(flow_.curHole) + "/" +
                               std::to_string(flow_.HoleCount()) +
                               "\nPar: " + std::to_string(hole->par);
    }
}

void CoursePlay::SetAiming(bool on) {
    if (gameManager->aim) {
        gameManager->aim->SetEnabled(on);
    }
}

void CoursePlay::ShowCourseProblem() {
    engine().log().Write("Course cannot be played: " + flow_.courseProblem);
    gameManager->ShowBalls(false);
    SetAiming(false);
    if (ui) {
        ui->ShowCourseProblem(flow_.courseProblem);
    }
}

// The id is the player's index in Players(). CourseGround also calls this for a ball that used up
// its strokes, so a call does not always mean a ball in the cup.
void CoursePlay::SinkBall(int id) {
    HoleFlow::Next next = flow_.SinkBall(id);
    if (next == HoleFlow::Next::Nothing) {
        return;
    }
    Ball* ball = gameManager->Players()[static_cast<std::size_t>(id)].ball;
    bool ace = gameManager->Players()[static_cast<std::size_t>(id)].curStroke == 1;
    if (ace) {
        // Uses the ball's place before anything moves it: NextHole, further down, sets the balls
        // at the next start.
        CelebrateHoleInOne(ball->transform().position());
    }
    ball->gameObject()->SetActive(false);
    if (ui && ui->holeScoreText) {
        ui->holeScoreText->text =
            ace ? HoleInOneWords(flow_.GetHoleScore(id)) : flow_.GetHoleScore(id);
    }
    engine().log().Write(flow_.HoleResult(id));
    if (ui && ui->holeScoreText) {
        // A second pop-up replaces the first rather than fighting it over the scale.
        ui->StopAllCoroutines();
        ui->StartCoroutine(ui->HoleScoreTextPopUp());
    }
    // Comes last because NextHole advances the flow, and the score word and log line above belong
    // to the hole just played.
    if (next == HoleFlow::Next::NextHole) {
        NextHole();
    } else if (next == HoleFlow::Next::CourseComplete) {
        CourseComplete();
    }
}

std::string CoursePlay::HoleInOneWords(const std::string& scoreWord) {
    return "<size=104>Hole in one!</size>\n<size=60>" + scoreWord + "</size>";
}

// A burst of gold and white at the cup and the chime: the first stroke dropped.
void CoursePlay::CelebrateHoleInOne(Vector3 cup) {
    // Created at the first ace and reused for later ones. It has no parent, so it does not slide
    // with the course, and its lifetime of 1.1 is shorter than the 1.5 of kGlideWait.
    if (!aceBurst_) {
        GameObject* effect = scene().CreateObject("HoleInOneBurst");
        aceBurst_ = effect->AddComponent<ParticleSystem>();
        aceBurst_->burstCount = 40;
        aceBurst_->speed = 5.0f;
        aceBurst_->size = 0.18f;
        aceBurst_->lifetime = 1.1f;
        aceBurst_->drag = 2.0f;
        aceBurst_->startColor = Color::Hex(0xFFD54A);
        aceBurst_->endColor = Color(1, 1, 1, 0);
        aceBurst_->SetSortingOrder(30);
    }
    aceBurst_->transform().SetPosition(cup);
    aceBurst_->Play();
    if (auto* sounds = scene().FindComponent<SoundManager>("SoundManager")) {
        sounds->PlaySuccessSound();
    }
    engine().log().Write("Hole in one");
}

void CoursePlay::NextHole() {
    // Set before SetUpHole refreshes the stroke text, because the top bar has to keep showing the
    // hole just played until the glide begins.
    betweenHoles_ = true;
    // Advancing the flow comes before the steps below, which all read the current hole from it.
    flow_.NextHole();
    if (focus_) {
        focus_->FocusOn(flow_.curHole);  // the new hole's cup may take a ball this frame
    }
    SetUpHole();
    // Nobody shoots while the course slides under the balls.
    SetAiming(false);
    StartCoroutine(LerpToNextHole());
}

Routine CoursePlay::LerpToNextHole() {
    // Remembered so that this routine can tell, after each wait, whether play has moved on to yet
    // another hole.
    int hole = flow_.curHole;
    co_await WaitForSeconds{kGlideWait};
    // A newer NextHole has started its own routine; that one clears betweenHoles_ and gives aiming
    // back.
    if (flow_.curHole != hole) {
        co_return;
    }
    // Cleared before the calls below, so that they show the new hole.
    betweenHoles_ = false;
    ShowHoleInfo();
    if (ui) {
        ui->TurnChanged(gameManager->CurrentPlayer());
        ui->UpdatePlayerStrokeUI();
    }
    glideTarget_ = HoleGrid::HolderPositionFor(flow_.curHole);
    glideHole_ = hole;
    Transform& parent = gameManager->courseParent->transform();
    while (!(parent.position() == glideTarget_)) {
        // Each frame covers a share of the way left, so the glide starts fast and eases out:
        // frames of 0.02 s give t = 0.1, and 15 units left become 13.5, then 12.15. The snap below
        // lets the loop's exact comparison come true.
        float t = kGlideRate * engine().time().deltaTime();
        Vector3 next = Vector3::Lerp(parent.position(), glideTarget_, t);
        if (Vector3::Distance(next, glideTarget_) < kGlideSnap) {
            next = glideTarget_;
        }
        parent.SetPosition(next);
        if (flow_.curHole != hole) {
            co_return;  // a newer glide has the course now
        }
        co_await NextFrame{};
    }
    // Reached only by the glide that arrives; one that was overtaken returns earlier and leaves
    // aiming off for its successor.
    glideHole_ = 0;
    SetAiming(true);
}

void CoursePlay::CourseComplete() {
    std::string totals = flow_.CourseComplete();
    SetAiming(false);
    engine().log().Write("Course complete: " + totals);
    // Text comes back only when there is something to log about the records; otherwise the course
    // ends without that line.
    if (std::optional<std::string> record = flow_.UpdateRecords(engine().settings())) {
        engine().log().Write(*record);
    }
    if (ui) {
        // The board is filled with the final scores before the closing screen is shown.
        ui->SetScoreBoard();
        ui->ShowCourseComplete();
    }
    StartCoroutine(CourseCompleteTimer());
}

// Gives the players kMenuDelay, 10 seconds, with the result before the menu loads.
Routine CoursePlay::CourseCompleteTimer() {
    co_await WaitForSeconds{kMenuDelay};
    LeaveCourse();
}

void CoursePlay::LeaveCourse() {
    engine().scenes().LoadScene(menuScene);
}

// Any number outside 1 to the count of built holes gives null, so before BuildHoles every call
// does.
HoleObstacles* CoursePlay::ObstaclesOf(int hole) const {
    if (hole < 1 || hole > static_cast<int>(obstacles_.size())) {
        return nullptr;
    }
    return obstacles_[static_cast<std::size_t>(hole - 1)];
}

Cup* CoursePlay::CupOf(int hole) const {
    if (hole < 1 || hole > static_cast<int>(cups_.size())) {
        return nullptr;
    }
    return cups_[static_cast<std::size_t>(hole - 1)];
}

const Template* CoursePlay::GetTilePrefab(const std::string& name) const {
    std::optional<int> number = TileKinds::NumberOf(name);
    // Tile numbers start at 1, so "Course_7" is courseTiles[6]. The pointer returned goes into
    // that vector and holds only as long as the vector is not changed.
    if (!number || *number > static_cast<int>(courseTiles.size())) {
        return nullptr;
    }
    return &courseTiles[static_cast<std::size_t>(*number - 1)];
}

void CoursePlay::Update() {
    // Once the course is finished Tab does nothing, so letting go of it cannot hide the final
    // board.
    if (flow_.courseFinished || !ui) {
        return;
    }
    Input& input = engine().input();
    if (input.GetKeyDown("Tab")) {
        ui->SetScoreBoard();
    }
    if (input.GetKeyUp("Tab") && ui->scoreBoard) {
        ui->scoreBoard->SetActive(false);
    }
}

}  // namespace df
