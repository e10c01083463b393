/*
 * Builds the course menu: a page with the course list and a page for setting up the round, both
 * under one canvas and driven by a single Menu component. The builders store the widgets in the
 * Menu's fields and wire the buttons to its methods, so what a press does is decided there; only
 * CREATE loads its scene directly. The handlers hold a plain pointer to the Menu, which must live
 * as long as the buttons. The list page starts visible and the play page hidden.
 */
#include "scenes/CourseMenuScene.h"

#include <string>

#include "assets/Palette.h"
#include "course/ComputerPlayer.h"
#include "course/Menu.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/ui/BackAction.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "progress/CourseHandOver.h"
#include "scenes/CourseEditorScene.h"
#include "scenes/UiKit.h"

namespace df {

namespace {

constexpr Vector2 kCentre{0.5f, 0.5f};
// From one button to the next: 150 for the button, 2 of gap and 42 for the record below it, which
// leaves 16 before the next button.
constexpr float kCourseButtonPitch = 210.0f;
constexpr float kCourseButtonHeight = 150.0f;
constexpr float kRecordHeight = 42.0f;

// Anchored to the parent's centre, like nearly everything in this scene, so positions count from
// the middle of the page with y upwards.
Text* Caption(Scene& scene, GameObject* parent, const std::string& name, const std::string& text,
              int size, Vector2 box, Vector2 at, Color color = Theme::kInkLight) {
    Text* label = UiKit::Label(scene, parent, name, text, size, kCentre, box, at);
    label->color = color;
    return label;
}

Button* Action(Scene& scene, GameObject* parent, const std::string& name,
               const std::string& caption, Vector2 size, Vector2 at, Color face,
               std::function<void()> onClick, int fontSize = 54) {
    Button* button =
        UiKit::MakeButton(scene, parent, name, caption, kCentre, size, at, face, onClick);
    // Relies on MakeButton having put a Text under the button; there is no check for a missing
    // one.
    button->gameObject()->GetComponentInChildren<Text>(true)->fontSize = fontSize;
    return button;
}

// The size of zero does not matter, since Stretch makes the page fill the canvas. Switching this
// one object on or off shows or hides the whole page.
GameObject* Page(Scene& scene, GameObject* canvas, const std::string& name) {
    GameObject* page = UiKit::Box(scene, canvas, name, kCentre, {0, 0});
    page->GetComponent<RectTransform>()->Stretch();
    return page;
}

void BuildMainPage(Scene& scene, GameObject* canvas, Menu& menu) {
    GameObject* page = Page(scene, canvas, "MainPage");
    menu.menuPage = page;
    Caption(scene, page, "Title", "<b>COURSES</b>", 96, {900, 140}, {0, 800}, Theme::kCoin);
    Caption(scene, page, "Hint", "Choose a course, then who plays", 40, {900, 70}, {0, 700});
    Menu* m = &menu;
    // Buttons and record texts are appended in the same pass, so index i means the same place in
    // both lists and in SelectCourse. The captions stay empty here for the Menu to fill. Its
    // idleColor is read now, so a later change of that field does not reach these faces by itself.
    for (int i = 0; i < CourseMenuScene::kCourseButtons; ++i) {
        Button* button = Action(
            scene, page, "Course" + std::to_string(i), "", {880, kCourseButtonHeight},
            {0, 535.0f - kCourseButtonPitch * static_cast<float>(i)}, menu.idleColor,
            [m, i] { m->SelectCourse(i); }, 48);
        button->cornerRadius = 36.0f;
        // Only the name is bold, by its own mark-up.
        button->gameObject()->GetComponentInChildren<Text>(true)->bold = false;
        menu.courseButtons.push_back(button);
        // The record hangs under its button and goes with it.
        Text* record = UiKit::Label(scene, button->gameObject(), "Record", "", 34, {0.5f, 0.0f},
                                    {880, kRecordHeight}, {0, -kRecordHeight - 2});
        // Anchored to the button's bottom edge and moved down by 44, its own 42 and a gap of 2.
        record->color = Theme::kCoin;
        record->wrap = false;
        record->bold = true;
        record->gameObject()->SetActive(false);
        menu.courseRecordTexts.push_back(record);
    }
    // The lowest row stays above the banner's strip, the bottom 100 units.
    GameObject* pager = UiKit::Box(scene, page, "Pager", kCentre, {880, 130}, {0, -490});
    Action(
        scene, pager, "Previous", "<", {150, 122}, {-360, 0}, Palette::kStone,
        [m] { m->PreviousListPage(); }, 64);
    Action(
        scene, pager, "Next", ">", {150, 122}, {360, 0}, Palette::kStone,
        [m] { m->NextListPage(); }, 64);
    // Kept as one object so that both arrows and the page text can be hidden together.
    menu.pager = pager;
    menu.pagerText = Caption(scene, pager, "PageText", "", 42, {520, 100}, {0, 0});

    // Both ways of playing are set up on the one play page built below, which holds the hot seat
    // options and the one player note; the name given to SetPage tells them apart. The names must
    // match those the Menu knows.
    Action(
        scene, page, "OnePlayer", "ONE PLAYER", {420, 160}, {-220, -642}, Theme::kSuccess,
        [m] { m->SetPage("play"); }, 46);
    Action(
        scene, page, "Multiplayer", "HOT SEAT", {420, 160}, {220, -642}, Theme::kPrimary,
        [m] { m->SetPage("playmultiplayer"); }, 46);
    Button* back = Action(
        scene, page, "Back", "BACK", {360, 122}, {-210, -790}, Palette::kStone,
        [m] { m->BackToMainMenu(); }, 46);
    BackAction::Press(page, back);
    // The course editor, to make a course of one's own.
    Action(
        scene, page, "Create", "CREATE", {360, 122}, {210, -790}, Theme::kSecondary,
        [&scene] { scene.engine().scenes().LoadScene(CourseEditorScene::kName); }, 46);
}

// The placeholder counts from 1 while i counts from 0, and the field's own text stays empty. The
// length limit is the hand-over's, so a name typed here fits what is passed on to the course. The
// box ends at x = 80, 20 short of the kind button beside it.
InputField* NameInput(Scene& scene, GameObject* parent, int i, float y) {
    GameObject* box =
        UiKit::Box(scene, parent, "Name" + std::to_string(i), kCentre, {540, 122}, {-190, y});
    auto* field = box->AddComponent<InputField>();
    field->placeholder = "Player " + std::to_string(i + 1);
    field->characterLimit = static_cast<int>(CourseHandOver::kNameCharacters);
    field->fontSize = 46;
    return field;
}

void BuildPlayPage(Scene& scene, GameObject* canvas, Menu& menu) {
    GameObject* page = Page(scene, canvas, "PlayPage");
    menu.playPage = page;
    Menu* m = &menu;
    Caption(scene, page, "Title", "<b>READY?</b>", 80, {900, 120}, {0, 800}, Theme::kCoin);
    menu.selectedCourseText =
        Caption(scene, page, "SelectedCourse", "No course chosen", 60, {960, 100}, {0, 660});
    menu.selectedCourseText->bold = true;

    GameObject* options =
        UiKit::Box(scene, page, "MultiplayerOptions", kCentre, {960, 900}, {0, 120});
    menu.multiplayerOptions = options;
    Caption(scene, options, "PlayersCaption", "PLAYERS", 40, {300, 70}, {-300, 380})->bold = true;
    GameObject* sliderBox =
        UiKit::Box(scene, options, "PlayerCount", kCentre, {440, 60}, {60, 380});
    auto* slider = sliderBox->AddComponent<Slider>();
    // The margin is a share of the box's height added above and below: 60 + 2 * 33 = 126.
    slider->touchMargin = 0.55f;  // 126 units to the touch: 45 px on a phone 390 px wide
    slider->minValue = static_cast<float>(Menu::kMinPlayers);
    // The upper end is the number of name inputs, so the slider cannot ask for more players than
    // there are fields.
    slider->maxValue = static_cast<float>(CourseMenuScene::kNameInputs);
    slider->wholeNumbers = true;
    // Set silently and before the listener is added, because the count text and name inputs that
    // go with the slider do not exist yet.
    slider->SetValueWithoutNotify(static_cast<float>(Menu::kMinPlayers));
    slider->onValueChanged.AddListener([m, slider](float) { m->UpdatePlayerCount(slider); });
    menu.playerCountSlider = slider;
    // The starting text is written out, so it has to agree with the slider's starting value,
    // Menu::kMinPlayers.
    menu.playerCountText =
        Caption(scene, options, "PlayerCountText", "2", 72, {120, 100}, {380, 380}, Theme::kCoin);
    menu.playerCountText->bold = true;
    for (int i = 0; i < CourseMenuScene::kNameInputs; ++i) {
        // Fields are 122 high and 150 apart, at 220, 70, -80 and so on, which leaves 28 between
        // them.
        float y = 220.0f - 150.0f * static_cast<float>(i);
        menu.playerNameInputs.push_back(NameInput(scene, options, i, y));
        // Each button starts with the name of kind 0 and passes its index to CyclePlayerKind. It
        // is appended together with the input of the same seat, so the two lists stay in step.
        menu.playerKindButtons.push_back(Action(
            scene, options, "Kind" + std::to_string(i), ComputerPlayer::KindName(0), {360, 122},
            {280, y}, Palette::kStone, [m, i] { m->CyclePlayerKind(i); }, 32));
    }

    GameObject* note = UiKit::Box(scene, page, "OnePlayer", kCentre, {960, 600}, {0, 150});
    UiKit::Picture(scene, note, "Ball", "cue_ball", kCentre, {220, 220}, {0, 120});
    Caption(scene, note, "Line", "One player: every stroke counts.\nBeat the par of each hole.", 44,
            {900, 160}, {0, -110});
    // The note takes the same space as the options, so one of the two has to be hidden. The page
    // starts in its hot seat form.
    note->SetActive(false);
    menu.onePlayerNote = note;

    menu.playPrompt = Caption(scene, page, "Prompt", "Choose a course first", 44, {900, 80},
                              {0, -450}, Theme::kDanger);
    menu.playPrompt->bold = true;
    // Hidden until PLAY or the Menu has cause to ask for a course.
    menu.playPrompt->gameObject()->SetActive(false);
    Action(
        scene, page, "Play", "PLAY", {600, 200}, {0, -605}, Theme::kPrimary,
        [m] { m->PlayCourse(); }, 90);
    Button* back = Action(
        scene, page, "Back", "BACK", {360, 122}, {0, -790}, Palette::kStone,
        [m] { m->SetPage("menu"); }, 46);
    BackAction::Press(page, back);
    page->SetActive(false);
}

}  // namespace

// The background and glow come first so that the pages are drawn over them.
void CourseMenuScene::Build(Scene& scene) {
    GameObject* canvas = UiKit::Canvas(scene, "Canvas");
    GameObject* back = UiKit::Box(scene, canvas, "Background", kCentre, {0, 0});
    back->GetComponent<RectTransform>()->Stretch();
    back->AddComponent<Image>(Color::Hex(0x123B2C), 0.0f);
    UiKit::Picture(scene, canvas, "Glow", "soft_circle", kCentre, {1600, 1600}, {0, 300},
                   Color(Palette::kGrass.r, Palette::kGrass.g, Palette::kGrass.b, 0.25f));

    // The Menu sits on an object of its own, outside the pages, so hiding a page does not switch
    // it off. It has to exist before the pages are built, since they write into its fields.
    GameObject* object = scene.CreateObject("Menu");
    auto* menu = object->AddComponent<Menu>();
    BuildMainPage(scene, canvas, *menu);
    BuildPlayPage(scene, canvas, *menu);
}

}  // namespace df
