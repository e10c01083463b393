// The longest frame on the road a player takes, headless at 540x960: launch
// and the loading bar, the main menu, PLAY and a level, the main menu again,
// COURSES, a course for one player, the course menu again and CREATE (the
// editor). Buttons are tapped where they are drawn, as a finger would. Each
// frame's own work is timed: the engine's step and the draw, whose commands
// SDL batches as for a window (the software rasteriser, a window's display
// work, runs at present and is shown apart). What a scene makes on first use
// (pictures, text, sounds) shows there. It starts as the window does: a blank
// first frame, then the start-up scene once its pictures are in; every frame
// after the blank one counts.
//   road_frame [FRAMES_PER_STOP]
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/GameApp.h"
#include "app/GameArt.h"
#include "app/MadeAhead.h"
#include "app/Runner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/RectTransform.h"
#include "scenes/BuildList.h"
#include "scenes/CourseEditorScene.h"
#include "support/QuietEngine.h"

namespace {

constexpr double kBudgetMs = 1000.0 / 60.0;

using Clock = std::chrono::steady_clock;

// The active button of that object name, if one is on the screen.
df::Button* FindButton(df::Scene& scene, const std::string& name) {
    for (const auto& object : scene.objects()) {
        if (object->name() == name && object->activeInHierarchy()) {
            if (auto* button = object->GetComponent<df::Button>()) {
                return button;
            }
        }
    }
    return nullptr;
}

// A window of SDL's display-less driver, its draws batched as a real window's are: the
// software rasteriser runs when the frame is presented, apart from the game's own work.
struct DummyWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    DummyWindow() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return;
        }
        window = SDL_CreateWindow("road", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    }
    ~DummyWindow() {
        if (renderer) {
            SDL_DestroyRenderer(renderer);
        }
        if (window) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    DummyWindow(const DummyWindow&) = delete;
    DummyWindow& operator=(const DummyWindow&) = delete;
};

struct Stop {
    std::string key;
    std::string what;
    int frames = 0;
    double longestMs = 0.0;
    double longestStepMs = 0.0;
    double longestDrawMs = 0.0;
    double presentMs = 0.0;
    int longestAt = 0;
    double cpuMs = 0.0;
    int over = 0;
};

class Road {
  public:
    Road(df::Engine& engine, df::Runner& runner, df::Renderer& renderer)
        : engine_(engine), runner_(runner), renderer_(renderer) {
        runner_.AddSource([this](std::int64_t, df::Input& input) {
            for (const df::InputEvent& e : pending_) {
                input.Push(e);
            }
            pending_.clear();
        });
    }

    // Frames until `until` holds (or `limit` frames), counted under `what`.
    void Run(const std::string& key, const std::string& what, int limit,
             const std::function<bool()>& until = {}) {
        stops_.push_back({key, what});
        for (int i = 0; i < limit && !engine_.quitRequested(); ++i) {
            if (until && until()) {
                break;
            }
            Frame();
        }
    }

    // A finger's press and release on the button, two frames apart.
    bool Tap(const std::string& name) {
        df::Button* button = FindButton(engine_.activeScene(), name);
        if (!button) {
            std::fprintf(stderr, "road_frame: no button '%s' on %s\n", name.c_str(),
                         engine_.activeScene().name().c_str());
            return false;
        }
        df::Vector2 at =
            button->gameObject()->GetComponent<df::RectTransform>()->screenRect().center();
        pending_.push_back({df::InputEvent::Kind::PointerDown, at, 0, {}});
        Frame();
        Frame();
        pending_.push_back({df::InputEvent::Kind::PointerUp, at, 0, {}});
        Frame();
        return true;
    }

    bool On(const std::string& scene) const {
        return engine_.scenes().hasActiveScene() && engine_.activeScene().name() == scene;
    }

    const std::vector<Stop>& stops() const { return stops_; }

  private:
    void Frame() {
        double cpuStart = ThreadCpuMs();
        auto start = Clock::now();
        runner_.Frame();
        auto stepped = Clock::now();
        renderer_.Draw(engine_);
        auto drawn = Clock::now();
        double cpu = ThreadCpuMs() - cpuStart;
        renderer_.Present();
        auto presented = Clock::now();
        ++frame_;
        Stop& stop = stops_.back();
        double step = Ms(start, stepped);
        double draw = Ms(stepped, drawn);
        double present = Ms(drawn, presented);
        double own = step + draw;
        ++stop.frames;
        if (own > kBudgetMs) {
            ++stop.over;
        }
        if (own > stop.longestMs) {
            stop.longestMs = own;
            stop.longestStepMs = step;
            stop.longestDrawMs = draw;
            stop.presentMs = present;
            stop.longestAt = frame_;
            stop.cpuMs = cpu;
        }
    }

    // The main thread's own processor time: what the frame took less what other programs
    // (and the painters) took from it.
    static double ThreadCpuMs() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    }

    static double Ms(Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    }

    df::Engine& engine_;
    df::Runner& runner_;
    df::Renderer& renderer_;
    std::vector<df::InputEvent> pending_;
    std::vector<Stop> stops_;
    int frame_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    int stay = argc > 1 ? std::max(30, std::atoi(argv[1])) : 180;
    df::EngineConfig config = bench::QuietConfig();
    config.screenWidth = 540;
    config.screenHeight = 960;
    df::Engine engine(config);
    df::RegisterScenes(engine.scenes());
    engine.scenes().LoadScene(0);
    engine.scenes().ApplyPending();
    DummyWindow window;
    if (!window.renderer) {
        std::fprintf(stderr, "road_frame: no renderer: %s\n", SDL_GetError());
        return 1;
    }
    df::Fonts fonts;
    df::Renderer renderer(window.renderer, &fonts, df::GameArt::Painter());
    // As a window starts: a blank first frame, then the pictures and sounds made behind it
    // while the first scene waits for its own.
    renderer.PresentBlank();
    df::MadeAhead ahead(engine, renderer.textures());
    while (!ahead.ShownReady(engine)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    renderer.Draw(engine);
    df::Runner runner(engine);
    Road road(engine, runner, renderer);

    bool ok = true;
    road.Run("launch", "launch to the main menu", 60 * 20, [&] { return road.On("MainMenu"); });
    road.Run("menu", "the main menu", stay);
    ok = ok && road.Tap("Play");
    road.Run("level", "PLAY: a level", stay);
    engine.scenes().LoadScene("MainMenu");
    road.Run("menu_again", "back to the main menu", stay);
    ok = ok && road.Tap("Courses");
    road.Run("course_menu", "COURSES: the course menu", stay);
    ok = ok && road.Tap("Course0") && road.Tap("OnePlayer");
    road.Run("course_chosen", "a course and ONE PLAYER", stay / 3);
    ok = ok && road.Tap("Play");
    road.Run("course", "PLAY: a course", stay);
    engine.scenes().LoadScene("Menu");
    road.Run("course_menu_again", "back to the course menu", stay);
    ok = ok && road.Tap("Create");
    road.Run("editor", "CREATE: the editor", stay);
    ok = ok && road.On(df::CourseEditorScene::kName);

    std::printf(
        "road_frame: 540x960 headless; a frame's own work is its step and its draw (the\n"
        "rasteriser runs in present), every frame after the blank first one; cpu is the\n"
        "main thread's processor time in the longest (less is time the machine took from it)\n");
    std::printf("  %-26s %6s %9s %8s %8s %8s %8s %6s %6s\n", "scene change", "frames", "longest",
                "step", "draw", "cpu", "present", "frame", "over");
    for (const Stop& s : road.stops()) {
        std::printf("  %-26s %6d %6.2f ms %5.2f ms %5.2f ms %5.2f ms %5.2f ms %6d %6d\n",
                    s.what.c_str(), s.frames, s.longestMs, s.longestStepMs, s.longestDrawMs,
                    s.cpuMs, s.presentMs, s.longestAt, s.over);
    }
    if (!ok) {
        std::printf("road_frame: the road was not finished\n");
        return 1;
    }
    for (const Stop& s : road.stops()) {
        std::printf("verdict: longest_frame_ms[%s] %.2f goal <=%.1f %s\n", s.key.c_str(),
                    s.longestMs, kBudgetMs, s.longestMs <= kBudgetMs ? "met" : "missed");
    }
    return 0;
}
