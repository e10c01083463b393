#include "shot/GameManager.h"

#include <algorithm>

#include "course/CourseFiles.h"
#include "course/CourseReader.h"
#include "course/CourseRules.h"
#include "course/Cup.h"
#include "course/HoleGrid.h"
#include "course/HoleLayout.h"
#include "course/TileKinds.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/engine/Engine.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"
#include "progress/CourseHandOver.h"
#include "progress/ProgressKeys.h"
#include "shot/Ball.h"
#include "shot/GameUI.h"
#include "shot/MouseManager.h"

namespace df {

void GameManager::Start() {
    SettingsStore& store = engine().settings();
    isMultiplayer =
        !levelMode && !onePlayer && ProgressKeys::IsSet(store, ProgressKeys::kIsMultiplayer);
    if (isMultiplayer) {
        playerCount = ProgressKeys::Get(store, ProgressKeys::kPlayerCount);
        if (playerCount < 1) {
            // A roster without players would leave nobody to shoot.
            engine().log().Write("PlayerCount " + std::to_string(playerCount) +
                                 " is below 1: playing with one player");
            isMultiplayer = false;
        }
    }
    if (isMultiplayer && ui && !ui->playerNameTags.empty()) {
        // The display has a name tag and a scoreboard row for so many players, no more.
        int seats = static_cast<int>(std::min(ui->playerNameTags.size(), ui->playerScores.size()));
        if (playerCount > seats) {
            engine().log().Write("PlayerCount " + std::to_string(playerCount) + " is above " +
                                 std::to_string(seats) + ": playing with " + std::to_string(seats));
            playerCount = seats;
        }
    }
    if (isMultiplayer) {
        players.resize(static_cast<std::size_t>(playerCount));
        for (int i = 0; i < playerCount; ++i) {
            // Mark-up in a name would restyle the turn line and the stroke text; a player
            // without a name still needs one to tell the turns apart.
            std::string name =
                CourseHandOver::CleanName(store.GetString(ProgressKeys::PlayerName(i), ""));
            players[static_cast<std::size_t>(i)].name =
                name.empty() ? "Player " + std::to_string(i + 1) : name;
        }
    } else {
        playerCount = 1;
        players.assign(1, Player{});
    }
    LoadCourse(levelMode ? "" : store.GetString(ProgressKeys::kCourse, ""));
}

// Course play needs the named course before the balls are built; the level mode names none,
// and a course the scene put in place is played as it is.
void GameManager::LoadCourse(const std::string& courseName) {
    // Records belong to course files; a course handed over by the scene (a test play of the
    // editor) keeps none.
    courseFile_ = levelMode || course ? "" : courseName;
    if (!levelMode && course && (!course->holes || course->holes->empty())) {
        courseProblem = "The course has no holes.";
        course.reset();
    } else if (!levelMode && !course) {
        std::string file = "Courses/" + courseName + ".xml";
        std::optional<ResourceFile> found;
        if (courseName.empty()) {
            courseProblem = "No course was chosen.";
        } else if (!(found = CourseFiles::Find(engine().resources(), courseName))) {
            courseProblem = file + ": there is no such course file.";
        } else if (CourseReadResult read = CourseReader::ReadFile(found->path); !read.ok()) {
            // Named as the player knows it rather than by where it is installed.
            std::string where = found->path.string() + ": ";
            courseProblem = read.error.starts_with(where)
                                ? file + ": " + read.error.substr(where.size())
                                : read.error;
        } else if (!read.course->holes || read.course->holes->empty()) {
            courseProblem = file + ": the course has no holes.";
        } else {
            course = std::move(read.course);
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
    if (levelMode) {
        return;
    }
    if (!courseProblem.empty()) {
        ShowCourseProblem();
        return;
    }
    if (keepsRecords()) {
        record_ = CourseRecords::Read(engine().settings(), courseFile_, *course);
    }
    BuildHoles();
    if (courseParent) {
        courseParent->transform().SetPosition(HoleGrid::HolderPositionFor(1));
    }
    SetUpHole();
    if (ui) {
        ui->SetScoreBoardPlayers();
    }
}

void GameManager::BuildMultiplayerBalls() {
    Random& random = engine().random();
    Transform* parent = courseParent ? &courseParent->transform() : nullptr;
    for (int i = 0; i < playerCount; ++i) {
        GameObject* first = scene().Instantiate(golfBallPrefab, Vector3{});
        GameObject* second = scene().Instantiate(golfBallPrefab, Vector3{} + ObjectBall);
        std::string name = "Player" + std::to_string(i);
        first->SetName(name);
        first->transform().SetParent(parent);
        if (auto* sprite = first->GetComponentInChildren<SpriteRenderer>(true)) {
            sprite->color = Color(random.Range(0.0f, 1.0f), random.Range(0.0f, 1.0f),
                                  random.Range(0.0f, 1.0f), 1.0f);
        }
        second->SetName(name);
        second->transform().SetParent(parent);
        if (auto* sprite = second->GetComponentInChildren<SpriteRenderer>(true)) {
            sprite->color = Color(random.Range(0.0f, 3.0f), random.Range(0.0f, 2.0f),
                                  random.Range(0.0f, 5.0f), 1.0f);
        }
        // Nobody owns the second ball: left in play it would lie on the first hole for any
        // shot to knock about.
        second->SetActive(false);
        Player& player = players[static_cast<std::size_t>(i)];
        player.ball = first->GetComponent<Ball>();
        player.ball->gameManager = this;
        player.scores.assign(static_cast<std::size_t>(HoleCount()), 0);
    }
    // The one-player ball has no player here.
    if (ballObj) {
        ballObj->SetActive(false);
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
    players[0].scores.assign(static_cast<std::size_t>(HoleCount()), 0);
    curBall = ball;
}

int GameManager::HolesPlayed(int id) const {
    if (id < 0 || id >= static_cast<int>(players.size())) {
        return 0;
    }
    if (courseFinished) {
        return HoleCount();
    }
    bool sunk = players[static_cast<std::size_t>(id)].sunkBall;
    return std::clamp(curHole - 1 + (sunk ? 1 : 0), 0, HoleCount());
}

int GameManager::HoleCount() const {
    return course && course->holes ? static_cast<int>(course->holes->size()) : 0;
}

const CourseHole* GameManager::CurrentHole() const {
    if (curHole < 1 || curHole > HoleCount()) {
        return nullptr;
    }
    return &(*course->holes)[static_cast<std::size_t>(curHole - 1)];
}

void GameManager::BuildHoles() {
    for (int n = 1; n <= HoleCount(); ++n) {
        BuildHole(n, (*course->holes)[static_cast<std::size_t>(n - 1)]);
    }
}

// The tiles of hole n in its slot, its walls as one body of edges, and its cup.
void GameManager::BuildHole(int number, const CourseHole& hole) {
    GameObject* holeObject = scene().CreateObject(
        "Hole " + std::to_string(number), courseParent ? &courseParent->transform() : nullptr);
    Vector3 slot{HoleGrid::SlotX(number), 0.0f, 0.0f};
    holeObject->transform().SetLocalPosition(slot);
    for (const Tile& tile : hole.tiles.value_or(std::vector<Tile>{})) {
        const Template* prefab = GetTilePrefab(tile.spriteName.value_or(""));
        if (!prefab || !prefab->valid() || !HoleGrid::CellAt(number, tile.position.xy())) {
            continue;
        }
        GameObject* copy = scene().Instantiate(*prefab, &holeObject->transform());
        copy->transform().SetLocalPosition(tile.position - slot);
        float degrees = 90.0f * static_cast<float>(TileKinds::QuarterTurns(tile.rotation));
        copy->transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
    }

    GameObject* walls = scene().CreateObject("Walls", &holeObject->transform());
    walls->SetTag("Wall");
    walls->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    auto* edges = walls->AddComponent<EdgeCollider2D>();
    edges->SetChains(HoleLayout::From(hole, number).WallChains());
    edges->SetRestitution(CourseRules::kWallBounce);
    edges->SetFriction(CourseRules::kWallFriction);

    if (holePrefab.valid()) {
        GameObject* cupObject = scene().Instantiate(holePrefab, &holeObject->transform());
        cupObject->transform().SetLocalPosition(hole.holePosition - slot);
        if (auto* cup = cupObject->GetComponent<Cup>()) {
            cup->gameManager = this;
            cup->holeNumber = number;
        }
    }
}

// Steps shared by the first hole and every next one: the course line, the balls at the
// start and ready to shoot, the first player's turn, the stroke text.
void GameManager::SetUpHole() {
    const CourseHole* hole = CurrentHole();
    if (!hole) {
        return;
    }
    if (ui && ui->courseInfo) {
        ui->courseInfo->text = "Hole: " + std::to_string(curHole) + "/" +
                               std::to_string(HoleCount()) + "\nPar: " + std::to_string(hole->par);
    }
    for (Player& player : players) {
        player.ball->gameObject()->SetActive(true);
        player.ball->transform().SetLocalPosition(hole->ballStartPosition);
    }
    StopBalls();
    if (isMultiplayer) {
        curPlayerTurn = 0;
        ballsLeft = playerCount;
        curBall = players[0].ball;
        if (ui && ui->playerTurnText) {
            ui->playerTurnText->text = players[0].name + "'s Turn";
        }
    }
    if (ui) {
        ui->UpdatePlayerStrokeUI();
    }
}

// A ball sunk while rolling would otherwise come back rolling and pass the turn before its
// player shot.
void GameManager::StopBalls() {
    for (Player& player : players) {
        if (player.ball->rig) {
            player.ball->rig->SetVelocity({0, 0});
            player.ball->rig->SetAngularVelocity(0);
        }
        player.ball->canHit = true;
    }
}

void GameManager::SetAiming(bool on) {
    if (aim) {
        aim->SetEnabled(on);
    }
}

void GameManager::ShowCourseProblem() {
    engine().log().Write("Course cannot be played: " + courseProblem);
    for (Player& player : players) {
        player.ball->gameObject()->SetActive(false);
    }
    SetAiming(false);
    if (ui) {
        ui->ShowCourseProblem(courseProblem);
    }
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

void GameManager::SinkBall(int id) {
    // Only a player of the roster, once a hole, while the course is on.
    if (id < 0 || id >= static_cast<int>(players.size()) || courseFinished || !CurrentHole()) {
        return;
    }
    Player& player = players[static_cast<std::size_t>(id)];
    if (player.sunkBall) {
        return;
    }
    // A hole the player cannot finish ends at the cap, and counts as the cap.
    player.curStroke = std::min(player.curStroke, CourseRules::kStrokeCap);
    player.ball->gameObject()->SetActive(false);
    if (ui && ui->holeScoreText) {
        ui->holeScoreText->text = GetHoleScore(id);
    }
    if (static_cast<std::size_t>(curHole - 1) < player.scores.size()) {
        player.scores[static_cast<std::size_t>(curHole - 1)] = player.curStroke;
    }
    LogHoleResult(id);
    if (ui && ui->holeScoreText) {
        // A second pop-up replaces the first rather than fighting it over the scale.
        ui->StopAllCoroutines();
        ui->StartCoroutine(ui->HoleScoreTextPopUp());
    }
    player.sunkBall = true;
    if (isMultiplayer) {
        --ballsLeft;
        if (ballsLeft >= 1) {
            NextPlayerTurn();
            return;
        }
    }
    if (curHole == HoleCount()) {
        CourseComplete();
    } else {
        NextHole();
    }
}

std::string GameManager::GetHoleScore(int id) const {
    const CourseHole* hole = CurrentHole();
    int s = players[static_cast<std::size_t>(id)].curStroke;
    int p = hole ? hole->par : 0;
    if (s >= p + 4) {
        return std::to_string(s) + " Strokes";
    }
    switch (s - p) {
        case 3:
            return "Triple-Bogey";
        case 2:
            return "Double-Bogey";
        case 1:
            return "Bogey";
        case 0:
            return "Par";
        case -1:
            return "Birdie";
        case -2:
            return "Eagle";
        case -3:
            return "Albatross";
        case -4:
            return "Condor";
        default:
            break;
    }
    // Further under par than any word goes: still say what happened.
    if (s == 1) {
        return "Hole in One";
    }
    return std::to_string(p - s) + " Under Par";
}

void GameManager::LogHoleResult(int id) {
    const Player& player = players[static_cast<std::size_t>(id)];
    engine().log().Write("Hole " + std::to_string(curHole) + ": " +
                         (player.name.empty() ? std::string("Player") : player.name) + " " +
                         std::to_string(player.curStroke) + " (" + GetHoleScore(id) + ")");
}

void GameManager::NextHole() {
    for (Player& player : players) {
        player.sunkBall = false;
        player.curStroke = 0;
    }
    ++curHole;
    SetUpHole();
    // Nobody shoots while the course slides under the balls.
    SetAiming(false);
    StartCoroutine(LerpToNextHole());
}

Routine GameManager::LerpToNextHole() {
    co_await WaitForSeconds{kGlideWait};
    glideTarget_ = HoleGrid::HolderPositionFor(curHole);
    int hole = curHole;
    glideHole_ = hole;
    Transform& parent = courseParent->transform();
    while (!(parent.position() == glideTarget_)) {
        float t = kGlideRate * engine().time().deltaTime();
        Vector3 next = Vector3::Lerp(parent.position(), glideTarget_, t);
        if (Vector3::Distance(next, glideTarget_) < kGlideSnap) {
            next = glideTarget_;
        }
        parent.SetPosition(next);
        if (curHole != hole) {
            co_return;  // a newer glide has the course now
        }
        co_await NextFrame{};
    }
    glideHole_ = 0;
    SetAiming(true);
}

void GameManager::CourseComplete() {
    courseFinished = true;
    SetAiming(false);
    std::string totals;
    for (const Player& player : players) {
        int total = 0;
        for (int score : player.scores) {
            total += score;
        }
        totals += (totals.empty() ? "" : ", ") +
                  (player.name.empty() ? std::string("Player") : player.name) + " " +
                  std::to_string(total);
    }
    engine().log().Write("Course complete: " + totals);
    UpdateRecords();
    if (ui) {
        ui->SetScoreBoard();
        ui->ShowCourseComplete();
    }
    StartCoroutine(CourseCompleteTimer());
}

void GameManager::UpdateRecords() {
    if (!keepsRecords()) {
        return;
    }
    std::vector<CourseRecords::Card> cards;
    for (const Player& player : players) {
        cards.push_back({player.name, player.scores});
    }
    SettingsStore& store = engine().settings();
    marks_ = CourseRecords::Update(store, courseFile_, *course, cards, isMultiplayer);
    record_ = CourseRecords::Read(store, courseFile_, *course);
    if (marks_.newRecord) {
        engine().log().Write("New course record: " +
                             (isMultiplayer ? CourseRecords::HotSeatLabel(record_, *course)
                                            : CourseRecords::BestLabel(record_, *course)));
    }
}

Routine GameManager::CourseCompleteTimer() {
    co_await WaitForSeconds{kMenuDelay};
    LeaveCourse();
}

void GameManager::LeaveCourse() {
    engine().scenes().LoadScene(menuScene);
}

const Template* GameManager::GetTilePrefab(const std::string& name) const {
    std::optional<int> number = TileKinds::NumberOf(name);
    if (!number) {
        return nullptr;
    }
    return &courseTiles[static_cast<std::size_t>(*number - 1)];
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
