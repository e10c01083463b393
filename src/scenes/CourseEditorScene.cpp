#include "scenes/CourseEditorScene.h"

#include <algorithm>
#include <string>
#include <utility>

#include "course/HoleCamera.h"
#include "course/HoleGrid.h"
#include "course/TileCatalogue.h"
#include "editor/CourseCreator.h"
#include "editor/HoleStrip.h"
#include "editor/TilePalette.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/input/TextEntry.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/BackAction.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "scenes/UiKit.h"

namespace df {

namespace {

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kBottom{0.5f, 0.0f};
constexpr Color kBar{0.04f, 0.14f, 0.16f, 0.92f};
constexpr Color kBoard = Color::Hex(0x0E3325);
constexpr Color kGridLine{1.0f, 1.0f, 1.0f, 0.2f};
constexpr Color kFrame = Theme::kCoin;
constexpr Color kDangerDark = Color::Hex(0xB23A33);

// Draw order of the world: the board, the pictures, the grid lines over them, the preview,
// then the markers on top.
constexpr int kBoardOrder = -30;
constexpr int kTileOrder = -20;
constexpr int kLineOrder = -18;
// Parts of the preview add 1 or 2 to this, giving -11 and -10, so there has to be room for them
// below the markers at 5.
constexpr int kPreviewOrder = -12;
constexpr int kMarkerOrder = 5;

// Pictures overlap by a hair so no seam of board shows between painted neighbours.
constexpr float kTileSide = HoleGrid::kCellSize + 0.02f;
// Wide enough to show as more than a pixel on a 360 x 640 screen.
constexpr float kLineWidth = 0.08f;
constexpr float kMarkerSize = 0.6f;

constexpr float kBarWidth = 1060.0f;
constexpr float kTopBarHeight = 380.0f;
constexpr float kBottomBarHeight = 500.0f;
static_assert(CourseEditorScene::kTopBand >= kTopBarHeight + 10.0f, "the grid clears the bar");
static_assert(CourseEditorScene::kBottomBand >= kBottomBarHeight + 10.0f,
              "the grid clears the bar");
// Every control of the bars and the menus is at least 122 units each way, or as high where it
// is wider: 44 px, a finger's comfortable target, on a phone 390 px wide, whose 9:16 play area
// shows 0.36 px a unit. Eight of them fit across a bar, 130 units apart.
constexpr float kFingerSide = 122.0f;
constexpr float kSlotPitch = 130.0f;
// The top bar: the name row, the hole strip below it, the status line at the bottom.
constexpr float kNameRow = kTopBarHeight / 2 - 15.0f - kFingerSide / 2;
constexpr float kStripRow = kNameRow - kFingerSide - 10.0f;
constexpr float kStatusRow = kStripRow - kFingerSide / 2 - 8.0f - 35.0f;
// The bottom bar: the banner's strip, the bottom 100 units, stays up from the menus; the
// palette's rows stand on it and the tools above them.
constexpr float kBannerStrip = 100.0f;
constexpr float kTileSlot = 128.0f;
constexpr float kPaletteWidth = 1040.0f;
constexpr float kPaletteHeight = TilePalette::kRows * kSlotPitch;
static_assert(TilePalette::kColumns * kSlotPitch <= kPaletteWidth,
              "the palette's rows fit the bar");
constexpr float kToolRow =
    -kBottomBarHeight / 2 + kBannerStrip + kPaletteHeight + 4.0f + kFingerSide / 2;
static_assert(kToolRow + kFingerSide / 2 <= kBottomBarHeight / 2, "the tools fit the bar");

// The position is local to the parent, so lines and markers follow their grid and the frame
// follows the preview. The parent is dereferenced and must not be null.
SpriteRenderer* Sprite(Scene& scene, GameObject* parent, const std::string& name,
                       const std::string& picture, Vector2 size, Vector3 at, int order,
                       Color tint = Color::White()) {
    GameObject* object = scene.CreateObject(name, &parent->transform());
    object->transform().SetLocalPosition(at);
    auto* sprite = object->AddComponent<SpriteRenderer>(picture, size);
    sprite->SetSortingOrder(order);
    sprite->color = tint;
    return sprite;
}

// The board and faint lines between the cells, so empty cells can be seen and hit.
void BuildGridLook(Scene& scene, GameObject* grid) {
    float width = HoleGrid::kWidth;
    float height = HoleGrid::kHeight;
    // The board is 0.3 larger than the grid both ways, which leaves a rim of 0.15 on each side.
    Sprite(scene, grid, "Board", "white", {width + 0.3f, height + 0.3f}, {}, kBoardOrder, kBoard);
    // The count runs one past the number of columns, since n columns have n + 1 edges; the rows
    // below do the same. The grid is centred on its own origin, so the first line lies at minus
    // half the width.
    for (int c = 0; c <= HoleGrid::kColumns; ++c) {
        float x = -width / 2 + HoleGrid::kCellSize * static_cast<float>(c);
        Sprite(scene, grid, "Line", "white", {kLineWidth, height}, {x, 0, 0}, kLineOrder,
               kGridLine);
    }
    for (int r = 0; r <= HoleGrid::kRows; ++r) {
        float y = -height / 2 + HoleGrid::kCellSize * static_cast<float>(r);
        Sprite(scene, grid, "Line", "white", {width, kLineWidth}, {0, y, 0}, kLineOrder, kGridLine);
    }
}

GameObject* BuildCell(Scene& scene, GameObject* grid, int index) {
    GameObject* cell = scene.CreateObject("Cell " + std::to_string(index + 1), &grid->transform());
    cell->SetTag(CourseCreator::kTileTag);
    // The centre is asked for hole 1, whose slot is at x = 0, so it can serve as a position local
    // to the grid. The grid's own position then adds the slot's offset; passing the real hole
    // number here would add it twice.
    cell->transform().SetLocalPosition(HoleGrid::CellCentre(1, HoleGrid::CellOf(index)));
    cell->AddComponent<SpriteRenderer>("", Vector2{kTileSide, kTileSide})
        ->SetSortingOrder(kTileOrder);
    // The collider has the exact cell size, not the slightly larger picture size, so neighbouring
    // colliders meet without overlapping.
    cell->AddComponent<BoxCollider2D>()->SetSize({HoleGrid::kCellSize, HoleGrid::kCellSize});
    return cell;
}

GameObject* BuildTee(Scene& scene, GameObject* grid) {
    SpriteRenderer* ball =
        Sprite(scene, grid, "Tee", "cue_ball", {kMarkerSize, kMarkerSize}, {}, kMarkerOrder);
    ball->dropShadow = true;
    return ball->gameObject();
}

GameObject* BuildCup(Scene& scene, GameObject* grid) {
    GameObject* cup =
        Sprite(scene, grid, "Cup", "cup", {kMarkerSize, kMarkerSize}, {}, kMarkerOrder)
            ->gameObject();
    // The flag is a child of the cup and moves with it. At 0.7 by 0.9, centred on (0.32, 0.42),
    // its lower left corner lies 0.03 left of and below the cup's centre.
    Sprite(scene, cup, "Flag", "flag", {0.7f, 0.9f}, {0.32f, 0.42f, 0.0f}, kMarkerOrder + 1,
           Color(1, 1, 1, 0.9f));
    return cup;
}

// Grid i in its slot at x = 15 i of the holder: the 99 cells first, in cell order, then the
// look and the markers.
void BuildGrids(Scene& scene, CourseCreator& creator) {
    GameObject* holder = scene.CreateObject("CourseHoles");
    creator.courseHolesParent = holder;
    for (int i = 0; i < CourseEditorScene::kGrids; ++i) {
        GameObject* grid =
            scene.CreateObject("Hole " + std::to_string(i + 1), &holder->transform());
        // SlotX counts holes from 1 while i counts from 0: i = 2 is "Hole 3" and sits at x = 30.
        grid->transform().SetLocalPosition({HoleGrid::SlotX(i + 1), 0.0f, 0.0f});
        for (int j = 0; j < HoleGrid::kCells; ++j) {
            BuildCell(scene, grid, j);
        }
        BuildGridLook(scene, grid);
        // Entry i of these three lists belongs to the same grid, so they have to grow together,
        // once per pass.
        creator.placeableBalls.push_back(BuildTee(scene, grid));
        creator.placeableHoles.push_back(BuildCup(scene, grid));
        creator.courseHoles.push_back(grid);
    }
}

// The picked picture at the chosen rotation, a bright frame round it and a mark that shows
// which way is up; red while erasing.
void BuildPreview(Scene& scene, CourseCreator& creator) {
    GameObject* preview = scene.CreateObject("PreviewTile");
    auto* picture = preview->AddComponent<SpriteRenderer>("", Vector2{kTileSide, kTileSide});
    picture->SetSortingOrder(kPreviewOrder);
    // Translucent, so it never passes for a painted tile.
    picture->color = Color(1, 1, 1, 0.5f);
    float half = HoleGrid::kCellSize / 2;
    float edge = 0.08f;
    Sprite(scene, preview, "Frame", "white", {HoleGrid::kCellSize, edge}, {0, half, 0},
           kPreviewOrder + 1, kFrame);
    Sprite(scene, preview, "Frame", "white", {HoleGrid::kCellSize, edge}, {0, -half, 0},
           kPreviewOrder + 1, kFrame);
    Sprite(scene, preview, "Frame", "white", {edge, HoleGrid::kCellSize}, {half, 0, 0},
           kPreviewOrder + 1, kFrame);
    Sprite(scene, preview, "Frame", "white", {edge, HoleGrid::kCellSize}, {-half, 0, 0},
           kPreviewOrder + 1, kFrame);
    SpriteRenderer* up = Sprite(scene, preview, "Up", "chevron", {0.32f, 0.32f},
                                {0, half - 0.24f, 0}, kPreviewOrder + 2, kFrame);
    up->transform().SetLocalEulerAngles({0, 0, 90});
    creator.eraserMark = Sprite(scene, preview, "EraserMark", "white", {kTileSide, kTileSide}, {},
                                kPreviewOrder + 1, Color(0.91f, 0.32f, 0.29f, 0.45f))
                             ->gameObject();
    creator.eraserMark->SetActive(false);
    preview->SetActive(false);
    creator.previewTile = preview;
}

// Fixes the anchor at the parent's centre, as Control and Field do too, so positions given to
// these three are offsets from the middle of the bar or card.
Text* Caption(Scene& scene, GameObject* parent, const std::string& name, const std::string& text,
              int size, Vector2 box, Vector2 at, Color color, TextAnchor align) {
    Text* label = UiKit::Label(scene, parent, name, text, size, kCentre, box, at, align);
    label->color = color;
    return label;
}

Button* Control(Scene& scene, GameObject* parent, const std::string& name,
                const std::string& caption, Vector2 size, Vector2 at, Color face, int fontSize,
                std::function<void()> onClick) {
    Button* button = UiKit::MakeButton(scene, parent, name, caption, kCentre, size, at, face,
                                       std::move(onClick));
    button->cornerRadius = 24.0f;
    // The label comes from MakeButton and is used without a check, so a button must have a child
    // Text even when its caption is empty, as the load buttons' captions are.
    button->gameObject()->GetComponentInChildren<Text>(true)->fontSize = fontSize;
    return button;
}

InputField* Field(Scene& scene, GameObject* parent, const std::string& name, Vector2 size,
                  Vector2 at, int fontSize) {
    auto* field = UiKit::Box(scene, parent, name, kCentre, size, at)->AddComponent<InputField>();
    field->fontSize = fontSize;
    field->cornerRadius = 20.0f;
    return field;
}

// Where the two bars stand and how much free band the grid keeps: across the top and the
// bottom of a portrait screen; in a landscape one, one above the other in a column at the
// right, as large as the width beside the full-height grid allows (up to half as large again),
// so their controls read and take a finger.
struct Layout {
    bool landscape = false;
    float barScale = 1.0f;
    Vector2 topAnchor = kTop;
    Vector2 topAt{0, -10};
    Vector2 bottomAnchor = kBottom;
    Vector2 bottomAt{0, 10};
    float hudTop = CourseEditorScene::kTopBand;
    float hudBottom = CourseEditorScene::kBottomBand;
    float hudRight = 0.0f;
};

constexpr float kSideMargin = 20.0f;
constexpr float kMaxBarScale = 1.5f;

Layout LayoutFor(Vector2 screen) {
    Layout layout;
    if (!CourseEditorScene::Landscape(screen)) {
        return layout;
    }
    Vector2 canvas = Canvas::SizeFor(screen);
    layout.landscape = true;
    layout.hudTop = CourseEditorScene::kSideBand;
    layout.hudBottom = CourseEditorScene::kSideBand + 50.0f;
    float cell = (canvas.y - layout.hudTop - layout.hudBottom) / (HoleGrid::kHeight + 0.6f);
    float room = canvas.x - cell * (HoleGrid::kWidth + 0.6f) - 2 * kSideMargin;
    float tall = (canvas.y - 3 * kSideMargin) / (kTopBarHeight + kBottomBarHeight);
    layout.barScale = std::min(std::clamp(room / kBarWidth, 1.0f, kMaxBarScale), tall);
    layout.hudRight = kBarWidth * layout.barScale + 2 * kSideMargin;
    layout.topAnchor = {1.0f, 1.0f};
    layout.topAt = {-kSideMargin, -kSideMargin / 2};
    layout.bottomAnchor = {1.0f, 0.0f};
    layout.bottomAt = {-kSideMargin, kSideMargin / 2};
    return layout;
}

// A bar of the layout's scale, its anchored corner `at` from the anchor.
GameObject* Bar(Scene& scene, GameObject* canvas, const char* name, Vector2 anchor, float height,
                Vector2 at, const Layout& layout) {
    GameObject* bar =
        UiKit::Panel(scene, canvas, name, anchor, {kBarWidth, height}, at, kBar)->gameObject();
    bar->transform().SetLocalScale({layout.barScale, layout.barScale, 1.0f});
    return bar;
}

// The < and > in the end columns of a row of slots, across all its rows; hidden by the pages
// while there is one.
void BuildPager(Scene& scene, GameObject* parent, SlotPages& pages,
                std::pair<const char*, const char*> names) {
    SlotPages* p = &pages;
    float rows = static_cast<float>(pages.grid().rows - 1);
    Vector2 size{kFingerSide, kSlotPitch * rows + kFingerSide};
    float middle = -kSlotPitch * rows / 2;
    float left = SlotPages::CentreOf(pages.grid(), pages.pitch, {0, 0, 0}).x;
    pages.previousButton = Control(scene, parent, names.first, "<", size, {left, middle},
                                   Theme::kPanelDark, 50, [p] { p->PreviousPage(); });
    pages.nextButton = Control(scene, parent, names.second, ">", size, {-left, middle},
                               Theme::kPanelDark, 50, [p] { p->NextPage(); });
}

// The hole buttons in one row across the bar, turned over in pages between < and >.
void BuildHoleStrip(Scene& scene, GameObject* bar, CourseCreator& creator) {
    GameObject* object =
        UiKit::Box(scene, bar, "HoleStrip", kCentre, {kPaletteWidth, kFingerSide}, {0, kStripRow});
    auto* strip = object->AddComponent<HoleStrip>();
    strip->pitch = {kSlotPitch, kSlotPitch};
    creator.holeStrip = strip;
    CourseCreator* c = &creator;
    for (int i = 0; i < CourseEditorScene::kGrids; ++i) {
        int hole = i + 1;
        GameObject* slot = UiKit::Box(scene, object, "HoleSlot" + std::to_string(hole), kCentre,
                                      {kFingerSide, kFingerSide});
        creator.holeButtons.push_back(Control(scene, slot, "HoleButton" + std::to_string(hole),
                                              std::to_string(hole), {kFingerSide, kFingerSide}, {},
                                              Theme::kSecondary, 44,
                                              [c, hole] { c->SetCourseHole(hole); }));
        strip->slots.push_back(slot);
    }
    BuildPager(scene, object, *strip, {"PreviousHoles", "NextHoles"});
}

void BuildTopBar(Scene& scene, GameObject* canvas, CourseCreator& creator, const Layout& at) {
    GameObject* bar = Bar(scene, canvas, "TopBar", at.topAnchor, kTopBarHeight, at.topAt, at);
    CourseCreator* c = &creator;
    creator.curHoleText = Caption(scene, bar, "CurHole", "Hole: -", 44, {240, kFingerSide},
                                  {-400, kNameRow}, Theme::kCoin, TextAnchor::MiddleLeft);
    creator.curHoleText->bold = true;
    // "Hole: 18/18" and "PAR" fill their boxes: they shrink rather than break their line.
    creator.curHoleText->shrinkToFit = true;
    Text* par = Caption(scene, bar, "ParLabel", "PAR", 34, {80, kFingerSide}, {-240, kNameRow},
                        Theme::kInkLight, TextAnchor::MiddleCenter);
    par->bold = true;
    par->shrinkToFit = true;
    creator.parInput =
        Field(scene, bar, "ParInput", {kFingerSide, kFingerSide}, {-138, kNameRow}, 44);
    // Whatever is typed stays in the box, so a par like "1e9" is refused rather than read as 19.
    creator.parInput->characterLimit = 3;
    creator.parInput->keyboard = TextEntry::Keyboard::Number;  // a phone shows its number pad
    creator.parInput->placeholder = "par";
    creator.parInput->onEndEdit.AddListener([c](const std::string&) { c->SetHolePar(); });
    creator.courseNameInput =
        Field(scene, bar, "CourseName", {440, kFingerSide}, {160, kNameRow}, 40);
    creator.courseNameInput->placeholder = "Course name";
    creator.courseNameInput->onValueChanged.AddListener(
        [c](const std::string&) { c->CourseNameChanged(); });
    Control(scene, bar, "Save", "SAVE", {130, kFingerSide}, {458, kNameRow}, Theme::kSuccess, 34,
            [c] { c->SaveCourse(); });
    BuildHoleStrip(scene, bar, creator);
    creator.statusText = Caption(scene, bar, "Status", "", 30, {1020, 70}, {0, kStatusRow},
                                 Theme::kInkLight, TextAnchor::MiddleCenter);
    creator.statusText->richText = false;
    creator.statusText->shrinkToFit = true;
    // Below the menus in drawing order, so an open menu answers the back key first.
    BackAction::Call(bar, [c] { c->Back(); });
}

// A picture button in a slot whose rim lights up while its picture is the one painting uses.
Button* TileButton(Scene& scene, GameObject* parent, CourseCreator& creator, int number) {
    int k = number - 1;
    GameObject* slot =
        UiKit::Box(scene, parent, "Tile" + std::to_string(number), kCentre, {kTileSlot, kTileSlot});
    slot->AddComponent<Image>(Color::Clear(), 10.0f)->raycastTarget = false;
    GameObject* object = UiKit::Box(scene, slot, "Picture", kCentre, {kFingerSide, kFingerSide});
    auto* image = object->AddComponent<Image>(Color::White(), 4.0f);
    image->sprite = creator.courseSprites[static_cast<std::size_t>(k)];
    auto* button = object->AddComponent<Button>();
    UiKit::Taps(scene, *button);
    CourseCreator* c = &creator;
    button->onClick.AddListener([c, button] { c->SetCurTile(button); });
    return button;
}

// Every tile's button in its slot, the pages turned by the palette.
void BuildPalette(Scene& scene, GameObject* bar, CourseCreator& creator) {
    // Row 0 stands at the palette's centre; the rows below it end on the banner's strip.
    float top = -kBottomBarHeight / 2 + kBannerStrip + kPaletteHeight - kSlotPitch / 2;
    GameObject* object =
        UiKit::Box(scene, bar, "Palette", kCentre, {kPaletteWidth, kSlotPitch}, {0, top});
    auto* palette = object->AddComponent<TilePalette>();
    palette->pitch = {kSlotPitch, kSlotPitch};
    int count = static_cast<int>(creator.courseSprites.size());
    for (int n = 1; n <= count; ++n) {
        Button* button = TileButton(scene, object, creator, n);
        creator.tileButtons.push_back(button);
        palette->slots.push_back(button->transform().parent()->gameObject());
    }
    if (TilePalette::Pages(count) > 1) {
        BuildPager(scene, object, *palette, {"PreviousTiles", "NextTiles"});
    }
}

void BuildBottomBar(Scene& scene, GameObject* canvas, CourseCreator& creator, const Layout& at) {
    GameObject* bar =
        Bar(scene, canvas, "BottomBar", at.bottomAnchor, kBottomBarHeight, at.bottomAt, at);
    CourseCreator* c = &creator;
    struct Tool {
        const char* name;
        const char* caption;
        Color face;
        std::function<void()> press;
        Button** slot;
    };
    Tool tools[] = {
        {"PlaceBall", "TEE", Theme::kSecondary, [c] { c->PlaceBall(); }, &creator.placeBallButton},
        {"PlaceHole", "CUP", Theme::kSecondary, [c] { c->PlaceHole(); }, &creator.placeHoleButton},
        {"Rotate", "TURN", Theme::kSecondary, [c] { c->RotateTile(); }, &creator.rotateButton},
        {"Eraser", "ERASE", Theme::kSecondary, [c] { c->ToggleEraser(); }, &creator.eraserButton},
        {"Undo", "UNDO", Theme::kPanelDark, [c] { c->Undo(); }, &creator.undoButton},
        {"Redo", "REDO", Theme::kPanelDark, [c] { c->Redo(); }, &creator.redoButton},
        {"Test", "TEST", Theme::kSuccess, [c] { c->TestHole(); }, nullptr},
        {"Menu", "MENU", Theme::kPrimary, [c] { c->OpenMenu(); }, nullptr},
    };
    for (std::size_t i = 0; i < std::size(tools); ++i) {
        float x = -3.5f * kSlotPitch + kSlotPitch * static_cast<float>(i);
        Button* button =
            Control(scene, bar, tools[i].name, tools[i].caption, {kFingerSide, kFingerSide},
                    {x, kToolRow}, tools[i].face, 30, tools[i].press);
        if (tools[i].slot) {
            *tools[i].slot = button;
        }
    }
    BuildPalette(scene, bar, creator);
}

void BuildNewCourseMenu(Scene& scene, GameObject* canvas, CourseCreator& creator) {
    GameObject* card = nullptr;
    GameObject* menu = UiKit::Dialog(scene, canvas, "NewCourseMenu", {880, 1000}, &card);
    CourseCreator* c = &creator;
    Caption(scene, card, "Title", "<b>Course editor</b>", 72, {800, 110}, {0, 410}, Theme::kInk,
            TextAnchor::MiddleCenter);
    Caption(scene, card, "HolesLabel", "Holes", 46, {240, 110}, {-240, 280}, Theme::kInk,
            TextAnchor::MiddleRight)
        ->bold = true;
    auto* holes = UiKit::Box(scene, card, "HoleCount", kCentre, {380, kFingerSide}, {110, 280})
                      ->AddComponent<Dropdown>();
    holes->options = {"9 Holes", "18 Holes"};
    creator.courseHoleCountDropdown = holes;
    Control(scene, card, "Create", "CREATE", {580, 130}, {0, 140}, Theme::kPrimary, 54,
            [c] { c->CreateNewCourse(); });
    Control(scene, card, "Load", "LOAD A COURSE", {580, kFingerSide}, {0, 0}, Theme::kSecondary, 46,
            [c] { c->GoToLoadCourseMenu(); });
    creator.continueEditing =
        Control(scene, card, "Continue", "BACK TO THE COURSE", {580, kFingerSide}, {0, -140},
                Theme::kSuccess, 42, [c] { c->CloseMenu(); })
            ->gameObject();
    creator.menuText = Caption(scene, card, "Message", "", 34, {800, 110}, {0, -270}, Theme::kInk,
                               TextAnchor::MiddleCenter);
    Button* back = Control(scene, card, "Back", "BACK", {300, kFingerSide}, {0, -400},
                           Theme::kDanger, 44, [c] { c->LeaveEditor(); });
    back->edgeColor = kDangerDark;
    BackAction::Call(menu, [c] { c->MenuBack(); });
    creator.newCourseMenu = menu;
}

void BuildLoadMenu(Scene& scene, GameObject* canvas, CourseCreator& creator) {
    GameObject* card = nullptr;
    GameObject* menu = UiKit::Dialog(scene, canvas, "LoadCourseMenu", {900, 1700}, &card);
    CourseCreator* c = &creator;
    Caption(scene, card, "Title", "<b>Load a course</b>", 68, {800, 110}, {0, 770}, Theme::kInk,
            TextAnchor::MiddleCenter);
    for (int i = 0; i < CourseEditorScene::kLoadButtons; ++i) {
        Button* button = Control(scene, card, "LoadButton" + std::to_string(i), "",
                                 {780, kFingerSide}, {0, 640 - kSlotPitch * static_cast<float>(i)},
                                 Theme::kSecondary, 40, [c, i] { c->LoadCourse(i); });
        Text* label = button->gameObject()->GetComponentInChildren<Text>(true);
        label->richText = false;
        label->wrap = false;
        creator.loadCourseButtons.push_back(button);
    }
    creator.previousPageButton =
        Control(scene, card, "Previous", "<", {140, kFingerSide}, {-330, -410}, Theme::kPanelDark,
                50, [c] { c->PreviousLoadPage(); });
    creator.loadPageText = Caption(scene, card, "Page", "", 38, {460, kFingerSide}, {0, -410},
                                   Theme::kInk, TextAnchor::MiddleCenter);
    creator.nextPageButton = Control(scene, card, "Next", ">", {140, kFingerSide}, {330, -410},
                                     Theme::kPanelDark, 50, [c] { c->NextLoadPage(); });
    creator.loadMessageText = Caption(scene, card, "Message", "", 32, {820, 170}, {0, -560},
                                      Theme::kDanger, TextAnchor::MiddleCenter);
    creator.loadMessageText->richText = false;
    Button* back = Control(scene, card, "Back", "BACK", {340, kFingerSide}, {0, -720},
                           Theme::kPrimary, 44, [c] { c->GoBackToNewCourseMenu(); });
    BackAction::Press(menu, back);
    menu->SetActive(false);
    creator.loadCourseMenu = menu;
}

void BuildCamera(Scene& scene, const Layout& layout) {
    GameObject* object = scene.CreateObject("Camera");
    object->SetTag("MainCamera");
    object->transform().SetPosition({0, 0, -10});
    auto* camera = object->AddComponent<Camera>();
    camera->orthographic = true;
    camera->backgroundColor = Color::Hex(0x0A1F1A);
    auto* framing = object->AddComponent<HoleCamera>();
    framing->hudTop = layout.hudTop;
    framing->hudBottom = layout.hudBottom;
    framing->hudRight = layout.hudRight;
    framing->margin = 0.3f;
}

}  // namespace

void CourseEditorScene::Build(Scene& scene) {
    std::vector<std::string> pictures;
    for (const TileCatalogue::Row& row : TileCatalogue::kRows) {
        pictures.emplace_back(row.picture);
    }
    BuildWithTiles(scene, std::move(pictures));
}

bool CourseEditorScene::Landscape(Vector2 screenSize) {
    Vector2 canvas = Canvas::SizeFor(screenSize);
    auto scale = [&](float across, float band) {
        return std::min(across / (HoleGrid::kWidth + 0.6f), band / (HoleGrid::kHeight + 0.6f));
    };
    float portrait = scale(canvas.x, canvas.y - kTopBand - kBottomBand);
    float landscape = scale(canvas.x - kSideColumn, canvas.y - 2 * kSideBand - 50.0f);
    return landscape > portrait * 1.05f;
}

void CourseEditorScene::BuildWithTiles(Scene& scene, std::vector<std::string> pictures) {
    Layout layout = LayoutFor(scene.core().screenSize());
    BuildCamera(scene, layout);
    GameObject* editor = scene.CreateObject("CourseCreator");
    auto* creator = editor->AddComponent<CourseCreator>();
    creator->courseSprites = std::move(pictures);
    // Leaving goes back to the course menu where the game has one.
    creator->leaveScene = scene.engine().scenes().IndexOf("Menu") >= 0 ? "Menu" : "MainMenu";
    BuildGrids(scene, *creator);
    BuildPreview(scene, *creator);
    GameObject* canvas = UiKit::Canvas(scene, "EditorUI");
    BuildTopBar(scene, canvas, *creator, layout);
    BuildBottomBar(scene, canvas, *creator, layout);
    // The menus last, so they cover the bars.
    BuildNewCourseMenu(scene, canvas, *creator);
    BuildLoadMenu(scene, canvas, *creator);
}

}  // namespace df
