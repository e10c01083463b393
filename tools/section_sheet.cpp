// Draws the section templates headless, each as the play camera frames it
// with the top bar's room marked, on one PNG contact sheet.
//   section_sheet OUT.png [--dir DATA/sections] [--cols N] [--cell WxH] [INDEX...]
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "assets/Art.h"
#include "levels/SectionLibrary.h"
#include "levels/SectionRecipe.h"
#include "levels/TableLayout.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Offscreen.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "scenes/GameScene.h"
#include "scenes/UiKit.h"

namespace {

using df::Vector2;

// The play scene's framing: the camera spot sees y in [-5, 5] at the table.
void BuildCamera(df::Scene& scene) {
    df::GameObject* object = scene.CreateObject("Camera");
    object->SetTag("MainCamera");
    object->transform().SetPosition({0, 0, -df::GameScene::kFramingDistance});
    auto* camera = object->AddComponent<df::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5.0f;
    camera->backgroundColor = df::Theme::kBackground;
}

void BuildBreakLine(df::Scene& scene) {
    df::GameObject* guide = scene.CreateObject("BreakLine");
    auto* line = guide->AddComponent<df::LineRenderer>();
    float y = df::TableLayout::kCueStart.y;
    float half = 2.3f / 2 + df::TableLayout::kDiscRadius;
    line->SetPositions({{-half, y, 0}, {half, y, 0}});
    line->material.SetTexture("dotted_sheet");
    line->material.SetTextureScale("_MainTex", {0.25f, 1.0f / 16.0f});
    line->SetWidth(0.08f);
    line->SetColor(df::Color(1, 1, 1, 0.5f));
    line->SetSortingOrder(2);
}

// The level HUD's top bar, as a label plate of the same size and place.
void BuildLabel(df::Scene& scene, const df::SectionTemplate& section) {
    df::GameObject* canvas = df::UiKit::Canvas(scene, "HUD");
    df::Image* bar = df::UiKit::Panel(scene, canvas, "TopBar", {0.5f, 1.0f}, {1040, 240}, {0, -20},
                                      df::Color(0.05f, 0.16f, 0.18f, 0.92f));
    char title[96];
    std::snprintf(title, sizeof title, "%02d  %s", section.index, section.name.c_str());
    df::Text* text = df::UiKit::Label(scene, bar->gameObject(), "Title", title, 84, {0.5f, 0.5f},
                                      {1000, 130}, {0, 30});
    text->bold = true;
    text->color = df::Theme::kInkLight;
    char counts[96];
    std::snprintf(counts, sizeof counts, "%zu target%s  %zu hazard%s", section.targets.size(),
                  section.targets.size() == 1 ? "" : "s", section.hazards.size(),
                  section.hazards.size() == 1 ? "" : "s");
    df::Text* sub = df::UiKit::Label(scene, bar->gameObject(), "Counts", counts, 56, {0.5f, 0.5f},
                                     {1000, 90}, {0, -60});
    sub->color = df::Theme::kCoin;
}

void BuildSheetScene(df::Scene& scene, const df::SectionTemplate& section) {
    BuildCamera(scene);
    df::TableLayout::BuildTable(scene);
    df::SectionRecipe::Build(scene, section);
    df::TableLayout::BuildShootableDisc(scene, "Player", df::TableLayout::kCueStart)
        ->SetTag("Ball");
    BuildBreakLine(scene);
    BuildLabel(scene, section);
}

int Usage() {
    std::fprintf(stderr,
                 "usage: section_sheet OUT.png [--dir DIR] [--cols N] [--cell WxH] [INDEX...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return Usage();
    }
    std::string out = argv[1];
    std::filesystem::path dir = std::filesystem::path(df::GameApp::DataDir()) / "sections";
    int cols = 10;
    int cellW = 216;
    int cellH = 384;
    std::vector<int> indices;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--dir" && i + 1 < argc) {
            dir = argv[++i];
        } else if (arg == "--cols" && i + 1 < argc) {
            cols = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--cell" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &cellW, &cellH) != 2 || cellW < 16 || cellH < 16) {
                return Usage();
            }
        } else if (!arg.empty() && arg.find_first_not_of("0123456789") == std::string::npos) {
            indices.push_back(std::atoi(arg.c_str()));
        } else {
            return Usage();
        }
    }
    df::SectionLibrary library;
    if (!library.Load(dir)) {
        std::fprintf(stderr, "section_sheet: cannot list %s\n", dir.string().c_str());
        return 1;
    }
    for (const df::SectionError& e : library.errors()) {
        std::fprintf(stderr, "%s\n", e.ToString().c_str());
    }
    if (indices.empty()) {
        indices = library.UsableIndices();
    }
    std::erase_if(indices, [&library](int i) { return !library.usable(i); });
    if (indices.empty()) {
        std::fprintf(stderr, "section_sheet: no usable template\n");
        return 1;
    }

    std::filesystem::path store =
        std::filesystem::temp_directory_path() / ("discfall-sheet-" + std::to_string(getpid()));
    df::EngineConfig config;
    config.headless = true;
    config.echoLog = false;
    config.prefsPath = store;
    df::Engine engine(config);
    const df::SectionTemplate* current = nullptr;
    engine.scenes().Add("Sheet", [&current](df::Scene& s) { BuildSheetScene(s, *current); });

    const int gap = 6;
    int count = static_cast<int>(indices.size());
    int columns = std::min(cols, count);
    int rows = (count + columns - 1) / columns;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(
        0, columns * (cellW + gap) + gap, rows * (cellH + gap) + gap, 32, SDL_PIXELFORMAT_RGBA32);
    df::Offscreen cell(cellW, cellH);
    if (!sheet || !cell.ok()) {
        std::fprintf(stderr, "section_sheet: cannot make the picture: %s\n", SDL_GetError());
        return 1;
    }
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 18, 24, 28, 255));
    bool ok = true;
    {
        df::Fonts fonts;
        df::Renderer renderer(cell.renderer(), &fonts, df::Art::Painter());
        for (int n = 0; n < count; ++n) {
            current = library.Get(indices[static_cast<std::size_t>(n)]);
            engine.scenes().LoadScene("Sheet");
            engine.scenes().ApplyPending();
            engine.Step();
            renderer.Draw(engine);
            SDL_Rect at{gap + (n % columns) * (cellW + gap), gap + (n / columns) * (cellH + gap),
                        cellW, cellH};
            ok = SDL_BlitSurface(cell.surface(), nullptr, sheet, &at) == 0 && ok;
        }
    }
    std::string error;
    ok = df::Screenshot::Save(sheet, out, error) && ok;
    if (!error.empty()) {
        std::fprintf(stderr, "section_sheet: %s\n", error.c_str());
    }
    SDL_FreeSurface(sheet);
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::filesystem::remove(store.string() + suffix, ec);
    }
    std::printf("%s: %d template(s)\n", out.c_str(), count);
    return ok ? 0 : 1;
}
