#include "scenes/GameScene.h"

#include "budget/UIGameManager.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Image.h"
#include "platform/LineRenderer.h"
#include "platform/Palette.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/SoundBank.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "scenes/TableLayout.h"
#include "scenes/UiKit.h"
#include "shot/Ball.h"
#include "shot/GameManager.h"
#include "shot/GameUI.h"
#include "shot/MouseManager.h"
#include "shot/SoundManager.h"

namespace df {

namespace {

constexpr int kMaxScoreRows = 4;
constexpr int kScoreCells = 18;
constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kCentre{0.5f, 0.5f};

struct Hud {
    Text* strokes = nullptr;
    Text* shotsLeft = nullptr;
    Text* turn = nullptr;
    GameObject* scoreBoard = nullptr;
    std::vector<GameObject*> scoreRows;
};

void BuildCamera(Scene& scene) {
    GameObject* object = scene.CreateObject("Main Camera");
    object->SetTag("MainCamera");
    object->transform().SetPosition({0, 0, -10});
    auto* camera = object->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5.0f;
    camera->backgroundColor = Palette::kBackground;
}

// Discs to knock about until the level builder brings its sections.
void BuildPracticeTargets(Scene& scene) {
    const Vector2 spots[] = {{0.0f, 0.6f}, {-0.7f, 1.6f}, {0.8f, 2.1f}};
    for (Vector2 at : spots) {
        TableLayout::BuildDisc(scene, "Target", at, "target_disc")->SetTag("Target");
    }
}

Text* Counter(Scene& scene, GameObject* bar, const char* caption, const char* name, float x) {
    Text* label = UiKit::Label(scene, bar, std::string(name) + " Caption", caption, 30,
                               {0.5f, 0.5f}, {300, 50}, {x, 45});
    label->color = Palette::kInkLight;
    label->bold = true;
    Text* value = UiKit::Label(scene, bar, name, "0", 76, {0.5f, 0.5f}, {300, 100}, {x, -25});
    value->color = Palette::kCoin;
    value->bold = true;
    return value;
}

void BuildScoreBoard(Scene& scene, GameObject* canvas, Hud& hud) {
    GameObject* card = nullptr;
    hud.scoreBoard = UiKit::Dialog(scene, canvas, "ScoreBoard", {1020, 760}, &card);
    Text* title =
        UiKit::Label(scene, card, "Title", "<b>Scoreboard</b>", 60, kTop, {900, 90}, {0, -60});
    title->color = Palette::kInk;
    for (int i = 0; i < kMaxScoreRows; ++i) {
        GameObject* row = UiKit::Box(scene, card, "Row" + std::to_string(i), kTop, {980, 120},
                                     {0, -180.0f - 130.0f * static_cast<float>(i)});
        UiKit::Label(scene, row, "Name", "", 36, {0, 0.5f}, {200, 100}, {110, 0},
                     TextAnchor::MiddleLeft);
        GameObject* cells = UiKit::Box(scene, row, "Score", kCentre, {620, 100}, {40, 0});
        for (int k = 0; k < kScoreCells; ++k) {
            float x = -300.0f + 36.0f * static_cast<float>(k);
            UiKit::Label(scene, cells, "Cell" + std::to_string(k), "", 28, kCentre, {34, 60},
                         {x + 17.0f, 0});
        }
        UiKit::Label(scene, row, "TotalScore", "0", 40, {1, 0.5f}, {100, 100}, {-60, 0})->bold =
            true;
        row->SetActive(false);
        hud.scoreRows.push_back(row);
    }
    hud.scoreBoard->SetActive(false);
}

Hud BuildHud(Scene& scene) {
    Hud hud;
    GameObject* canvas = UiKit::Canvas(scene, "HUD");
    Image* bar = UiKit::Panel(scene, canvas, "TopBar", kTop, {1040, 210}, {0, -24},
                              Color(0.05f, 0.16f, 0.18f, 0.92f));
    hud.strokes = Counter(scene, bar->gameObject(), "STROKES", "StrokeText", -300);
    hud.strokes->gameObject()->SetTag("StrokeText");
    hud.shotsLeft = Counter(scene, bar->gameObject(), "SHOTS LEFT", "ShotAttemps", 0);
    hud.shotsLeft->text = "3";
    hud.turn = UiKit::Label(scene, canvas, "PlayerTurn", "", 54, kTop, {900, 80}, {0, -270});
    hud.turn->bold = true;
    hud.turn->color = Palette::kInkLight;
    hud.turn->shadowColor = Color(0, 0, 0, 0.5f);
    hud.turn->gameObject()->SetActive(false);
    BuildScoreBoard(scene, canvas, hud);
    return hud;
}

SoundManager* BuildSounds(Scene& scene) {
    GameObject* object = scene.CreateObject("SoundManager");
    auto* sounds = object->AddComponent<SoundManager>();
    sounds->audioSouceHit = object->AddComponent<AudioSource>();
    sounds->audioSouceFS = object->AddComponent<AudioSource>();
    const SoundBank& bank = SoundBank::Get();
    sounds->BallHitSound = &bank.discClick;
    sounds->wallHitSound = &bank.wallKnock;
    sounds->SuccessSound = &bank.successChime;
    sounds->FailedSound = &bank.failureTone;
    return sounds;
}

LineRenderer* BuildArrow(Scene& scene) {
    GameObject* arrow = scene.CreateObject("Arrow");
    auto* line = arrow->AddComponent<LineRenderer>();
    line->SetColor(Palette::kAim);
    line->SetSortingOrder(6);
    arrow->SetActive(false);
    return line;
}

}  // namespace

void GameScene::Build(Scene& scene) {
    BuildCamera(scene);
    TableLayout::BuildTable(scene);
    GameObject* courseParent = scene.CreateObject("CourseParent");
    GameObject* cue = TableLayout::BuildShootableDisc(scene, "Player", TableLayout::kCueStart);
    cue->SetTag("Ball");
    BuildPracticeTargets(scene);
    BuildSounds(scene);
    Hud hud = BuildHud(scene);

    GameObject* uiObject = scene.CreateObject("GameUI");
    auto* ui = uiObject->AddComponent<GameUI>();
    ui->playerTurnText = hud.turn;
    ui->scoreBoard = hud.scoreBoard;
    ui->playerScores = hud.scoreRows;

    GameObject* managers = scene.CreateObject("_GameManager");
    auto* gm = managers->AddComponent<GameManager>();
    gm->ballObj = cue;
    gm->courseParent = courseParent;
    gm->ui = ui;
    gm->ObjectBall = {0.6f, 0.0f, 0.0f};
    gm->golfBallPrefab = Template([](Scene& s) {
        return TableLayout::BuildShootableDisc(s, "GolfBall", {0, 0});
    });
    ui->gameManager = gm;

    auto* mouse = managers->AddComponent<MouseManager>();
    mouse->gameManager = gm;
    mouse->ArrowLineRendere = BuildArrow(scene);
    mouse->LineRendereMaterial = Material("arrow");

    GameObject* budgetObject = scene.CreateObject("UIGameManager");
    auto* budget = budgetObject->AddComponent<UIGameManager>();
    budget->StrokText = hud.strokes;
    budget->ShotAttemps = hud.shotsLeft;
    budget->TotalAttempts = 3;
}

}  // namespace df
