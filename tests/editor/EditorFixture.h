#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "course/Course.h"
#include "course/CourseReader.h"
#include "course/HoleGrid.h"
#include "editor/CourseCreator.h"
#include "editor/HoleStrip.h"
#include "editor/TilePalette.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"
#include "scenes/BuildList.h"
#include "scenes/CourseEditorScene.h"
#include "support/TestEngine.h"

namespace df::test {

// The game's build list on a headless engine, started in the course editor with a course
// folder of its own; the author's moves go in as pointer, touch and key events.
class EditorFixture : public ::testing::Test {
  protected:
    void SetUp() override { Boot(); }

    // With `ownFolder` the author's courses go into a folder laid over the course folder, as
    // in an installed game.
    void Boot(bool ownFolder = false) {
        // Does nothing when the folder is already there, so a second Boot within a test finds the
        // courses saved before it.
        std::filesystem::create_directories(folder());
        EngineConfig config;
        config.coursesDir = folder();
        if (ownFolder) {
            config.userCoursesDir = ownCourses();
        }
        // Replaces the engine of an earlier Boot; pointers taken from its scene must not be used
        // afterwards.
        t = std::make_unique<TestEngine>(config);
        RegisterScenes(engine().scenes());
        engine().scenes().LoadScene("CourseEditor");
        engine().scenes().ApplyPending();
        Step();
    }

    Engine& engine() { return t->engine(); }
    Scene& scene() { return t->scene(); }
    // Call it only while the CourseEditor scene is loaded: the check records a failure but does
    // not stop the call.
    CourseCreator& editor() {
        auto* creator = scene().FindObjectOfType<CourseCreator>();
        EXPECT_NE(creator, nullptr) << "not in the editor";
        return *creator;
    }
    std::filesystem::path folder() const { return dir_.path() / "courses"; }
    std::filesystem::path ownCourses() const { return dir_.path() / "mine"; }
    // Points into the course folder even after Boot(true), so SavedCourse does not look in
    // ownCourses().
    std::filesystem::path FileOf(const std::string& name) const {
        return folder() / (name + ".xml");
    }
    void Step(int frames = 1) { t->Step(frames); }

    // Only queues the event; a Step must follow for it to take effect.
    void Push(InputEvent::Kind kind, Vector2 at = {}, const std::string& text = "") {
        InputEvent event;
        event.kind = kind;
        event.position = at;
        event.text = text;
        engine().input().Push(event);
    }
    // A press and release on the middle of a widget, a frame apart.
    void Tap(Widget* widget) {
        // A failed ASSERT leaves Tap but not the test that called it, so the test goes on without
        // the tap.
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->gameObject()->activeInHierarchy()) << widget->gameObject()->name();
        TapAt(widget->screenRect().center());
    }
    void TapAt(Vector2 at) {
        Push(InputEvent::Kind::PointerDown, at);
        Step();
        Push(InputEvent::Kind::PointerUp, at);
        Step();
    }
    void Key(const std::string& name) {
        Push(InputEvent::Kind::KeyDown, {}, name);
        Step();
        Push(InputEvent::Kind::KeyUp, {}, name);
        Step();
    }
    // The held key goes down in the same frame as the other key and is released only after that
    // one is up.
    void KeyWith(const std::string& held, const std::string& name) {
        Push(InputEvent::Kind::KeyDown, {}, held);
        Key(name);
        Push(InputEvent::Kind::KeyUp, {}, held);
        Step();
    }

    // Where a cell of the current hole is on the screen.
    Vector2 ScreenOf(HoleGrid::Cell cell) {
        // Uses the hole being edited, so a test must switch holes before it clicks on another one.
        GameObject* object = editor().Cell(editor().curHole - 1, HoleGrid::IndexOf(cell));
        Vector3 screen = Camera::main(scene())->WorldToScreenPoint(object->transform().position());
        return {screen.x, screen.y};
    }
    void Click(HoleGrid::Cell cell) { TapAt(ScreenOf(cell)); }

    GameObject* CellOf(int hole, HoleGrid::Cell cell) {
        return editor().Cell(hole - 1, HoleGrid::IndexOf(cell));
    }
    std::string PictureOn(int hole, HoleGrid::Cell cell) {
        return CourseCreator::PictureOf(CellOf(hole, cell));
    }
    float AngleOn(int hole, HoleGrid::Cell cell) {
        return CellOf(hole, cell)->transform().localEulerAngles().z;
    }
    Vector3 TeeOf(int hole) {
        // Local to the hole's parent, so hole 2's tee can be compared with a cell centre of hole
        // 1.
        return editor().placeableBalls[hole - 1]->transform().localPosition();
    }
    Vector3 CupOf(int hole) {
        return editor().placeableHoles[hole - 1]->transform().localPosition();
    }

    // The controls, by the names the scene gives them.
    Button* Control(const std::string& name) {
        GameObject* object = FindAnywhere(name);
        return object ? object->GetComponent<Button>() : nullptr;
    }
    // Takes the first object of that name without asking whether it is active; Tap makes that
    // check.
    GameObject* FindAnywhere(const std::string& name) {
        for (const auto& object : scene().objects()) {
            if (object->name() == name) {
                return object.get();
            }
        }
        return nullptr;
    }
    Button* TileButton(int number) { return editor().tileButtons[number - 1]; }
    const std::string& Status() { return editor().statusText->text; }

    // The new-course menu's choice and CREATE, as the author does it.
    void Create(int option = 0) {
        editor().courseHoleCountDropdown->SetValueWithoutNotify(option);
        Tap(Control("Create"));
    }
    // Turns the palette's pages until the tile shows, then picks it.
    void PickTile(int number) {
        Button* tile = TileButton(number);
        auto* palette = scene().FindObjectOfType<TilePalette>();
        if (palette && !tile->gameObject()->activeInHierarchy()) {
            palette->ShowPage(
                TilePalette::SlotOf(number - 1, static_cast<int>(editor().tileButtons.size()))
                    .page);
        }
        Tap(tile);
    }
    // Turns the hole strip's pages with its < and > until the hole's button shows, then taps it.
    void TapHole(int hole) {
        Button* button = editor().holeButtons[static_cast<std::size_t>(hole - 1)];
        auto* strip = editor().holeStrip;
        for (int turn = 0; turn < CourseEditorScene::kGrids; ++turn) {
            if (button->gameObject()->activeInHierarchy()) {
                break;
            }
            int page = HoleStrip::SlotOf(HoleStrip::kGrid, hole - 1, editor().holeCount).page;
            Tap(Control(page > strip->page() ? "NextHoles" : "PreviousHoles"));
        }
        Tap(button);
    }
    void Paint(int number, HoleGrid::Cell cell) {
        PickTile(number);
        Click(cell);
    }
    void TypeName(const std::string& name) { editor().courseNameInput->SetText(name); }
    void TypePar(const std::string& par) {
        InputField* field = editor().parInput;
        Tap(field);
        field->SetText(par);
        Push(InputEvent::Kind::KeyDown, {}, "Return");
        Step();
        Push(InputEvent::Kind::KeyUp, {}, "Return");
        Step();
    }
    void Save(const std::string& name) {
        TypeName(name);
        Tap(Control("Save"));
    }
    Course SavedCourse(const std::string& name) {
        CourseReadResult read = CourseReader::ReadFile(FileOf(name));
        EXPECT_TRUE(read.ok()) << read.error;
        return read.ok() ? *read.course : Course{};
    }
    // Opens the load menu and presses the button that shows `name` (twice when the editor asks
    // about unsaved changes).
    void Load(const std::string& name) {
        if (!editor().newCourseMenu->activeSelf()) {
            Tap(Control("Menu"));
        }
        Tap(Control("Load"));
        for (Button* button : editor().loadCourseButtons) {
            Text* label = button->gameObject()->GetComponentInChildren<Text>(true);
            if (button->gameObject()->activeInHierarchy() && label->text == name) {
                Tap(button);
                if (editor().loadCourseMenu->activeSelf()) {
                    Tap(button);
                }
                return;
            }
        }
        ADD_FAILURE() << "no load button shows " << name;
    }

  private:
    // Declared before the engine so that it is destroyed after it: the folder outlives the engine
    // that works in it.
    TempDir dir_;

  protected:
    std::unique_ptr<TestEngine> t;
};

}  // namespace df::test
