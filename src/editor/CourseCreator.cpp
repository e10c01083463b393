#include "editor/CourseCreator.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>

#include "course/CourseReader.h"
#include "course/CourseWriter.h"
#include "course/FinishedHoles.h"
#include "course/HoleGrid.h"
#include "editor/CourseFit.h"
#include "editor/CourseNameRule.h"
#include "editor/CourseTestPlay.h"
#include "editor/HoleChecks.h"
#include "editor/HoleStrip.h"
#include "editor/MovingPart.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"

namespace df {

namespace {

// Where an unplaced tee and cup stand: the middle column, near the bottom and near the top.
constexpr HoleGrid::Cell kDefaultTee{4, 9};
constexpr HoleGrid::Cell kDefaultCup{4, 1};
constexpr Color kPicked = Theme::kCoin;
constexpr Color kIdle = Theme::kSecondary;
constexpr Color kActive = Theme::kPrimary;
constexpr Color kProblemInk = Color::Hex(0xFF8F86);
constexpr Color kWarningInk = Theme::kCoin;

// Takes a hole index counted from 0, while SlotX counts holes from 1. DescribeHole adds this
// offset to go from grid to course space, and ApplyCourse subtracts it again.
Vector3 SlotOffset(int index) {
    return {HoleGrid::SlotX(index + 1), 0.0f, 0.0f};
}

std::string Number(int value) {
    return std::to_string(value);
}

void SetFace(Button* button, Color face) {
    if (button) {
        button->color = face;
        // The edge is the face at three quarters of its brightness, with the same alpha.
        button->edgeColor = Color(face.r * 0.75f, face.g * 0.75f, face.b * 0.75f, face.a);
    }
}

Text* CaptionOf(Button* button) {
    return button ? button->gameObject()->GetComponentInChildren<Text>(true) : nullptr;
}

}  // namespace

// A save killed part-way leaves its hidden file beside the course; one older than a minute
// belongs to no save still running.
void CourseCreator::RemoveSaveLeftovers() {
    std::optional<std::filesystem::path> folder = CourseFolder();
    if (!folder) {
        return;
    }
    int removed = AtomicFile::RemoveLeftovers(*folder, ".xml", std::chrono::minutes(1));
    if (removed > 0) {
        engine().log().Write("Removed " + std::to_string(removed) +
                             " file(s) left by an interrupted save");
    }
}

void CourseCreator::Start() {
    if (CourseTestPlay* test = CourseTestPlay::Find(scene())) {
        // Back from testing a hole: the course as it was, and the test is over.
        RestoreFrom(test->editor);
        GameObject* carrier = test->gameObject();
        carrier->scene()->Destroy(carrier);
        SetLoadCourseButtons();
        return;
    }
    RemoveSaveLeftovers();
    course = Course{};
    newCourseMenu->SetActive(true);
    canEditTiles = false;
    ShowOnlyGrid(0);
    SetLoadCourseButtons();
    if (menuText) {
        menuText->text = "Choose the number of holes and create a course, or load a saved one.";
    }
    RefreshControls();
}

// Pointer painting, placing, erasing and the keys, in the order the author expects them.
void CourseCreator::Update() {
    if (MenuOpen()) {
        return;
    }
    Input& input = engine().input();
    if (input.GetMouseButtonDown(0)) {
        parRefused_ = false;
    }
    if (parInput && parInput->isFocused() && input.GetMouseButtonDown(0)) {
        // The typed par is set before the press reaches a control, so UNDO takes it back; a
        // refused par is the press's answer, and UNDO or REDO then do nothing.
        parInput->DeactivateInputField();
        RefreshControls();
    }
    GameObject* cell = PointedCell();
    MovePreview(cell);
    bool pressed = input.GetMouseButtonDown(0);
    if (pressed) {
        bool painting = cell && canEditTiles && !placingBall && !placingHole;
        primaryStroke_ = !painting ? Stroke::None : erasing_ ? Stroke::Erase : Stroke::Paint;
        lastPointer_ = input.mousePosition();
    } else if (!input.GetMouseButton(0)) {
        primaryStroke_ = Stroke::None;
    }
    StrokeOver(cell);
    if (pressed && cell) {
        PlaceMarkerOn(cell, EditChange::Target::Tee);
        PlaceMarkerOn(cell, EditChange::Target::Cup);
    }
    lastPointer_ = input.mousePosition();
    if (parInput && parInput->isFocused()) {
        ReadParKeys();
    } else if (!Typing()) {
        ReadKeys();
    }
}

// The controls follow what this frame's presses changed.
void CourseCreator::LateUpdate() {
    RefreshControls();
}

// The cell under the pointer; none over a control, so a press meant for a button never paints,
// and none once a finger has lifted.
GameObject* CourseCreator::CellUnderPointer() const {
    if (!engine().input().pointerPresent() || EventSystem::IsPointerOverGameObject(scene())) {
        return nullptr;
    }
    Camera* camera = Camera::main(scene());
    if (!camera) {
        return nullptr;
    }
    Vector3 world = camera->ScreenToPlanePoint(engine().input().mousePosition());
    Collider2D* hit = scene().physics().OverlapPoint(world.xy());
    GameObject* object = hit ? hit->gameObject() : nullptr;
    return object && object->CompareTag(kTileTag) ? object : nullptr;
}

GameObject* CourseCreator::PointedCell() {
    std::int64_t frame = engine().time().frameCount();
    if (!engine().input().SampledEvents().empty()) {
        inputFrame_ = frame;
    }
    if (frame - inputFrame_ <= 1 || frame != pointedFrame_ + 1) {
        pointedCell_ = CellUnderPointer();
    }
    pointedFrame_ = frame;
    return pointedCell_;
}

// The preview stands on the cell under the pointer and nowhere else.
void CourseCreator::MovePreview(GameObject* cell) {
    if (!previewTile) {
        return;
    }
    bool shown = canEditTiles && !placingBall && !placingHole && cell;
    previewTile->SetActive(shown);
    // Set only when it changes: a moved transform makes the physics look at every body.
    if (shown && !(previewTile->transform().position() == cell->transform().position())) {
        previewTile->transform().SetPosition(cell->transform().position());
    }
}

void CourseCreator::Paint(GameObject* cell) {
    if (!canEditTiles || placingBall || placingHole || erasing_) {
        return;
    }
    EditChange change = CellChange(cell);
    change.after = {curTile, tileRotation, {}};
    if (change.after == change.before) {
        return;  // a press held still on a painted cell does nothing more
    }
    Record(change);
    Apply(change, change.after);
}

// A pending placement puts the current hole's marker on the cell's centre and is done.
void CourseCreator::PlaceMarkerOn(GameObject* cell, EditChange::Target marker) {
    bool& pending = marker == EditChange::Target::Tee ? placingBall : placingHole;
    if (!pending) {
        return;
    }
    pending = false;
    EditChange change = MarkerChange(curHole, marker);
    std::vector<GameObject*>& markers =
        marker == EditChange::Target::Tee ? placeableBalls : placeableHoles;
    GameObject* moved = markers[static_cast<std::size_t>(curHole - 1)];
    moved->transform().SetPosition(cell->transform().position());
    change.after.position = moved->transform().localPosition();
    Record(change);
    Say(std::string(marker == EditChange::Target::Tee ? "Tee" : "Cup") + " placed on hole " +
        Number(curHole) + ".");
}

void CourseCreator::Erase(GameObject* cell) {
    if (PictureOf(cell).empty()) {
        return;
    }
    EditChange change = CellChange(cell);
    change.after.picture.clear();
    Record(change);
    Apply(change, change.after);
}

// The secondary button, or the eraser tool with the primary one, held over cells clears their
// pictures and keeps their angles; the primary button pressed on a cell paints. One stroke is
// one undo, however fast the pointer crosses the cells.
void CourseCreator::StrokeOver(GameObject* cell) {
    Input& input = engine().input();
    Stroke stroke = input.GetMouseButton(1) ? Stroke::Erase : primaryStroke_;
    bool allowed = canEditTiles && !placingBall && !placingHole;
    bool held = stroke != Stroke::None && allowed;
    if (held && !strokeOpen_) {
        history_.BeginStroke();
        strokeOpen_ = true;
    } else if (!held && strokeOpen_) {
        history_.EndStroke();
        strokeOpen_ = false;
    }
    if (!held) {
        return;
    }
    for (GameObject* crossed : CellsCrossed(cell)) {
        stroke == Stroke::Erase ? Erase(crossed) : Paint(crossed);
    }
}

std::vector<GameObject*> CourseCreator::CellsCrossed(GameObject* cell) const {
    std::vector<GameObject*> cells;
    Camera* camera = Camera::main(scene());
    Vector2 to = engine().input().mousePosition();
    if (!camera || to == lastPointer_) {
        if (cell) {
            cells.push_back(cell);
        }
        return cells;
    }
    // Samples a quarter of a cell apart catch every cell the way passes through.
    Vector3 a = camera->ScreenToPlanePoint(lastPointer_);
    Vector3 b = camera->ScreenToPlanePoint(to);
    float length = (b - a).Magnitude();
    int samples = std::clamp(static_cast<int>(std::ceil(length / (HoleGrid::kCellSize / 4))), 1,
                             4 * (HoleGrid::kColumns + HoleGrid::kRows));
    for (int i = 1; i <= samples; ++i) {
        float k = static_cast<float>(i) / static_cast<float>(samples);
        Vector2 screen = lastPointer_ + (to - lastPointer_) * k;
        if (EventSystem::IsPointOverGameObject(scene(), screen)) {
            continue;
        }
        Vector3 world = a + (b - a) * k;
        Collider2D* hit = scene().physics().OverlapPoint(world.xy());
        GameObject* object = hit ? hit->gameObject() : nullptr;
        if (object && object->CompareTag(kTileTag) && (cells.empty() || cells.back() != object)) {
            cells.push_back(object);
        }
    }
    return cells;
}

// Undo and redo while a par is being typed: the typed par is set first, so the first press
// takes it back; a refused par is the answer and undoes nothing.
void CourseCreator::ReadParKeys() {
    Input& input = engine().input();
    bool control = input.GetKey("Left Ctrl") || input.GetKey("Right Ctrl");
    bool shift = input.GetKey("Left Shift") || input.GetKey("Right Shift");
    bool undo = control && input.GetKeyDown("Z") && !shift;
    bool redo = control && (input.GetKeyDown("Y") || (input.GetKeyDown("Z") && shift));
    if (!undo && !redo) {
        return;
    }
    parRefused_ = false;
    parInput->DeactivateInputField();
    if (parRefused_) {
        return;
    }
    undo ? Undo() : Redo();
}

void CourseCreator::ReadKeys() {
    Input& input = engine().input();
    if (input.GetKeyDown("R")) {
        RotateTile();
    }
    bool control = input.GetKey("Left Ctrl") || input.GetKey("Right Ctrl");
    bool shift = input.GetKey("Left Shift") || input.GetKey("Right Shift");
    if (control && (input.GetKeyDown("Z") || input.GetKeyDown("Y"))) {
        parRefused_ = false;  // a new press, whatever the last one was refused
    }
    if (control && input.GetKeyDown("Z")) {
        shift ? Redo() : Undo();
    } else if (control && input.GetKeyDown("Y")) {
        Redo();
    }
}

// Four turns come back to the start; kept in whole quarter turns so nothing drifts.
void CourseCreator::RotateTile() {
    // Adding 270 is one quarter turn clockwise, without going negative: 0, 270, 180, 90, 0.
    tileRotation = (tileRotation + 270) % 360;
    if (previewTile) {
        previewTile->transform().SetLocalEulerAngles(
            {0.0f, 0.0f, static_cast<float>(tileRotation)});
    }
}

void CourseCreator::ToggleEraser() {
    erasing_ = !erasing_;
    placingBall = false;
    placingHole = false;
}

void CourseCreator::CreateNewCourse() {
    // SecondPress sits last in the condition, so a course without changes neither asks nor leaves
    // a question pending.
    if (canEditTiles && unsaved_ && !SecondPress("create")) {
        if (menuText) {
            menuText->text = "This course has unsaved changes. Press CREATE again to drop them.";
        }
        return;
    }
    int option = courseHoleCountDropdown ? courseHoleCountDropdown->value() : 0;
    // The dropdown counts from 0, so its first entry gives kHolesPerOption holes and its second
    // twice that. The limit is the number of grids in the scene, since each hole is edited in a
    // grid of its own.
    holeCount = std::min(kHolesPerOption * (option + 1), static_cast<int>(courseHoles.size()));
    newCourseMenu->SetActive(false);
    pars.assign(static_cast<std::size_t>(holeCount), 0);
    ClearGrids();
    course = Course{};
    // BuildCourse takes the number of holes to write from this list, so it must be as long as
    // holeCount even while its entries are blank.
    course.holes = std::vector<CourseHole>(static_cast<std::size_t>(holeCount));
    courseNameInput->SetTextWithoutNotify("");
    // With no file of its own, the new course has to ask before it replaces any existing one.
    ownFile_.clear();
    OpenCourse(1);
    Say("A new course of " + Number(holeCount) +
        " holes: pick a tile below, then tap the cells to paint them.");
}

void CourseCreator::SetCurTile(Button* pressedButton) {
    auto* image = pressedButton ? pressedButton->gameObject()->GetComponent<Image>() : nullptr;
    if (!image) {
        return;
    }
    curTile = image->sprite;
    erasing_ = false;
    if (auto* picture = previewTile ? previewTile->GetComponent<SpriteRenderer>() : nullptr) {
        picture->sprite = curTile;
        MovingPart::Show(*previewTile, curTile);
    }
}

void CourseCreator::SetCourseHole(int hole) {
    if (!canEditTiles || hole < 1 || hole > holeCount) {
        return;
    }
    courseHolesParent->transform().SetPosition(HoleGrid::HolderPositionFor(hole));
    curHoleText->text = "Hole: " + Number(hole) + "/" + Number(holeCount);
    curHole = hole;
    parInput->SetTextWithoutNotify(ParText(pars[static_cast<std::size_t>(hole - 1)]));
    ShowOnlyGrid(hole - 1);
    if (holeStrip) {
        holeStrip->Show(holeCount, hole);
    }
    pendingPress_.clear();
}

void CourseCreator::PlaceBall() {
    placingBall = canEditTiles;
    placingHole = false;
    erasing_ = false;
    if (placingBall) {
        Say("Tap a cell for the tee of hole " + Number(curHole) + ".");
    }
}

void CourseCreator::PlaceHole() {
    placingHole = canEditTiles;
    placingBall = false;
    erasing_ = false;
    if (placingHole) {
        Say("Tap a cell for the cup of hole " + Number(curHole) + ".");
    }
}

bool CourseCreator::SetHolePar() {
    if (!canEditTiles) {
        return true;
    }
    const std::string& typed = parInput->text();
    auto& current = pars[static_cast<std::size_t>(curHole - 1)];
    std::optional<std::int32_t> par = ParOf(typed);
    if (typed == ParText(current) || (par && *par == current)) {
        parInput->SetTextWithoutNotify(ParText(current));
        ClearParRefusal();
        return true;
    }
    if (!par) {
        parInput->SetTextWithoutNotify(ParText(current));
        Say(Tone::Problem, ParRefusal());
        parRefused_ = true;
        return false;
    }
    EditChange change;
    change.target = EditChange::Target::Par;
    change.hole = curHole;
    change.before.number = current;
    change.after.number = *par;
    Record(change);
    current = *par;
    parInput->SetTextWithoutNotify(ParText(*par));
    ClearParRefusal();
    return true;
}

// Only digits, nothing else: "1e9", "3.5", "+3" and " 3" are not a par.
std::optional<std::int32_t> CourseCreator::ParOf(const std::string& typed) {
    bool digits =
        !typed.empty() && typed.size() <= 2 &&
        std::all_of(typed.begin(), typed.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits) {
        return std::nullopt;
    }
    std::int32_t par = 0;
    std::from_chars(typed.data(), typed.data() + typed.size(), par);
    if (par < kMinPar || par > kMaxPar) {
        return std::nullopt;
    }
    return par;
}

// A par never set shows as an empty box with its placeholder.
std::string CourseCreator::ParText(std::int32_t par) {
    return par >= kMinPar ? Number(par) : std::string();
}

std::string CourseCreator::ParRefusal() {
    return "A par is a whole number from " + Number(kMinPar) + " to " + Number(kMaxPar) + ".";
}

// The refusal goes once a good par stands; any other message stays.
void CourseCreator::ClearParRefusal() {
    if (statusText && statusText->text == ParRefusal()) {
        Say("");
    }
}

void CourseCreator::SaveCourse() {
    if (!canEditTiles || !course.holes) {
        return;
    }
    CourseNameRule::Verdict verdict = CourseNameRule::Check(courseNameInput->text());
    if (!verdict.ok()) {
        Say(Tone::Problem, "Not saved: " + verdict.refusal + ".");
        return;
    }
    std::optional<std::filesystem::path> folder = CourseFolder();
    if (!folder) {
        Say(Tone::Problem, "Not saved: the game has no course folder.");
        return;
    }
    const std::string& name = verdict.name;
    std::filesystem::path path = *folder / (name + ".xml");
    std::error_code ec;
    bool taken = ListedFile(name).has_value() || std::filesystem::exists(path, ec);
    if (name != ownFile_ && taken && !SecondPress("save:" + name)) {
        Say(Tone::Warning,
            "A course named " + name + " already exists. Press SAVE again to replace it.");
        return;
    }
    Course saved = BuildCourse(name);
    // A per-user course folder is made by its first course.
    std::filesystem::create_directories(*folder, ec);
    if (std::optional<std::string> error = CourseWriter::WriteFile(saved, path)) {
        Say(Tone::Problem, "Not saved: " + *error + ". Any course file of that name is as it was.");
        return;
    }
    engine().log().Write("Saved course as " + name + ".xml");
    course = std::move(saved);
    courseNameInput->SetTextWithoutNotify(name);
    ownFile_ = name;
    unsaved_ = false;
    SetLoadCourseButtons();
    std::string warnings = HoleChecks::Warnings(course);
    std::vector<int> unfinished = FinishedHoles::Unfinished(course);
    std::string said = "Saved course as " + name + ".xml";
    if (!unfinished.empty()) {
        // Work in progress is kept; the course menu shows it as unfinished and will not start it.
        said += ", unfinished: " + std::string(unfinished.size() == 1 ? "hole " : "holes ") +
                HoleChecks::HoleList(unfinished) + ". The course menu will not start it yet.";
    }
    Say(warnings.empty() && unfinished.empty() ? Tone::Done : Tone::Warning,
        said + (warnings.empty() ? "" : "\n" + warnings));
}

std::vector<std::string> CourseCreator::ListCourses() const {
    std::vector<std::string> names;
    for (const ResourceFile& file : engine().resources().List("Courses")) {
        if (file.path.extension() == ".xml") {
            names.push_back(file.name);
        }
    }
    return names;
}

// Gives the path at which the listing found the course, which need not be in the folder that
// SaveCourse writes to.
std::optional<std::filesystem::path> CourseCreator::ListedFile(const std::string& name) const {
    for (const ResourceFile& file : engine().resources().List("Courses")) {
        if (file.path.extension() == ".xml" && file.name == name) {
            return file.path;
        }
    }
    return std::nullopt;
}

// The buttons show one page of the listing; each keeps the name it shows, and that is what it
// loads, whatever the folder holds by then.
void CourseCreator::SetLoadCourseButtons() {
    std::vector<std::string> names = ListCourses();
    int perPage = std::max(LoadButtonsPerPage(), 1);
    // Rounds up: 7 names at 3 per page give (7 + 2) / 3 = 3 pages. An empty listing still has one
    // page, so the clamp below has a valid range.
    int pages = std::max(1, (static_cast<int>(names.size()) + perPage - 1) / perPage);
    // NextLoadPage and PreviousLoadPage step without checking and rely on this clamp, which also
    // copes with a listing that has shrunk.
    loadPage_ = std::clamp(loadPage_, 0, pages - 1);
    // Starting from blank names leaves hidden buttons with an empty one, which LoadCourse ignores.
    loadNames_.assign(loadCourseButtons.size(), "");
    for (std::size_t i = 0; i < loadCourseButtons.size(); ++i) {
        // On page index 2 with 3 per page the entries are 6, 7 and 8; of 7 names only entry 6
        // exists, so the other two buttons are hidden.
        std::size_t entry = static_cast<std::size_t>(loadPage_ * perPage) + i;
        bool shown = entry < names.size();
        loadCourseButtons[i]->gameObject()->SetActive(shown);
        if (shown) {
            loadNames_[i] = names[entry];
            if (Text* label = CaptionOf(loadCourseButtons[i])) {
                label->text = names[entry];
            }
        }
    }
    if (loadPageText) {
        loadPageText->text = names.empty()
                                 ? "No saved courses yet"
                                 : "Page " + Number(loadPage_ + 1) + " of " + Number(pages);
    }
    if (previousPageButton) {
        previousPageButton->interactable = loadPage_ > 0;
    }
    if (nextPageButton) {
        nextPageButton->interactable = loadPage_ + 1 < pages;
    }
}

void CourseCreator::NextLoadPage() {
    ++loadPage_;
    SetLoadCourseButtons();
}

void CourseCreator::PreviousLoadPage() {
    --loadPage_;
    SetLoadCourseButtons();
}

// A course that cannot be read or does not fit changes nothing; the reason is shown.
void CourseCreator::LoadCourse(int id) {
    if (id < 0 || id >= static_cast<int>(loadNames_.size()) ||
        loadNames_[static_cast<std::size_t>(id)].empty()) {
        return;
    }
    std::string name = loadNames_[static_cast<std::size_t>(id)];
    std::optional<std::filesystem::path> folder = CourseFolder();
    if (!folder) {
        SayInLoadMenu("The game has no course folder.");
        return;
    }
    CourseReadResult read =
        CourseReader::ReadFile(ListedFile(name).value_or(*folder / (name + ".xml")));
    if (!read.ok()) {
        SayInLoadMenu(read.error);
        SetLoadCourseButtons();
        return;
    }
    if (std::optional<std::string> problem = CourseFit::Problem(
            *read.course, static_cast<int>(courseHoles.size()), HoleGrid::kCells)) {
        SayInLoadMenu(name + ".xml cannot be edited: " + *problem + ".");
        return;
    }
    if (canEditTiles && unsaved_ && !SecondPress("load:" + name)) {
        SayInLoadMenu("This course has unsaved changes. Press " + name +
                      " again to load it over them.");
        return;
    }
    ApplyCourse(*read.course);
    std::string stored = read.course->courseName.value_or("");
    std::vector<int> unknown = CourseFit::UnknownTiles(*read.course, courseSprites);
    course = std::move(*read.course);
    courseNameInput->SetTextWithoutNotify(name);
    ownFile_ = name;
    OpenCourse(1);
    std::string loaded =
        "Loaded " + name + ": " + Number(holeCount) + " holes." +
        (stored.empty() || stored == name
             ? ""
             : " Its stored name \"" + stored + "\" becomes " + name + " on saving.");
    if (unknown.empty()) {
        Say(loaded);
        return;
    }
    // The cells naming no tile are empty now, as the game plays them; saving writes them so.
    unsaved_ = true;
    Say(Tone::Warning, loaded + "\nTiles that name no tile are empty cells now on " +
                           (unknown.size() == 1 ? "hole " : "holes ") +
                           HoleChecks::HoleList(unknown) + "; SAVE keeps the mended course.");
}

void CourseCreator::GoToLoadCourseMenu() {
    SetLoadCourseButtons();
    SayInLoadMenu("");
    loadCourseMenu->SetActive(true);
}

void CourseCreator::GoBackToNewCourseMenu() {
    loadCourseMenu->SetActive(false);
}

void CourseCreator::Undo() {
    if (!canEditTiles || parRefused_) {
        return;
    }
    if (std::optional<EditHistory::Step> step = history_.Undo()) {
        SetCourseHole(step->front().hole);
        for (auto change = step->rbegin(); change != step->rend(); ++change) {
            Apply(*change, change->before);
        }
        unsaved_ = true;
    }
}

void CourseCreator::Redo() {
    if (!canEditTiles || parRefused_) {
        return;
    }
    if (std::optional<EditHistory::Step> step = history_.Redo()) {
        SetCourseHole(step->front().hole);
        for (const EditChange& change : *step) {
            Apply(change, change.after);
        }
        unsaved_ = true;
    }
}

void CourseCreator::TestHole() {
    if (!canEditTiles) {
        return;
    }
    EditorState state = Snapshot();
    // Refers into state, so it must not be used after state is moved into the carrier below.
    const CourseHole& hole = (*state.course.holes)[static_cast<std::size_t>(curHole - 1)];
    if (!HoleChecks::OnPaintedCell(hole, curHole, hole.ballStartPosition)) {
        Say(Tone::Problem, "Hole " + Number(curHole) +
                               " needs its tee on a painted cell before it can be tested.");
        return;
    }
    GameObject* carrier = scene().CreateObject(CourseTestPlay::kObjectName);
    auto* test = carrier->AddComponent<CourseTestPlay>();
    // Must come before the move further down, which empties state.
    test->hole = CourseTestPlay::OneHole(state.course, curHole);
    test->testedHole = curHole;
    test->editor = std::move(state);
    // Loading the game scene would otherwise take the carrier with it, and Start would have no
    // course to come back to.
    engine().scenes().DontDestroyOnLoad(carrier);
    engine().scenes().LoadScene("Game", CourseTestPlay::kIntent);
}

void CourseCreator::OpenMenu() {
    newCourseMenu->SetActive(true);
    // Drops a question left pending from before, so the first press of CREATE or BACK in the menu
    // asks again.
    pendingPress_.clear();
    if (menuText) {
        menuText->text = unsaved_ ? "This course has unsaved changes." : "";
    }
}

void CourseCreator::CloseMenu() {
    // With no course open the menu must stay, as there is nothing behind it to edit.
    if (canEditTiles) {
        newCourseMenu->SetActive(false);
        loadCourseMenu->SetActive(false);
    }
}

void CourseCreator::LeaveEditor() {
    if (canEditTiles && unsaved_ && !SecondPress("leave")) {
        if (menuText) {
            menuText->text =
                "This course has unsaved changes. Press BACK again to leave without "
                "saving.";
        }
        return;
    }
    engine().scenes().LoadScene(leaveScene);
}

// The back key steps out of what the author is doing: a pending placement, then the eraser,
// then editing itself into the menu.
void CourseCreator::Back() {
    if (placingBall || placingHole) {
        placingBall = false;
        placingHole = false;
        Say("");
    } else if (erasing_) {
        erasing_ = false;
    } else {
        OpenMenu();
    }
}

// Back from the new-course menu: to the open course, or out of the editor when there is none.
void CourseCreator::MenuBack() {
    if (canEditTiles) {
        CloseMenu();
    } else {
        LeaveEditor();
    }
}

void CourseCreator::CourseNameChanged() {
    // Covers a name that is changed and then changed back: without it, the earlier question about
    // that name would count as already asked.
    pendingPress_.clear();
}

// Both arguments count from 0, unlike curHole and EditChange::hole. The index is the child's place
// in the grid, so a grid's first kCells children must be its cells, in the order of the saved
// tiles.
GameObject* CourseCreator::Cell(int hole, int index) const {
    return courseHoles[static_cast<std::size_t>(hole)]->transform().GetChild(index)->gameObject();
}

std::string CourseCreator::PictureOf(const GameObject* cell) {
    auto* picture = cell->GetComponent<SpriteRenderer>();
    return picture ? picture->sprite : std::string();
}

// The cell's angle as a whole quarter turn in [0, 360): cells only ever take quarter turns, and
// an angle that drifted a hair below one must not be stored as the degree beneath it.
std::int32_t CourseCreator::StoredRotation(float degrees) {
    if (!std::isfinite(degrees)) {
        return 0;
    }
    // 269.6 / 90 rounds to 3 and gives 270; -90 rounds to -1, which the last line brings to 3,
    // again 270.
    double turns = std::round(static_cast<double>(degrees) / 90.0);
    // Reducing to within four turns before the cast keeps a huge angle from overflowing the
    // integer.
    auto quarter = static_cast<long long>(std::fmod(turns, 4.0));
    return static_cast<std::int32_t>(((quarter % 4) + 4) % 4 * 90);
}

void CourseCreator::SetPicture(GameObject* cell, const std::string& picture) {
    if (auto* renderer = cell->GetComponent<SpriteRenderer>()) {
        renderer->sprite = picture;
    }
    MovingPart::Show(*cell, picture);
}

void CourseCreator::SetAngle(GameObject* cell, std::int32_t degrees) {
    cell->transform().SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(degrees)});
}

// Describes a change that changes nothing yet, before and after being equal; the caller alters the
// part it means to. The hole is taken to be curHole, which holds because ShowOnlyGrid leaves just
// that hole's grid active.
EditChange CourseCreator::CellChange(GameObject* cell) const {
    EditChange change;
    change.target = EditChange::Target::Cell;
    change.hole = curHole;
    Transform* grid = cell->transform().parent();
    for (int i = 0; i < grid->childCount(); ++i) {
        if (grid->GetChild(i) == &cell->transform()) {
            change.cell = i;
        }
    }
    change.before = {PictureOf(cell), StoredRotation(cell->transform().localEulerAngles().z), {}};
    change.after = change.before;
    return change;
}

EditChange CourseCreator::MarkerChange(int hole, EditChange::Target marker) const {
    const std::vector<GameObject*>& markers =
        marker == EditChange::Target::Tee ? placeableBalls : placeableHoles;
    EditChange change;
    change.target = marker;
    change.hole = hole;
    change.before.position =
        markers[static_cast<std::size_t>(hole - 1)]->transform().localPosition();
    change.after = change.before;
    return change;
}

void CourseCreator::Record(const EditChange& change) {
    // An edit without effect must not cost the author an undo press or mark the course unsaved.
    if (change.before == change.after) {
        return;
    }
    history_.Record(change);
    unsaved_ = true;
    // After a new edit an earlier warning is out of date, so the next press has to ask again.
    pendingPress_.clear();
}

void CourseCreator::Apply(const EditChange& change, const EditChange::Value& value) {
    auto index = static_cast<std::size_t>(change.hole - 1);
    switch (change.target) {
        case EditChange::Target::Cell: {
            GameObject* cell = Cell(change.hole - 1, change.cell);
            SetPicture(cell, value.picture);
            SetAngle(cell, value.number);
            break;
        }
        case EditChange::Target::Tee:
            placeableBalls[index]->transform().SetLocalPosition(value.position);
            break;
        case EditChange::Target::Cup:
            placeableHoles[index]->transform().SetLocalPosition(value.position);
            break;
        case EditChange::Target::Par:
            pars[index] = value.number;
            if (change.hole == curHole) {
                parInput->SetTextWithoutNotify(ParText(value.number));
            }
            break;
    }
}

// The course as the scene shows it, with `holes` as many entries as the course has.
Course CourseCreator::BuildCourse(const std::string& name) const {
    Course built;
    built.courseName = name;
    // The difficulty is not edited here, so it is carried over from the open course.
    built.courseDifficulty = course.courseDifficulty;
    built.holes.emplace();
    std::size_t entries = course.holes ? course.holes->size() : 0;
    for (std::size_t i = 0; i < entries; ++i) {
        built.holes->push_back(DescribeHole(static_cast<int>(i)));
    }
    return built;
}

// Reads the hole from its grid and adds its slot, giving course positions that do not depend on
// where the holder stands. An empty cell is still written, with empty text as its picture, so tile
// j stays cell j.
CourseHole CourseCreator::DescribeHole(int index) const {
    auto i = static_cast<std::size_t>(index);
    Vector3 slot = SlotOffset(index);
    CourseHole hole;
    hole.ballStartPosition = placeableBalls[i]->transform().localPosition() + slot;
    hole.holePosition = placeableHoles[i]->transform().localPosition() + slot;
    hole.par = pars[i];
    hole.tiles.emplace();
    for (int j = 0; j < HoleGrid::kCells; ++j) {
        GameObject* cell = Cell(index, j);
        Tile tile;
        tile.spriteName = PictureOf(cell);
        tile.position = cell->transform().localPosition() + slot;
        tile.rotation = StoredRotation(cell->transform().localEulerAngles().z);
        hole.tiles->push_back(std::move(tile));
    }
    return hole;
}

// Puts a course that fits into the grids: cells the file does not mention are cleared, markers
// go back relative to their own grid wherever the holder stands.
void CourseCreator::ApplyCourse(const Course& from) {
    ClearGrids();
    holeCount = static_cast<int>(from.holes->size());
    pars.assign(static_cast<std::size_t>(holeCount), 0);
    for (int k = 0; k < holeCount; ++k) {
        const CourseHole& hole = (*from.holes)[static_cast<std::size_t>(k)];
        auto i = static_cast<std::size_t>(k);
        Vector3 slot = SlotOffset(k);
        pars[i] = hole.par;
        placeableBalls[i]->transform().SetLocalPosition(hole.ballStartPosition - slot);
        placeableHoles[i]->transform().SetLocalPosition(hole.holePosition - slot);
        // The two branches make this a temporary copy, which the reference keeps alive to the end
        // of the loop body.
        const std::vector<Tile>& tiles = hole.tiles ? *hole.tiles : std::vector<Tile>{};
        for (std::size_t t = 0; t < tiles.size(); ++t) {
            // A tile goes to the cell of the same index in the list; its stored position is not
            // consulted.
            GameObject* cell = Cell(k, static_cast<int>(t));
            SetPicture(cell, PictureFor(tiles[t].spriteName.value_or("")));
            // Snaps angles from files, so a stored 269 is shown as 270 and saved as 270.
            SetAngle(cell, StoredRotation(static_cast<float>(tiles[t].rotation)));
        }
    }
}

void CourseCreator::ClearGrids() {
    // Goes through all the grids in the scene and not just holeCount, so nothing of a longer
    // earlier course stays in the unused ones.
    for (std::size_t i = 0; i < courseHoles.size(); ++i) {
        for (int j = 0; j < HoleGrid::kCells; ++j) {
            GameObject* cell = Cell(static_cast<int>(i), j);
            SetPicture(cell, "");
            SetAngle(cell, 0);
        }
        // Marker positions are local to their grid, so the same centre, that of hole 1, serves
        // each grid.
        placeableBalls[i]->transform().SetLocalPosition(HoleGrid::CellCentre(1, kDefaultTee));
        placeableHoles[i]->transform().SetLocalPosition(HoleGrid::CellCentre(1, kDefaultCup));
    }
}

// Only the hole being edited is shown: its neighbours' slots would show beside it on a wide
// screen, and a click there would paint a hole the author is not looking at.
void CourseCreator::ShowOnlyGrid(int index) {
    for (std::size_t i = 0; i < courseHoles.size(); ++i) {
        courseHoles[i]->SetActive(static_cast<int>(i) == index);
    }
}

void CourseCreator::ShowHoleButtons() {
    for (std::size_t i = 0; i < holeButtons.size(); ++i) {
        holeButtons[i]->gameObject()->SetActive(static_cast<int>(i) < holeCount);
    }
}

// The steps that creating, loading and coming back from a test share.
void CourseCreator::OpenCourse(int hole) {
    // Must precede SetCourseHole, which does nothing while editing is off.
    canEditTiles = true;
    placingBall = false;
    placingHole = false;
    unsaved_ = false;
    // Old steps refer to cells of the previous course and would be applied to this one.
    history_.Clear();
    ShowHoleButtons();
    SetCourseHole(hole);
    newCourseMenu->SetActive(false);
    loadCourseMenu->SetActive(false);
}

EditorState CourseCreator::Snapshot() const {
    EditorState state;
    // Takes the name as typed, without the check that saving makes, so an unfinished name comes
    // back from a test unchanged.
    state.course = BuildCourse(courseNameInput->text());
    state.curHole = curHole;
    state.ownFile = ownFile_;
    // A copy; the editor's own history stays as it is.
    state.history = history_;
    state.curTile = curTile;
    state.tileRotation = tileRotation;
    state.erasing = erasing_;
    state.unsaved = unsaved_;
    return state;
}

void CourseCreator::RestoreFrom(EditorState& state) {
    ApplyCourse(state.course);
    course = state.course;
    courseNameInput->SetTextWithoutNotify(state.course.courseName.value_or(""));
    ownFile_ = state.ownFile;
    OpenCourse(state.curHole);
    history_ = std::move(state.history);
    unsaved_ = state.unsaved;
    curTile = state.curTile;
    if (auto* picture = previewTile ? previewTile->GetComponent<SpriteRenderer>() : nullptr) {
        picture->sprite = curTile;
        MovingPart::Show(*previewTile, curTile);
    }
    tileRotation = state.tileRotation;
    if (previewTile) {
        previewTile->transform().SetLocalEulerAngles(
            {0.0f, 0.0f, static_cast<float>(tileRotation)});
    }
    erasing_ = state.erasing;
    Say("Back from testing hole " + Number(curHole) + ".");
}

// A name is a picture only when it is one exactly, as the game reads it.
std::string CourseCreator::PictureFor(const std::string& spriteName) const {
    bool known =
        std::find(courseSprites.begin(), courseSprites.end(), spriteName) != courseSprites.end();
    return known ? spriteName : std::string();
}

// Where courses are saved: the course folder, or the per-user folder laid over it.
std::optional<std::filesystem::path> CourseCreator::CourseFolder() const {
    return engine().resources().WritableDirectoryOf("Courses");
}

// The first press of an action that would lose something only asks; the same press again does it.
bool CourseCreator::SecondPress(const std::string& action) {
    // One action is remembered at a time. Pressing save, then load, then save asks again, because
    // the load replaced the pending save.
    if (pendingPress_ == action) {
        pendingPress_.clear();
        return true;
    }
    pendingPress_ = action;
    return false;
}

bool CourseCreator::Typing() const {
    return (courseNameInput && courseNameInput->isFocused()) || (parInput && parInput->isFocused());
}

bool CourseCreator::MenuOpen() const {
    return newCourseMenu->activeSelf() || loadCourseMenu->activeSelf();
}

void CourseCreator::Say(const std::string& text) {
    Say(Tone::Done, text);
}

void CourseCreator::Say(Tone tone, const std::string& text) {
    if (statusText) {
        statusText->text = text;
        statusText->color = tone == Tone::Problem   ? kProblemInk
                            : tone == Tone::Warning ? kWarningInk
                                                    : Theme::kInkLight;
    }
}

void CourseCreator::SayInLoadMenu(const std::string& text) {
    if (loadMessageText) {
        loadMessageText->text = text;
    }
}

// The controls show the editor's state: the picked tile, the tool in use, the current hole,
// the rotation, and whether there is anything to undo or redo.
void CourseCreator::RefreshControls() {
    for (Button* button : tileButtons) {
        auto* image = button->gameObject()->GetComponent<Image>();
        Transform* slot = button->transform().parent();
        auto* rim = slot ? slot->gameObject()->GetComponent<Image>() : nullptr;
        bool picked = image && !erasing_ && image->sprite == curTile && !curTile.empty();
        if (rim) {
            rim->color = picked ? kPicked : Color::Clear();
        }
    }
    for (std::size_t i = 0; i < holeButtons.size(); ++i) {
        bool current = canEditTiles && static_cast<int>(i) + 1 == curHole;
        SetFace(holeButtons[i], current ? kActive : kIdle);
    }
    SetFace(placeBallButton, placingBall ? kActive : kIdle);
    SetFace(placeHoleButton, placingHole ? kActive : kIdle);
    SetFace(eraserButton, erasing_ ? kActive : kIdle);
    if (Text* caption = CaptionOf(rotateButton)) {
        // Stored counter-clockwise as the cells' angles are; shown the way the button turns.
        caption->text = "TURN\n" + Number((360 - tileRotation) % 360) + "°";
    }
    if (undoButton) {
        undoButton->interactable = canEditTiles && history_.CanUndo();
    }
    if (redoButton) {
        redoButton->interactable = canEditTiles && history_.CanRedo();
    }
    if (eraserMark) {
        eraserMark->SetActive(erasing_);
    }
    if (auto* picture = previewTile ? previewTile->GetComponent<SpriteRenderer>() : nullptr) {
        std::string shown = erasing_ ? "" : curTile;
        if (picture->sprite != shown) {
            picture->sprite = shown;
            MovingPart::Show(*previewTile, shown);
        }
    }
    if (continueEditing) {
        continueEditing->SetActive(canEditTiles);
    }
}

}  // namespace df
