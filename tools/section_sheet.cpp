// Draws the section templates headless, each as the play camera frames it on the table of the
// first level that plays it, with the top bar's room marked, on one PNG contact sheet.
//   section_sheet OUT.png [--dir DATA/sections] [--cols N] [--cell WxH] [INDEX...]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "assets/TableTheme.h"
#include "levels/FirstLessons.h"
#include "levels/SectionClimb.h"
#include "levels/SectionLibrary.h"
#include "levels/SectionRecipe.h"
#include "levels/TableLayout.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Theme.h"
#include "scenes/GameScene.h"
#include "support/ContactSheet.h"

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
    // The line reaches one disc radius past x = 1.15 on each side, so its whole length is 2.3 plus
    // a disc's diameter.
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
    char title[96];
    // snprintf cuts a long name to fit, so no name can overrun the buffer.
    std::snprintf(title, sizeof title, "%02d  %s", section.index, section.name.c_str());
    char counts[96];
    std::snprintf(counts, sizeof counts, "%zu target%s  %zu hazard%s", section.targets.size(),
                  section.targets.size() == 1 ? "" : "s", section.hazards.size(),
                  section.hazards.size() == 1 ? "" : "s");
    df::ContactSheet::Caption(scene, title, "Counts", counts,
                              {.plateHeight = 240,
                               .plateDrop = 20,
                               .titleSize = 84,
                               .titleRise = 30,
                               .lineSize = 56,
                               .lineDrop = 60});
}

// The first level that plays a template: its lesson's level, or the first level whose window
// of the climb holds its place.
int FirstLevelOf(int index, const std::vector<int>& climb) {
    // Lesson templates come three to a level, so integer division finds the level: offsets 0 to 2
    // give level 1, offset 3 gives level 2.
    if (index >= df::FirstLessons::kFirstTemplate) {
        return (index - df::FirstLessons::kFirstTemplate) / 3 + 1;
    }
    // An index that is not in the climb gets climb.size() as its place, which ends in the fallback
    // to level 1 unless some window reaches that far.
    auto place = static_cast<int>(std::find(climb.begin(), climb.end(), index) - climb.begin());
    // Levels are tried upwards, so the lowest one whose window holds the place wins. The window's
    // end is exclusive: one from 0 to 5 holds places 0 to 4.
    for (int level = 1; level <= df::SectionClimb::kCount; ++level) {
        df::SectionClimb::Window w = df::SectionClimb::WindowFor(level);
        if (place >= w.first && place < w.end) {
            return level;
        }
    }
    return 1;
}

// The level only picks the table's theme, so the same section at another level differs in its
// dressing alone. The disc and the break line both take their y from kCueStart.
void BuildSheetScene(df::Scene& scene, const df::SectionTemplate& section, int level) {
    BuildCamera(scene);
    df::TableLayout::BuildTable(scene);
    df::TableLayout::DressTable(scene, df::TableTheme::ForLevel(level));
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
    // The first argument is taken as the output path before any option is looked at, so options
    // and indices must follow it.
    std::string out = argv[1];
    std::filesystem::path dir = std::filesystem::path(df::GameApp::DataDir()) / "sections";
    int cols = 10;
    int cellW = 216;
    int cellH = 384;
    std::vector<int> indices;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        // An option that comes last without its value fails this kind of test, is not all digits
        // either, and so ends in Usage.
        if (arg == "--dir" && i + 1 < argc) {
            dir = argv[++i];
        } else if (arg == "--cols" && i + 1 < argc) {
            cols = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--cell" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &cellW, &cellH) != 2 || cellW < 16 || cellH < 16) {
                return Usage();
            }
        } else if (!arg.empty() && arg.find_first_not_of("0123456789") == std::string::npos) {
            // Only digits pass, so "-3" is refused. Named indices keep their order, and one given
            // twice is drawn twice.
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
    // UsableIndices fills the list only when no index was named, so named ones are filtered here.
    // The scene builder dereferences what the library returns for each index left.
    std::erase_if(indices, [&library](int i) { return !library.usable(i); });
    if (indices.empty()) {
        std::fprintf(stderr, "section_sheet: no usable template\n");
        return 1;
    }

    df::ContactSheet sheet("section_sheet", cellW, cellH);
    // Null until the drawing loop sets it. The scene builder reads it through a reference, so it
    // must point at the wanted template before each Draw.
    const df::SectionTemplate* current = nullptr;
    std::vector<int> climb = df::SectionClimb::Read(dir / "climb.txt");
    // The name must stay "Sheet", because ContactSheet::Draw loads the scene by that name. One
    // registration serves every cell.
    sheet.engine().scenes().Add("Sheet", [&current, &climb](df::Scene& s) {
        BuildSheetScene(s, *current, FirstLevelOf(current->index, climb));
    });

    int count = static_cast<int>(indices.size());
    if (!sheet.Start(count, cols)) {
        return 1;
    }
    bool ok = true;
    for (int n = 0; n < count; ++n) {
        current = library.Get(indices[static_cast<std::size_t>(n)]);
        // Draw stands left of the && so that a failed cell does not stop the later ones from being
        // drawn; the failure still reaches the exit status.
        ok = sheet.Draw(n) && ok;
    }
    ok = sheet.Save(out) && ok;
    std::printf("%s: %d template(s)\n", out.c_str(), count);
    return ok ? 0 : 1;
}
