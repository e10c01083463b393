// Headless frame cost of the course editor while the author does nothing: an 18-hole course
// just created, the pointer resting on a cell of the hole shown.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "editor/CourseCreator.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "scenes/BuildList.h"
#include "support/QuietEngine.h"

namespace {

constexpr int kFrames = 3000;

// Walks the scene's objects in order and returns the first with that name, or nullptr. The scene
// keeps ownership, so the pointer must not be deleted.
df::GameObject* FindAnywhere(df::Scene& scene, const std::string& name) {
    for (const auto& object : scene.objects()) {
        if (object->name() == name) {
            return object.get();
        }
    }
    return nullptr;
}

// Queues one event and steps the engine once, so two calls in a row put a press and its release
// into separate frames, as a real click would.
void Pointer(df::Engine& engine, df::InputEvent::Kind kind, df::Vector2 at) {
    df::InputEvent event;
    event.kind = kind;
    event.position = at;
    engine.input().Push(event);
    engine.Step();
}

}  // namespace

int main() {
    auto dir = std::filesystem::temp_directory_path() / "discfall-bench-editor";
    std::filesystem::create_directories(dir);
    df::EngineConfig config = bench::QuietConfig();
    // The editor gets a temporary courses folder, deleted at the end, so the shipped courses stay
    // out of the run.
    config.coursesDir = dir;
    config.dataDir = std::filesystem::path(DISCFALL_SOURCE_DIR) / "data";
    df::Engine engine(config);
    df::RegisterScenes(engine.scenes());
    engine.scenes().LoadScene("CourseEditor");
    engine.scenes().ApplyPending();
    engine.Step();

    df::Scene& scene = engine.activeScene();
    auto* editor = scene.FindObjectOfType<df::CourseCreator>();
    df::GameObject* create = FindAnywhere(scene, "Create");
    if (!editor || !create) {
        std::fprintf(stderr, "editor_frame: no editor\n");
        return 1;
    }
    // Has to be set before the click on Create below, which makes the course.
    editor->courseHoleCountDropdown->SetValueWithoutNotify(1);  // 18 holes
    df::Vector2 press = create->GetComponent<df::Button>()->screenRect().center();
    Pointer(engine, df::InputEvent::Kind::PointerDown, press);
    Pointer(engine, df::InputEvent::Kind::PointerUp, press);
    df::GameObject* cell = editor->Cell(0, 30);
    // Pointer events carry screen coordinates, so the cell's world position goes through the
    // camera first.
    df::Vector3 at = df::Camera::main(scene)->WorldToScreenPoint(cell->transform().position());
    Pointer(engine, df::InputEvent::Kind::PointerMove, {at.x, at.y});
    // Untimed frames, so that work left over from the click and the pointer's move stays out of
    // the figures.
    for (int i = 0; i < 60; ++i) {
        engine.Step();
    }

    double sum = 0.0;
    double longest = 0.0;
    for (int i = 0; i < kFrames; ++i) {
        auto start = std::chrono::steady_clock::now();
        engine.Step();
        double us =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count();
        // The sum gives the mean, which decides the verdict; the longest frame is only printed.
        // For example, 45,000 us over 3000 frames is a mean of 15 us, which meets the goal of 20.
        sum += us;
        longest = std::max(longest, us);
    }
    double mean = sum / kFrames;
    std::printf("editor_frame: %d idle frames, %zu bodies, pointer on a cell\n", kFrames,
                scene.physics().bodyCount());
    std::printf("  mean frame      %.1f us\n", mean);
    std::printf("  longest frame   %.1f us\n", longest);
    std::printf("verdict: idle_frame_us %.3f goal <=20 %s\n", mean,
                mean <= 20.0 ? "met" : "missed");
    std::filesystem::remove_all(dir);
    return 0;
}
