// Render + present time of the three heaviest screens in a 540x960 window: the
// main menu with its banner advert, the level scene with its HUD, and the
// Sandbox. Beside each, the floor: a minimal SDL loop drawing the same number
// of textured quads in the same window, one for each draw call of the same
// frame, at the same place and size (a batch of triangles becomes one quad over
// its bounds), from plain textures of the same sizes. The two take turns so
// both see the same machine load.
// Run it with a display (Xvfb is fine); vsync is off so the figure is the work
// of drawing, not the wait for the display.
//   window_frame [SHOT_PREFIX]   (SHOT_PREFIX-menu.png etc.: one frame of each screen)
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/GameApp.h"
#include "app/GameArt.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/ui/Fonts.h"
#include "scenes/BuildList.h"

namespace {

constexpr int kWarmup = 60;
constexpr int kRounds = 10;
constexpr int kFramesPerRound = 60;
constexpr double kGoalRatio = 1.5;

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Median and 99th percentile of a set of times, in milliseconds.
struct Figures {
    double p50 = 0;
    double p99 = 0;
};

// Sorts its own copy and picks by index, so ms must not be empty. The 600 samples of a screen give
// elements 300 and 594, with five slower frames above the p99.
Figures Summarise(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[ms.size() * 99 / 100]};
}

// One draw call of a frame, as the floor replays it.
struct Call {
    // Decides how Floor::Draw replays the call: Copy and Geometry both become one textured quad,
    // Fill becomes a plain rectangle.
    enum class Kind { Copy, Geometry, Fill } kind = Kind::Copy;
    int textureW = 0;  // 0: untextured
    int textureH = 0;
    // The caller's rectangle may be gone by the time of the replay, so it is copied into src, and
    // this flag remembers whether there was one or the whole texture was meant.
    bool hasSrc = false;
    SDL_Rect src{};
    SDL_FRect dst{};
    double angle = 0.0;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    // The texture's colour and alpha modulation, or for a Fill the renderer's draw colour.
    SDL_Color mod{255, 255, 255, 255};
};

// The texture an untextured batch of triangles is replaced by.
constexpr int kPlainSize = 64;

// The smallest upright rectangle around all the vertices, or an empty one when there are none. A
// triangle at (10,20), (30,20), (20,50) gives x 10, y 20, width 20, height 30.
SDL_FRect Bounds(const SDL_Vertex* vertices, int count) {
    if (count <= 0) {
        return {};
    }
    float x0 = vertices[0].position.x;
    float y0 = vertices[0].position.y;
    float x1 = x0;
    float y1 = y0;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, vertices[i].position.x);
        y0 = std::min(y0, vertices[i].position.y);
        x1 = std::max(x1, vertices[i].position.x);
        y1 = std::max(y1, vertices[i].position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// While on, the draw calls the game makes are copied here as well as drawn.
bool recording = false;
// Kept at file level because the SDL functions below have fixed C signatures and no parameter
// through which a recorder could be passed.
std::vector<Call> recorded;
std::size_t triangles = 0;

// Looks the name up in the libraries loaded after this executable, which finds SDL's own function.
// Calling the name directly would land in the definition below and recurse without end.
template <class F>
F Real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// Reads the texture's size and drawing state at the moment of the call, since the game may set
// other values before its next draw. Without a texture the call keeps its defaults, with size 0
// meaning untextured.
void RecordTexture(Call& call, SDL_Texture* texture) {
    if (!texture) {
        return;
    }
    SDL_QueryTexture(texture, nullptr, nullptr, &call.textureW, &call.textureH);
    SDL_GetTextureBlendMode(texture, &call.blend);
    SDL_GetTextureColorMod(texture, &call.mod.r, &call.mod.g, &call.mod.b);
    SDL_GetTextureAlphaMod(texture, &call.mod.a);
}

void RecordCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src, SDL_FRect dst,
                double angle) {
    Call call;
    RecordTexture(call, texture);
    if (src) {
        call.hasSrc = true;
        call.src = *src;
    }
    // A null destination means the whole target to SDL and arrives here as an all-zero rectangle.
    // It is replaced by the real output size, 540x960 for a window of that many pixels, so the
    // floor covers the same area.
    if (dst.w == 0.0f && dst.h == 0.0f) {
        int w = 0;
        int h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        dst = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    }
    call.dst = dst;
    call.angle = angle;
    recorded.push_back(std::move(call));
}

// Null becomes an all-zero rectangle, which RecordCopy expands to the full output.
SDL_FRect ToF(const SDL_Rect* r) {
    return r ? SDL_FRect{static_cast<float>(r->x), static_cast<float>(r->y),
                         static_cast<float>(r->w), static_cast<float>(r->h)}
             : SDL_FRect{};
}

}  // namespace

// The game's draw calls pass through here (the executable's definitions come
// before the library's) on their way to SDL.
extern "C" {

int SDL_RenderCopy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst) {
    // Being static, the pointer is looked up on the first call only. Outside a recording, each
    // later call adds little more than one test of the flag.
    static auto real = Real<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*)>(
        "SDL_RenderCopy");
    if (recording) {
        RecordCopy(r, t, src, ToF(dst), 0.0);
    }
    return real(r, t, src, dst);
}

int SDL_RenderCopyF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst) {
    static auto real =
        Real<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*)>(
            "SDL_RenderCopyF");
    if (recording) {
        RecordCopy(r, t, src, dst ? *dst : SDL_FRect{}, 0.0);
    }
    return real(r, t, src, dst);
}

int SDL_RenderCopyExF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst,
                      const double angle, const SDL_FPoint* center, const SDL_RendererFlip flip) {
    static auto real =
        Real<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*, double,
                     const SDL_FPoint*, SDL_RendererFlip)>("SDL_RenderCopyExF");
    if (recording) {
        // Only the angle is kept. The centre and flip go on to SDL, while the floor turns its quad
        // about the middle, unflipped.
        RecordCopy(r, t, src, dst ? *dst : SDL_FRect{}, angle);
    }
    return real(r, t, src, dst, angle, center, flip);
}

int SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* vertices, int count,
                       const int* indices, int indexCount) {
    static auto real =
        Real<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int)>(
            "SDL_RenderGeometry");
    if (recording) {
        Call call;
        call.kind = Call::Kind::Geometry;
        // With an index list the indices define the triangles, otherwise each three vertices do: 4
        // vertices with 6 indices count as 2 triangles.
        triangles += static_cast<std::size_t>(indices ? indexCount : count) / 3;
        RecordTexture(call, t);
        if (!t) {
            // With no texture to ask, SDL blends geometry by the renderer's draw mode, so that is
            // what gets recorded.
            SDL_GetRenderDrawBlendMode(r, &call.blend);
        }
        if (!t) {
            // A non-zero size makes the floor create a plain texture for this batch and draw it as
            // a textured quad like the others.
            call.textureW = call.textureH = kPlainSize;
        }
        call.dst = Bounds(vertices, count);
        recorded.push_back(std::move(call));
    }
    return real(r, t, vertices, count, indices, indexCount);
}

int SDL_RenderFillRect(SDL_Renderer* r, const SDL_Rect* rect) {
    static auto real = Real<int (*)(SDL_Renderer*, const SDL_Rect*)>("SDL_RenderFillRect");
    if (recording) {
        Call call;
        call.kind = Call::Kind::Fill;
        // A filled rectangle takes its blend mode and colour from the renderer's current state, so
        // both must be read now, before the game changes them.
        SDL_GetRenderDrawBlendMode(r, &call.blend);
        SDL_GetRenderDrawColor(r, &call.mod.r, &call.mod.g, &call.mod.b, &call.mod.a);
        call.dst = ToF(rect);
        recorded.push_back(std::move(call));
    }
    return real(r, rect);
}

int SDL_RenderFillRectF(SDL_Renderer* r, const SDL_FRect* rect) {
    static auto real = Real<int (*)(SDL_Renderer*, const SDL_FRect*)>("SDL_RenderFillRectF");
    if (recording) {
        Call call;
        call.kind = Call::Kind::Fill;
        SDL_GetRenderDrawBlendMode(r, &call.blend);
        SDL_GetRenderDrawColor(r, &call.mod.r, &call.mod.g, &call.mod.b, &call.mod.a);
        call.dst = rect ? *rect : SDL_FRect{};
        recorded.push_back(std::move(call));
    }
    return real(r, rect);
}

}  // extern "C"

namespace {

// The minimal program: clear, the recorded calls from plain textures, present.
class Floor {
  public:
    Floor(SDL_Renderer* renderer, std::vector<Call> calls)
        : renderer_(renderer), calls_(std::move(calls)) {
        for (const Call& call : calls_) {
            // One texture serves all the calls of the same size. Untextured fills have width 0 and
            // get none.
            if (call.textureW > 0 && !plain_.count({call.textureW, call.textureH})) {
                SDL_Texture* t =
                    SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      call.textureW, call.textureH);
                // All white and opaque, so the colour and alpha modulation set in Draw gives each
                // quad its recorded tint.
                std::vector<Uint32> white(static_cast<std::size_t>(call.textureW) *
                                              static_cast<std::size_t>(call.textureH),
                                          0xFFFFFFFFu);
                // The pitch is in bytes, four for each RGBA pixel.
                SDL_UpdateTexture(t, nullptr, white.data(), call.textureW * 4);
                SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
                plain_[{call.textureW, call.textureH}] = t;
            }
        }
    }
    // The textures belong to the SDL renderer, so a Floor has to be destroyed while that renderer
    // still exists.
    ~Floor() {
        for (auto& [size, t] : plain_) {
            SDL_DestroyTexture(t);
        }
    }
    // A copy would hold the same texture pointers and destroy them a second time.
    Floor(const Floor&) = delete;
    Floor& operator=(const Floor&) = delete;

    void Frame() {
        // The calls of the previous frame leave their own blend mode and colour on the renderer,
        // so each frame sets both again before it clears.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 11, 42, 46, 255);
        SDL_RenderClear(renderer_);
        for (const Call& call : calls_) {
            Draw(call);
        }
        SDL_RenderPresent(renderer_);
    }

  private:
    void Draw(const Call& call) {
        // The constructor made a texture for every recorded size, so this lookup finds an entry
        // and does not insert an empty one.
        SDL_Texture* t = call.textureW > 0 ? plain_[{call.textureW, call.textureH}] : nullptr;
        if (t) {
            // Calls of equal size share a texture, so its state is set before each draw and not
            // once at creation.
            SDL_SetTextureBlendMode(t, call.blend);
            SDL_SetTextureColorMod(t, call.mod.r, call.mod.g, call.mod.b);
            SDL_SetTextureAlphaMod(t, call.mod.a);
        }
        switch (call.kind) {
            case Call::Kind::Copy:
            case Call::Kind::Geometry:
                // This goes through the definition above, as the game's calls do, so both sides
                // pay for the same detour. Recording must be off by now, or the floor would record
                // itself. Geometry calls have no source and angle 0, so they become an upright
                // quad over their bounds.
                SDL_RenderCopyExF(renderer_, t, call.hasSrc ? &call.src : nullptr, &call.dst,
                                  call.angle, nullptr, SDL_FLIP_NONE);
                break;
            case Call::Kind::Fill:
                SDL_SetRenderDrawBlendMode(renderer_, call.blend);
                SDL_SetRenderDrawColor(renderer_, call.mod.r, call.mod.g, call.mod.b, call.mod.a);
                SDL_RenderFillRectF(renderer_, &call.dst);
                break;
        }
    }

    SDL_Renderer* renderer_;
    std::vector<Call> calls_;
    std::map<std::pair<int, int>, SDL_Texture*> plain_;
};

struct Screen {
    const char* name;
    const char* what;
};

// frame covers draw and present together, the same span as floor; drawOnly stops before the
// present.
struct Result {
    Figures frame;
    Figures drawOnly;
    Figures floor;
    std::size_t calls = 0;
    std::size_t triangles = 0;  // in batches of triangles
};

void GameFrame(df::Engine& engine, df::Window& window, df::Renderer& renderer) {
    window.Pump(engine);
    engine.Step();
    renderer.Draw(engine);
    renderer.Present();
}

// Records the draw calls of one frame after the warm-up, builds a floor from them, then times game
// and floor in alternating batches. The floor repeats that one recorded frame throughout, while
// the game moves on.
Result Measure(df::Engine& engine, df::Window& window, df::Renderer& renderer) {
    for (int i = 0; i < kWarmup; ++i) {
        GameFrame(engine, window, renderer);
    }
    window.Pump(engine);
    engine.Step();
    // Drops what the previous screen recorded, since these globals live across calls.
    recorded.clear();
    triangles = 0;
    // On for a single Draw only, so the list holds exactly one frame's calls and the timed frames
    // below are not slowed by recording.
    recording = true;
    renderer.Draw(engine);
    recording = false;
    renderer.Present();
    Result result;
    result.calls = recorded.size();
    result.triangles = triangles;
    // Takes a copy of the list, so the floor does not depend on the global afterwards.
    Floor floor(window.renderer(), recorded);
    std::vector<double> total;
    std::vector<double> draw;
    std::vector<double> floorMs;
    for (int round = 0; round < kRounds; ++round) {
        for (int i = 0; i < kFramesPerRound; ++i) {
            // Events and the game's step come before the clock starts: only drawing and presenting
            // are compared with the floor.
            window.Pump(engine);
            engine.Step();
            auto start = Clock::now();
            renderer.Draw(engine);
            auto drawn = Clock::now();
            renderer.Present();
            auto end = Clock::now();
            total.push_back(Ms(start, end));
            draw.push_back(Ms(start, drawn));
        }
        for (int i = 0; i < kFramesPerRound; ++i) {
            auto start = Clock::now();
            floor.Frame();
            floorMs.push_back(Ms(start, Clock::now()));
        }
    }
    result.frame = Summarise(total);
    result.drawOnly = Summarise(draw);
    result.floor = Summarise(floorMs);
    return result;
}

// Steps the game until `ready` holds (or a limit passes), drawing as it goes.
template <class Ready>
void StepUntil(df::Engine& engine, df::Window& window, df::Renderer& renderer, Ready ready,
               int limit) {
    // The condition is tested before each frame, so nothing is drawn if it already holds. The
    // limit ends the wait if it never does.
    for (int i = 0; i < limit && !ready(); ++i) {
        GameFrame(engine, window, renderer);
    }
}

bool ActiveIs(df::Engine& engine, const char* name) {
    // Testing for a scene first keeps activeScene() from being called while there is none.
    return engine.scenes().hasActiveScene() && engine.activeScene().name() == name;
}

void SaveShot(df::Renderer& renderer, df::Engine& engine, SDL_Renderer* sdl,
              const std::string& path) {
    std::string error;
    renderer.Draw(engine);
    // The pixels are read before the present, because SDL does not guarantee the back buffer's
    // contents afterwards.
    if (!df::Screenshot::Save(sdl, path, error)) {
        std::fprintf(stderr, "window_frame: %s\n", error.c_str());
    }
    renderer.Present();
}

void Verdict(const std::string& figure, double value, const char* goal, bool met) {
    std::printf("verdict: %s %.3f goal %s %s\n", figure.c_str(), value, goal,
                met ? "met" : "missed");
}

}  // namespace

int main(int argc, char** argv) {
    df::EngineConfig config;
    config.headless = true;  // no audio device; the window is opened here
    config.echoLog = false;
    config.memoryStore = true;
    config.ads = "instant";  // the launch advert closes by itself; the banner stays
    config.dataDir = df::GameApp::DataDir();
    config.coursesDir = df::GameApp::CoursesDir();
    df::Engine engine(config);
    df::RegisterScenes(engine.scenes());

    df::Window window;
    std::string error;
    if (!window.Open("Discfall bench", 540, 960, error, /*vsync=*/false)) {
        std::fprintf(stderr, "window_frame: no display (%s); run under Xvfb\n", error.c_str());
        return 1;
    }
    const std::string shots = argc > 1 ? argv[1] : "";
    const Screen screens[] = {{"menu", "main menu with its banner advert (from launch)"},
                              {"level", "level scene with its HUD"},
                              {"sandbox", "Sandbox"}};
    std::vector<std::pair<Screen, Result>> results;
    {
        // The renderer keeps a pointer to the fonts, so they are declared first and destroyed
        // after it. The block ends both before the window closes.
        df::Fonts fonts;
        df::Renderer renderer(window.renderer(), &fonts, df::GameArt::Painter());
        for (const Screen& screen : screens) {
            std::string name = screen.name;
            // The menu is reached by running from scene 0, for at most 1200 frames, so that it
            // appears as after a launch. The other two are loaded directly.
            if (name == "menu") {
                engine.scenes().LoadScene(0);
                engine.scenes().ApplyPending();
                StepUntil(
                    engine, window, renderer, [&] { return ActiveIs(engine, "MainMenu"); }, 1200);
            } else {
                engine.scenes().LoadScene(
                    engine.scenes().IndexOf(name == "level" ? "Game" : "Sandbox"));
                engine.scenes().ApplyPending();
            }
            // Let entrance animations settle.
            StepUntil(
                engine, window, renderer, [] { return false; }, 120);
            results.emplace_back(screen, Measure(engine, window, renderer));
            // Taken after the measurement, so saving the picture does not fall into this screen's
            // times.
            if (!shots.empty()) {
                SaveShot(renderer, engine, window.renderer(), shots + "-" + name + ".png");
            }
        }
    }

    SDL_RendererInfo info{};
    SDL_GetRendererInfo(window.renderer(), &info);
    std::printf(
        "window_frame: 540x960, renderer %s, %d rounds of %d frames of each screen and its "
        "floor\n",
        info.name, kRounds, kFramesPerRound);
    for (const auto& [screen, r] : results) {
        std::printf("  %-8s %s: %zu draw calls, %zu triangles in batches\n", screen.name,
                    screen.what, r.calls, r.triangles);
        std::printf(
            "           render+present p50 %6.3f ms  p99 %6.3f ms  (render alone p50 %.3f "
            "ms)\n",
            r.frame.p50, r.frame.p99, r.drawOnly.p50);
        std::printf(
            "           floor          p50 %6.3f ms  p99 %6.3f ms  ratio p50 %.2f  p99 "
            "%.2f\n",
            r.floor.p50, r.floor.p99, r.frame.p50 / r.floor.p50, r.frame.p99 / r.floor.p99);
    }
    for (const auto& [screen, r] : results) {
        std::string name = screen.name;
        // The absolute figure depends on the machine and the display: told, not judged.
        std::printf("info: %s_p99_ms %.3f\n", name.c_str(), r.frame.p99);
        // Compares the slow ends of both sides: 3.0 ms against a floor of 2.4 ms gives 1.25, which
        // meets the goal.
        double ratio = r.frame.p99 / r.floor.p99;
        // The goal's text is written out separately, so a change to kGoalRatio has to be made here
        // as well.
        Verdict(name + "_p99_to_floor", ratio, "<=1.5", ratio <= kGoalRatio);
    }
    return 0;
}
