/*
 * Assembles the play scene in code and wires its components to each other by raw pointers. Build
 * picks one of three modes from the scene's intent. All three start from BuildShared, which makes
 * the camera, the ball, the sounds and the shot managers, and then add their own rules and HUD;
 * the Shared struct carries the pointers the later steps need. Level play gets its sections as
 * templates whose hooks attach Hole components once a section is built. The editor's test is the
 * course scene for one player, patched after its HUD exists.
 */
#include "scenes/GameScene.h"

#include "ads/OviaRewardAD.h"
#include "assets/Palette.h"
#include "assets/SoundBank.h"
#include "budget/UIGameManager.h"
#include "course/ComputerPlayer.h"
#include "course/CourseGround.h"
#include "course/CoursePlay.h"
#include "course/CourseRules.h"
#include "course/CourseTiles.h"
#include "course/CourseUpdateOrder.h"
#include "course/GameUI.h"
#include "course/HoleCamera.h"
#include "course/WaterSplash.h"
#include "editor/CourseTestPlay.h"
#include "levels/BreakPoint.h"
#include "levels/Hole.h"
#include "levels/LevelManager.h"
#include "levels/SectionClimb.h"
#include "levels/SectionLibrary.h"
#include "levels/SectionManger.h"
#include "levels/SectionRecipe.h"
#include "levels/SkinList.h"
#include "levels/TableLayout.h"
#include "levels/cameraAnim.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "progress/CourseHandOver.h"
#include "progress/ProgressKeys.h"
#include "scenes/CourseHud.h"
#include "scenes/LevelPanels.h"
#include "scenes/UiKit.h"
#include "shot/Ball.h"
#include "shot/GameManager.h"
#include "shot/MouseManager.h"
#include "shot/SoundManager.h"

namespace df {

namespace {

Camera* BuildCamera(Scene& scene) {
    GameObject* object = scene.CreateObject("Camera");
    object->SetTag("MainCamera");
    // Ten units in front of the plane z = 0, which is also kFramingDistance, the distance the
    // field of view is worked out for.
    object->transform().SetPosition({0, 0, -10});
    auto* camera = object->AddComponent<Camera>();
    camera->orthographic = true;
    // Half the visible height in world units, so the view is 10 units tall. The perspective view
    // matches it at distance 10: 2 * 10 * tan(53.1301 / 2 degrees) = 10. A change here needs a new
    // kFieldOfView.
    camera->orthographicSize = 5.0f;
    camera->backgroundColor = Theme::kBackground;
    // Seen from the framing spot, the perspective view covers what the
    // orthographic one does, so the switch at the end of a glide is seamless.
    camera->fieldOfView = GameScene::kFieldOfView;
    return camera;
}

SoundManager* BuildSounds(Scene& scene) {
    // BuildCoursePlay finds the manager again by this object name to give it to the water splash,
    // so the two strings must stay equal.
    GameObject* object = scene.CreateObject("SoundManager");
    auto* sounds = object->AddComponent<SoundManager>();
    sounds->audioSouceHit = object->AddComponent<AudioSource>();
    sounds->audioSouceFS = object->AddComponent<AudioSource>();
    const SoundBank& bank = SoundBank::Get();
    // The manager gets pointers into the bank, not copies of the clips, so the bank has to outlive
    // this scene's sounds.
    sounds->BallHitSound = &bank.discClick;
    sounds->wallHitSound = &bank.wallKnock;
    sounds->SuccessSound = &bank.successChime;
    sounds->FailedSound = &bank.failureTone;
    sounds->splashSound = &bank.waterSplash;
    sounds->audioSourceGround = object->AddComponent<AudioSource>();
    sounds->cupSound = &bank.cupDrop;
    sounds->lipOutSound = &bank.lipOut;
    sounds->boostSound = &bank.boostWhoosh;
    sounds->sandSound = &bank.sandHush;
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

// One bar of the course's power gauge, hidden until an aim shows it.
LineRenderer* BuildGaugeBar(Scene& scene, const char* name, Color color, int order) {
    GameObject* bar = scene.CreateObject(name);
    auto* line = bar->AddComponent<LineRenderer>();
    line->SetColor(color);
    line->SetSortingOrder(order);
    bar->SetActive(false);
    return line;
}

}  // namespace

// Chooses the mode by the intent the scene was loaded with. An intent that matches neither
// constant falls through to level play.
void GameScene::Build(Scene& scene) {
    if (scene.intent() == kCourseIntent) {
        const SettingsStore& store = scene.engine().settings();
        // Both must hold: the flag is set and the stored player count is at least 1. A set flag
        // with a count of 0 still builds the single player HUD.
        bool multiplayer = ProgressKeys::IsSet(store, ProgressKeys::kIsMultiplayer) &&
                           ProgressKeys::Get(store, ProgressKeys::kPlayerCount) >= 1;
        Shared shared = BuildCoursePlay(scene, multiplayer);
        shared.ui->courseName->text = CourseHandOver::ReadCourse(store);
    } else if (scene.intent() == CourseTestPlay::kIntent) {
        BuildCourseTest(scene);
    } else {
        BuildLevelPlay(scene);
    }
}

// The parts both modes share: camera, table, cue ball, sounds and the shot
// managers. The HUD is the mode's own.
GameScene::Shared GameScene::BuildShared(Scene& scene, bool course) {
    // play and budget stay null here; the mode that uses one fills it in afterwards.
    Shared shared;
    shared.camera = BuildCamera(scene);
    if (!course) {
        TableLayout::BuildTable(scene);
    }
    // Made in both modes because the game manager takes it either way; only course play puts its
    // ground components on it.
    GameObject* courseParent = scene.CreateObject("CourseParent");
    // Either ball is an object named "Player". The disc is placed at kCueStart at once, while the
    // golf ball's template is given no position.
    shared.cue = course ? CourseTiles::GolfBall("Player").Build(scene)
                        : TableLayout::BuildShootableDisc(scene, "Player", TableLayout::kCueStart);
    shared.cue->SetTag("Ball");
    BuildSounds(scene);

    GameObject* uiObject = scene.CreateObject("GameUI");
    shared.ui = uiObject->AddComponent<GameUI>();

    GameObject* managers = scene.CreateObject("_GameManager");
    shared.gm = managers->AddComponent<GameManager>();
    shared.gm->ballObj = shared.cue;
    shared.gm->courseParent = courseParent;
    shared.gm->ObjectBall = {0.6f, 0.0f, 0.0f};
    shared.ui->gameManager = shared.gm;
    // The HUD listens to the shot manager in both modes. Level play later adds the budget as a
    // further listener on the same manager.
    shared.gm->AddListener(shared.ui);

    auto* mouse = managers->AddComponent<MouseManager>();
    // The two managers point at each other: the aim reports to gm, and through gm->aim the course
    // scene later reaches the aim for its power share and for the computer player.
    mouse->gameManager = shared.gm;
    mouse->ArrowLineRendere = BuildArrow(scene);
    mouse->LineRendereMaterial = Material("arrow");
    shared.gm->aim = mouse;
    // Sorting orders stack the lines: the arrow at 6, the dark track at 7 and the coloured fill at
    // 8, so the fill lies on its track and not under it.
    mouse->gaugeTrack = BuildGaugeBar(scene, "PowerGaugeTrack", Color::Hex(0x000000, 0.55f), 7);
    mouse->gaugeFill = BuildGaugeBar(scene, "PowerGaugeFill", Palette::kAim, 8);

    return shared;
}

namespace {

// Returns a recipe, not an object. Colours, count and speed are captured by value, so the template
// can be built long after this call has returned. Each burst it builds comes out inactive.
Template Burst(Color from, Color to, int count = 24, float speed = 3.0f) {
    return Template([from, to, count, speed](Scene& scene) {
        GameObject* effect = scene.CreateObject("Burst");
        auto* particles = effect->AddComponent<ParticleSystem>();
        particles->startColor = from;
        particles->endColor = to;
        particles->burstCount = count;
        particles->speed = speed;
        effect->SetActive(false);
        return effect;
    });
}

// A cleared level's burst: three colours thrown wider and slower to fade than a section's, each
// at its own speed so the three rings part (their particles share a random stream).
Template LevelBurst() {
    return Template([](Scene& scene) {
        const float speeds[] = {8.0f, 6.0f, 4.2f};
        // Counted inside the lambda, so each build of the template starts again at ring 0 with the
        // fastest speed.
        int ring = 0;
        const Color colours[][2] = {{Color(1.0f, 0.85f, 0.3f, 1.0f), Color(1.0f, 0.5f, 0.2f, 0.0f)},
                                    {Color(1.0f, 0.45f, 0.7f, 1.0f), Color(0.7f, 0.3f, 1.0f, 0.0f)},
                                    {Color(0.4f, 0.9f, 1.0f, 1.0f), Color(0.4f, 1.0f, 0.6f, 0.0f)}};
        GameObject* root = nullptr;
        for (const auto& pair : colours) {
            // The first ring has no parent and becomes the root; the second and third are created
            // as its children.
            GameObject* part =
                scene.CreateObject("LevelBurst", root ? &root->transform() : nullptr);
            auto* particles = part->AddComponent<ParticleSystem>();
            particles->startColor = pair[0];
            particles->endColor = pair[1];
            particles->burstCount = 48;
            particles->speed = speeds[ring];
            particles->lifetime = 1.1f;
            // Sizes shrink with the ring: 0.2, 0.17 and 0.14, so the fastest ring also has the
            // largest particles.
            particles->size = 0.2f - 0.03f * static_cast<float>(ring);
            ++ring;
            particles->drag = 2.2f;
            root = root ? root : part;
        }
        // The other two rings are children and are left active themselves, so switching on the
        // root is enough to show the whole burst.
        root->SetActive(false);
        return root;
    });
}

// Every template of the pool; a number the data folder lacks borrows the
// nearest shipped template so a level can always be built.
std::vector<Template> SectionPool(Scene& scene, GameManager* roster) {
    // Both ways out of this function return kCapacity templates: one resolved for each number, or
    // the plain section repeated.
    auto library = std::make_shared<SectionLibrary>();
    library->Load(scene.engine().config().dataDir / "sections");
    library->ReportTo(scene.engine().log());
    bool anyUsable = !library->UsableIndices().empty();
    SectionHooks hooks;
    // The hook is stored in the recipe and called once a pocket object exists. It holds the game
    // manager as a raw pointer, so that manager must still be alive whenever a section is built.
    hooks.pocket = [roster](GameObject* pocket, int targets) {
        auto* hole = pocket->AddComponent<Hole>();
        hole->NoOfTargetBalls = targets;
        hole->gamemanager = roster;
        hole->SuccessEffectTemplate =
            Burst(Color(1.0f, 0.9f, 0.4f, 1.0f), Color(0.4f, 1.0f, 0.5f, 0.0f));
        hole->FailedEffectTemplate =
            Burst(Color(1.0f, 0.4f, 0.3f, 1.0f), Color(0.3f, 0.0f, 0.0f, 0.0f));
        // Larger than the bursts above: 72 particles at speed 5.5 against the default 24 at 3.
        hole->ClearEffectTemplate =
            Burst(Color(1.0f, 0.95f, 0.55f, 1.0f), Color(0.3f, 0.9f, 1.0f, 0.0f), 72, 5.5f);
        hole->LevelClearEffectTemplate = LevelBurst();
    };
    // A hazard carries the same Hole component as a pocket but gets only the failure effect. Its
    // target count and other effects keep the component's defaults.
    hooks.hazard = [roster](GameObject* hazard) {
        auto* hole = hazard->AddComponent<Hole>();
        hole->gamemanager = roster;
        hole->FailedEffectTemplate =
            Burst(Color(1.0f, 0.4f, 0.3f, 1.0f), Color(0.3f, 0.0f, 0.0f, 0.0f));
    };
    std::vector<Template> pool;
    if (!anyUsable) {
        // A broken or missing data folder must not stop the game: one plain
        // section keeps every level playable, and the log says why.
        scene.engine().log().Write("No usable section templates: playing a plain section");
        // The target at (0, 0.8) and the pocket at (0, 2.9) share x = 0, so one straight line up
        // the table joins them.
        SectionTemplate plain;
        plain.name = "Plain";
        plain.targets.push_back({{0.0f, 0.8f}, 0});
        plain.pocket = SectionTemplate::Spot{{0.0f, 2.9f}, 0};
        // The one template fills all kCapacity slots, so an index that is in range for the normal
        // pool is in range here too.
        pool.assign(SectionLibrary::kCapacity, SectionRecipe::Make(plain, hooks));
        return pool;
    }
    for (int i = 0; i < SectionLibrary::kCapacity; ++i) {
        // Get's result is dereferenced without a check. That relies on Resolve giving the number
        // of a usable section, which is why the case with no usable section has returned before
        // this loop.
        pool.push_back(SectionRecipe::Make(*library->Get(library->Resolve(i)), hooks));
    }
    return pool;
}

std::vector<DiscSkin> Skins(Scene& scene) {
    SkinList list;
    std::filesystem::path file = scene.engine().config().dataDir / "skins.txt";
    // A failed load does not stop the build: it is logged, and the looks are taken from whatever
    // the list holds afterwards.
    if (!list.Load(file)) {
        scene.engine().log().Write("Cannot read the skin list " + file.string());
    }
    list.ReportTo(scene.engine().log(), file.string());
    std::vector<DiscSkin> skins;
    for (const Skin& skin : list.skins()) {
        skins.push_back(skin.look);
    }
    return skins;
}

GameObject* BreakGuide(Scene& scene) {
    GameObject* breakLine = scene.CreateObject("BreakLine");
    // A child of the break line, so it hides with it and goes along when LevelPanels moves the
    // break line under the HUD canvas.
    GameObject* guide = scene.CreateObject("Guide", &breakLine->transform());
    auto* line = guide->AddComponent<LineRenderer>();
    float y = TableLayout::kCueStart.y;
    // Half the sliding span plus one disc radius: a disc centred at the end of the span still has
    // the line under its outer edge.
    float half = BreakPoint::kSpan / 2 + TableLayout::kDiscRadius;
    line->SetPositions({{-half, y, 0}, {half, y, 0}});
    line->material.SetTexture("dotted_sheet");
    line->material.SetTextureScale("_MainTex", {0.25f, 1.0f / 16.0f});
    line->SetWidth(0.08f);
    line->SetColor(Color(1, 1, 1, 0.5f));
    line->SetSortingOrder(2);
    return breakLine;
}

}  // namespace

void GameScene::BuildLevelPlay(Scene& scene) {
    Shared shared = BuildShared(scene, false);
    shared.gm->levelMode = true;
    GameObject* budgetObject = scene.CreateObject("UIGameManager");
    shared.budget = budgetObject->AddComponent<UIGameManager>();
    shared.budget->TotalAttempts = UIGameManager::kShotsPerSection;
    shared.gm->AddListener(shared.budget);

    GameObject* spot = scene.CreateObject("CameraSpot");
    // The end of the camera's glide, straight in front of the table at the distance where the
    // perspective and orthographic views agree.
    spot->transform().SetPosition({0, 0, -kFramingDistance});
    auto* glide = shared.camera->gameObject()->AddComponent<cameraAnim>();
    glide->CameraPosition = &spot->transform();
    glide->offset = {0.0f, 1.2f, -3.0f};
    glide->IsStart = true;

    GameObject* sections = scene.CreateObject("SectionParent");
    GameObject* levelObject = scene.CreateObject("LevelManager");
    auto* levels = levelObject->AddComponent<LevelManager>();
    // The sections must exist before the sequence takes them.
    levels->SetExecutionOrder(-10);
    levels->sectionparent = sections;
    // The pool needs the finished game manager, because its pocket and hazard hooks keep that
    // pointer.
    levels->sectionPrefabs = SectionPool(scene, shared.gm);
    std::string problem;
    std::filesystem::path climb = scene.engine().config().dataDir / "sections" / "climb.txt";
    levels->climb = SectionClimb::Read(climb, &problem);
    // A missing climb.txt is allowed and passes silently. Only a file that exists and still gives
    // a problem is logged.
    if (!problem.empty() && std::filesystem::exists(climb)) {
        scene.engine().log().Write("The section climb is in template order: " + problem);
    }
    levels->DiscSkinSprites = Skins(scene);

    // Made before the sequence and the panels: the sequence stores its BreakPoint, and LevelPanels
    // hangs the slider under this object.
    GameObject* breakLine = BreakGuide(scene);
    auto* breakPoint = breakLine->AddComponent<BreakPoint>();

    GameObject* sequenceObject = scene.CreateObject("SectionManager");
    auto* sequence = sequenceObject->AddComponent<SectionManger>();
    sequence->levelManager = levels;
    sequence->BreakLine = breakPoint;
    sequence->cueBall = shared.cue->GetComponent<Ball>();
    sequence->cueStart = {TableLayout::kCueStart.x, TableLayout::kCueStart.y, 0};

    GameObject* videoObject = scene.CreateObject("OviaRewardAD");
    auto* video = videoObject->AddComponent<OviaRewardAD>();
    video->oviaAdID = "rewardedVideo";
    video->_gameManager = shared.budget;

    // Runs after the budget, level manager, advert and break line are made, since the buttons'
    // callbacks keep references to the first three. The slider exists only from here on, so the
    // break point and the level manager get it below.
    LevelPanels::Built built =
        LevelPanels::Build(scene, *shared.budget, *levels, *video, breakLine);
    breakPoint->slidr = built.breakSlider;
    levels->BreakPoint = built.breakSlider;
    shared.budget->levelManager = levels;
    shared.budget->sectionManager = sequence;
    shared.budget->CamAnim = glide;
}

// The course scene: every hole of the stored course side by side under the course parent,
// golf balls, the ground's rules and the course HUD.
GameScene::Shared GameScene::BuildCoursePlay(Scene& scene, bool multiplayer) {
    Shared shared = BuildShared(scene, true);
    auto* framing = shared.camera->gameObject()->AddComponent<HoleCamera>();
    // The bands come from CourseHud itself, so the hole's framing and the HUD's layout work from
    // the same numbers.
    framing->hudTop = CourseHud::kTopBand;
    framing->hudBottom = CourseHud::kBottomBand;
    shared.camera->backgroundColor = Color::Hex(0x123B2C);

    GameManager& gm = *shared.gm;
    shared.play = gm.gameObject()->AddComponent<CoursePlay>();
    CoursePlay& play = *shared.play;
    play.Attach(gm);
    play.ui = shared.ui;
    shared.ui->coursePlay = &play;
    play.courseTiles = CourseTiles::Tiles();
    play.holePrefab = CourseTiles::CupTemplate();
    gm.golfBallPrefab = CourseTiles::GolfBall("GolfBall");
    gm.ObjectBall = {0.6f, 0.0f, 0.0f};
    // The aim made in BuildShared gets the course's own power share; in level play it keeps the
    // component's default.
    gm.aim->fullPowerShare = CourseRules::kFullPowerShare;
    auto* computer = gm.gameObject()->AddComponent<ComputerPlayer>();
    computer->course = &play;
    computer->aim = gm.aim;
    // The computer and the ground take their place in the frame from CourseUpdateOrder, not from
    // the order of these calls.
    computer->SetExecutionOrder(OrderOf(CourseUpdateOrder::kComputer));
    auto* ground = gm.courseParent->AddComponent<CourseGround>();
    ground->course = &play;
    ground->SetExecutionOrder(OrderOf(CourseUpdateOrder::kGround));
    ground->splash = gm.courseParent->AddComponent<WaterSplash>();
    ground->splash->ui = shared.ui;
    ground->splash->sounds = scene.FindComponent<SoundManager>("SoundManager");

    CourseHud::Build(scene, *shared.ui, multiplayer);
    // There are as many seats as the HUD can show, so a seat number stays inside both lists: 4
    // name tags and 3 scores give 3 seats. With no name tags gm.seats keeps the value it had.
    if (!shared.ui->playerNameTags.empty()) {
        gm.seats = static_cast<int>(
            std::min(shared.ui->playerNameTags.size(), shared.ui->playerScores.size()));
    }
    return shared;
}

// A test of one hole from the editor: one player on the hole the editor handed over, and every
// way out of the course leads back to the editor.
void GameScene::BuildCourseTest(Scene& scene) {
    Shared shared = BuildCoursePlay(scene, false);
    // This may be null. The scene is then still built, with an empty Course and the caption
    // "Testing hole 1".
    CourseTestPlay* test = CourseTestPlay::Find(scene);
    GameManager& gm = *shared.gm;
    gm.onePlayer = true;
    shared.play->flow().course = test ? test->hole : Course{};
    shared.play->menuScene = CourseTestPlay::kEditorScene;
    shared.ui->leavingTo = "the editor";
    shared.ui->courseName->text = "Testing hole " + std::to_string(test ? test->testedHole : 1);
    // The HUD's ways back lead to the editor, and say so.
    if (GameObject* hud = scene.Find("HUD")) {
        for (Text* caption : hud->GetComponentsInChildren<Text>(true)) {
            // Captions are matched as whole strings, so a new wording in the course HUD has to be
            // repeated here or that button keeps its old text.
            if (caption->text == "MENU" || caption->text == "COURSE MENU") {
                caption->text = "EDITOR";
            }
        }
    }
    // A test keeps no round to lose: its way out asks nothing.
    if (GameObject* menu = scene.Find("MenuButton")) {
        if (auto* button = menu->GetComponent<Button>()) {
            // Copied out of shared for the lambda, because shared is a local that is gone by the
            // time the button is pressed.
            CoursePlay* play = shared.play;
            // The earlier listeners must go first; otherwise a press would run the menu button's
            // normal action as well as leaving.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([play] { play->LeaveCourse(); });
        }
    }
}

}  // namespace df
