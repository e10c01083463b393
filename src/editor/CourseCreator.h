#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "course/Course.h"
#include "editor/EditHistory.h"
#include "editor/EditorState.h"
#include "platform/core/Component.h"

namespace df {

class Button;
class Dropdown;
class GameObject;
class HoleStrip;
class InputField;
class Text;

// The course editor: the author paints the cells of each hole from the tile pictures at four
// rotations, places each hole's tee and cup on cells, types the pars and the course's name,
// and saves the course as a course file in the course folder, where the game finds it; a saved
// course loads back for more work.
class CourseCreator : public Component {
  public:
    static constexpr const char* kTileTag = "CourseEditorTile";
    static constexpr int kHolesPerOption = 9;
    static constexpr int kMinPar = 1;
    static constexpr int kMaxPar = 20;

    Course course;
    std::string curTile;  // the picture painting puts on a cell; empty until one is picked
    GameObject* courseHolesParent = nullptr;
    std::vector<GameObject*> courseHoles;
    std::int32_t curHole = 1;
    std::int32_t holeCount = 0;
    std::vector<GameObject*> placeableBalls;
    std::vector<GameObject*> placeableHoles;
    std::vector<std::int32_t> pars;
    bool canEditTiles = false;
    bool placingBall = false;
    bool placingHole = false;
    GameObject* previewTile = nullptr;
    std::int32_t tileRotation = 0;
    InputField* courseNameInput = nullptr;
    Text* curHoleText = nullptr;
    std::vector<Button*> holeButtons;
    InputField* parInput = nullptr;
    GameObject* newCourseMenu = nullptr;
    Dropdown* courseHoleCountDropdown = nullptr;
    GameObject* loadCourseMenu = nullptr;
    std::vector<Button*> loadCourseButtons;
    std::vector<std::string> courseSprites;

    // Scene values beyond those: the lines that say what happened and why, the controls whose
    // look follows the editor's state, and where leaving the editor goes.
    Text* statusText = nullptr;
    Text* menuText = nullptr;
    Text* loadMessageText = nullptr;
    Text* loadPageText = nullptr;
    GameObject* continueEditing = nullptr;
    std::vector<Button*> tileButtons;
    Button* placeBallButton = nullptr;
    Button* placeHoleButton = nullptr;
    Button* rotateButton = nullptr;
    Button* eraserButton = nullptr;
    Button* undoButton = nullptr;
    Button* redoButton = nullptr;
    HoleStrip* holeStrip = nullptr;  // turns its page to the hole being edited
    Button* previousPageButton = nullptr;
    Button* nextPageButton = nullptr;
    GameObject* eraserMark = nullptr;  // shown on the preview tile while erasing
    std::string leaveScene = "Menu";

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void CreateNewCourse();
    void SetCurTile(Button* pressedButton);
    void SetCourseHole(int hole);
    void PlaceBall();
    void PlaceHole();
    /// Sets the current hole's par from the PAR box; false when the typed text was refused
    /// (the old par stays and the status line says why).
    bool SetHolePar();
    void SaveCourse();
    void SetLoadCourseButtons();
    void LoadCourse(int id);
    void GoToLoadCourseMenu();
    void GoBackToNewCourseMenu();

    // The controls beside the keys and the pointer buttons, for touch screens.
    void RotateTile();
    void ToggleEraser();
    void Undo();
    void Redo();
    // Plays the current hole in the course scene, then comes back to the editor as it was.
    void TestHole();
    // The new-course menu during editing, and the way back to the course.
    void OpenMenu();
    void CloseMenu();
    void LeaveEditor();
    void Back();
    void MenuBack();
    void NextLoadPage();
    void PreviousLoadPage();
    // The name input changed: a second press asked for an old name no longer stands.
    void CourseNameChanged();

    bool erasing() const { return erasing_; }
    bool unsaved() const { return unsaved_; }
    int loadPage() const { return loadPage_; }
    const EditHistory& history() const { return history_; }
    // The course folder's files, by name without ".xml", in the folder's order.
    std::vector<std::string> ListCourses() const;
    // Where the listed course of that name is, if it is listed.
    std::optional<std::filesystem::path> ListedFile(const std::string& name) const;
    // A cell's picture and its stored angle.
    GameObject* Cell(int hole, int index) const;
    static std::string PictureOf(const GameObject* cell);
    static std::int32_t StoredRotation(float degrees);

  private:
    GameObject* CellUnderPointer() const;
    // CellUnderPointer, looked up again only on a frame with input or the one after it (when
    // what the input did shows) or after a frame that did not look: a still pointer over a
    // still screen points at what it pointed at.
    GameObject* PointedCell();
    void MovePreview(GameObject* cell);
    void Paint(GameObject* cell);
    void Erase(GameObject* cell);
    void PlaceMarkerOn(GameObject* cell, EditChange::Target marker);
    // A held press paints or erases every cell the pointer crosses, one undo step a drag.
    void StrokeOver(GameObject* cell);
    // The cells on the pointer's way since the last frame, in order, ending under it; none
    // where a control covers the way.
    std::vector<GameObject*> CellsCrossed(GameObject* cell) const;
    void ReadKeys();
    void ReadParKeys();
    static std::optional<std::int32_t> ParOf(const std::string& typed);
    static std::string ParText(std::int32_t par);
    static std::string ParRefusal();
    void ClearParRefusal();

    EditChange CellChange(GameObject* cell) const;
    EditChange MarkerChange(int hole, EditChange::Target marker) const;
    void Record(const EditChange& change);
    void Apply(const EditChange& change, const EditChange::Value& value);

    Course BuildCourse(const std::string& name) const;
    CourseHole DescribeHole(int index) const;
    void ApplyCourse(const Course& from);
    void ClearGrids();
    void ShowOnlyGrid(int index);
    void ShowHoleButtons();
    void OpenCourse(int hole);
    void RestoreFrom(EditorState& state);
    EditorState Snapshot() const;

    std::string PictureFor(const std::string& spriteName) const;
    static void SetPicture(GameObject* cell, const std::string& picture);
    static void SetAngle(GameObject* cell, std::int32_t degrees);
    std::optional<std::filesystem::path> CourseFolder() const;
    void RemoveSaveLeftovers();
    int LoadButtonsPerPage() const { return static_cast<int>(loadCourseButtons.size()); }

    bool SecondPress(const std::string& action);
    bool Typing() const;
    bool MenuOpen() const;
    // What the status line says, coloured by whether something was refused or needs a look.
    enum class Tone { Done, Warning, Problem };
    void Say(const std::string& text);
    void Say(Tone tone, const std::string& text);
    void SayInLoadMenu(const std::string& text);
    void RefreshControls();

    EditHistory history_;
    bool erasing_ = false;
    bool strokeOpen_ = false;
    GameObject* pointedCell_ = nullptr;
    std::int64_t pointedFrame_ = -2;
    std::int64_t inputFrame_ = -2;
    // What the primary press began on a cell does while it is held.
    enum class Stroke { None, Paint, Erase };
    Stroke primaryStroke_ = Stroke::None;
    Vector2 lastPointer_{};
    bool unsaved_ = false;
    bool parRefused_ = false;
    std::string ownFile_;
    std::string pendingPress_;
    std::vector<std::string> loadNames_;
    int loadPage_ = 0;
};

}  // namespace df
