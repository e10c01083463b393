// Draws every hole of the courses headless, one PNG per course: the tiles as play draws
// them, the moving parts where they stand at the solver's first shot, the portal pairs joined
// by a line, the tee, the cup and the course solver's line (the ball's path, shot by shot).
//   course_sheet OUT.png [--dir COURSES] [--cols N] [--cell WxH] [FILE...]
// writes OUT-<course name>.png for each course.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "course/CourseReader.h"
#include "course/CourseSolver.h"
#include "course/CourseTiles.h"
#include "course/HoleGrid.h"
#include "course/HoleLayout.h"
#include "course/HoleObstacles.h"
#include "course/HolePortals.h"
#include "course/TileKinds.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "support/ContactSheet.h"
#include "support/CourseToolArgs.h"

namespace {

using df::Vector2;
using df::Vector3;

// The band above the hole that carries its label, in world units.
constexpr float kBand = 2.9f;

// The hole now being drawn. main refills one shared instance for each hole, and the scene callback
// reads it to build the camera, tiles, lines and label. The course is only pointed to, so the
// Course must outlive the drawing.
struct Drawn {
    const df::Course* course = nullptr;
    int hole = 1;
    df::CourseSolver::Result result;
    // One track per entry of result.shots, in the same order. The index picks the line's colour
    // and its "Shot N" name.
    std::vector<std::vector<Vector2>> tracks;
};

// The play area keeps the screen's 9:16 shape inside any picture size.
constexpr float kPlayAspect = 9.0f / 16.0f;

void BuildCamera(df::Scene& scene, int hole) {
    df::GameObject* object = scene.CreateObject("Camera");
    object->SetTag("MainCamera");
    // The larger of two heights wins: the grid with a band above and below, or the height at which
    // a 9:16 view is just wide enough for the grid plus a 0.3 margin.
    float height =
        std::max(df::HoleGrid::kHeight + 2 * kBand, (df::HoleGrid::kWidth + 0.3f) / kPlayAspect);
    // Raising the camera by half a band moves spare room from below the hole to above it, where
    // the label goes.
    object->transform().SetPosition({df::HoleGrid::SlotX(hole), kBand / 2, -10});
    auto* camera = object->AddComponent<df::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = height / 2;
    camera->backgroundColor = df::Color::Hex(0x123B2C);
}

// The windmills, gates, bumpers and portal swirls posed at obstacle clock `tick`; a faint line
// joins the two portals of the pair, whose arrows show where a ball leaves.
void BuildObstacles(df::Scene& scene, const df::CourseHole& hole, int number, int tick) {
    df::HoleLayout layout = df::HoleLayout::From(hole, number);
    df::GameObject* parent = scene.CreateObject("Hole");
    parent->transform().SetPosition({df::HoleGrid::SlotX(number), 0.0f, 0.0f});
    // Build can return null, in which case there is no clock to set.
    if (df::HoleObstacles* parts = df::HoleObstacles::Build(scene, *parent, layout, nullptr)) {
        parts->SetClock(tick);
    }
    df::HolePortals portals = df::HolePortals::Of(layout);
    // The link needs both ends, so a hole with fewer than two portals gets no line.
    if (portals.all().size() < 2) {
        return;
    }
    auto* line = scene.CreateObject("PortalPair")->AddComponent<df::LineRenderer>();
    Vector2 a = portals.all()[0].centre;
    Vector2 b = portals.all()[1].centre;
    line->SetPositions({{a.x, a.y, 0}, {b.x, b.y, 0}});
    line->SetWidth(0.06f);
    line->SetColor(df::Color(0.75f, 0.6f, 1.0f, 0.55f));
    // Far below the shot lines' order of 30, so the ball's path stays on top of the link.
    line->SetSortingOrder(-11);
}

void BuildTiles(df::Scene& scene, const df::CourseHole& hole, int number, int tick) {
    auto tiles = df::CourseTiles::Tiles();
    // value_or returns a copy, which the loop keeps alive; a hole without tiles simply draws none.
    for (const df::Tile& tile : hole.tiles.value_or(std::vector<df::Tile>{})) {
        auto kind = df::TileKinds::NumberOf(tile.spriteName.value_or(""));
        // A tile with an unknown name or a position off this hole's grid is left out, and the rest
        // of the hole is still drawn.
        if (!kind || !df::HoleGrid::CellAt(number, tile.position.xy())) {
            continue;
        }
        // Tile numbers start at 1 and the templates at index 0, hence the minus one.
        df::GameObject* copy = scene.Instantiate(tiles[static_cast<std::size_t>(*kind - 1)],
                                                 Vector3{tile.position.x, tile.position.y, 0});
        float degrees = 90.0f * static_cast<float>(df::TileKinds::QuarterTurns(tile.rotation));
        copy->transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
    }
    BuildObstacles(scene, hole, number, tick);
    df::GameObject* cup = df::CourseTiles::CupTemplate().Build(scene);
    cup->transform().SetPosition(hole.holePosition);
    df::GameObject* ball = df::CourseTiles::GolfBall("Tee").Build(scene);
    ball->transform().SetPosition(hole.ballStartPosition);
}

// One shot's track as lines, broken where the ball jumps (a portal carries it from one end to
// the other in one frame): the sheet draws the pair's link itself.
std::vector<std::vector<Vector3>> Pieces(const std::vector<Vector2>& track) {
    constexpr float kJump = df::HoleGrid::kCellSize;
    // Starting with one empty piece keeps back() valid from the first point on.
    std::vector<std::vector<Vector3>> pieces(1);
    for (std::size_t k = 0; k < track.size(); ++k) {
        bool jumped = k > 0 && Vector2::Distance(track[k - 1], track[k]) > kJump;
        if (jumped) {
            // Ends the old piece exactly where the ball vanished, since thinning may have dropped
            // that point.
            pieces.back().push_back({track[k - 1].x, track[k - 1].y, 0});
            pieces.emplace_back();
        }
        // Keeps every third point, plus the landing point of a jump and the last point. Eight
        // points with a jump between 4 and 5 give the pieces 0, 3, 4 and 5, 6, 7.
        if (jumped || k % 3 == 0 || k + 1 == track.size()) {
            pieces.back().push_back({track[k].x, track[k].y, 0});
        }
    }
    // A line needs two points. An empty track, or a jump onto the very last point, leaves a piece
    // with fewer.
    std::erase_if(pieces, [](const std::vector<Vector3>& p) { return p.size() < 2; });
    return pieces;
}

void BuildLine(df::Scene& scene, const Drawn& d) {
    const df::Color colours[] = {df::Color(1.0f, 0.95f, 0.3f, 0.95f),
                                 df::Color(0.35f, 0.9f, 1.0f, 0.95f),
                                 df::Color(1.0f, 0.5f, 0.85f, 0.95f)};
    for (std::size_t i = 0; i < d.tracks.size(); ++i) {
        for (std::vector<Vector3>& piece : Pieces(d.tracks[i])) {
            df::GameObject* object = scene.CreateObject("Shot " + std::to_string(i + 1));
            auto* line = object->AddComponent<df::LineRenderer>();
            line->SetPositions(std::move(piece));
            line->SetWidth(0.12f);
            // The three colours repeat, so the fourth shot looks like the first.
            line->SetColor(colours[i % 3]);
            line->SetSortingOrder(30);
        }
    }
}

void BuildLabel(df::Scene& scene, const Drawn& d) {
    const df::CourseHole& hole = (*d.course->holes)[static_cast<std::size_t>(d.hole - 1)];
    char title[96];
    std::snprintf(title, sizeof title, "Hole %d   Par %d", d.hole, hole.par);
    char line[96];
    if (d.result.sunk) {
        std::snprintf(line, sizeof line, "solver: %d stroke%s", d.result.strokes,
                      d.result.strokes == 1 ? "" : "s");
    } else {
        std::snprintf(line, sizeof line, "solver: not sunk");
    }
    // A plan that waits for the moving parts says when its first shot goes, as drawn.
    if (!d.result.shots.empty() && d.result.shots.front().tick > 0) {
        std::size_t used = std::strlen(line);
        // Appends after the text already written; the size passed is what remains of the buffer,
        // so a long text is cut instead of overrunning it.
        std::snprintf(line + used, sizeof line - used, ", at frame %d",
                      d.result.shots.front().tick);
    }
    df::ContactSheet::Caption(scene, title, "Solver", line,
                              {.plateHeight = 250,
                               .plateDrop = 16,
                               .titleSize = 92,
                               .titleRise = 40,
                               .lineSize = 64,
                               .lineDrop = 64});
}

// Puts the course name between stem and extension, with spaces as underscores: "out/all.png" and
// "Pine Hill" give "out/all-Pine_Hill.png". Without an extension, ".png" is added.
std::string SheetName(const std::string& out, const std::string& course) {
    std::filesystem::path p(out);
    std::string name = course;
    std::replace(name.begin(), name.end(), ' ', '_');
    std::string file =
        p.stem().string() + "-" + name + (p.has_extension() ? p.extension().string() : ".png");
    return (p.parent_path() / file).string();
}

int Usage() {
    std::fprintf(stderr,
                 "usage: course_sheet OUT.png [--dir DIR] [--cols N] [--cell WxH] [FILE...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return Usage();
    }
    std::string out = argv[1];
    int cols = 6;
    int cellW = 270;
    int cellH = 480;
    df::CourseToolArgs args("course_sheet");
    args.Value("--cols", [&cols](const char* count) {
        // atoi gives 0 for text that is not a number, which becomes one column.
        cols = std::max(1, std::atoi(count));
        return true;
    });
    args.Value("--cell", [&cellW, &cellH](const char* size) {
        // Both sides must be read and be at least 16, otherwise parsing fails and the usage text
        // is shown.
        return std::sscanf(size, "%dx%d", &cellW, &cellH) == 2 && cellW >= 16 && cellH >= 16;
    });
    // Parsing starts at index 2 because argument 1 is the output name.
    if (!args.Parse(argc, argv, 2)) {
        return Usage();
    }
    std::vector<std::filesystem::path> files = args.Files();
    if (files.empty()) {
        return 1;
    }

    df::EngineConfig config;
    config.screenWidth = cellW;
    config.screenHeight = cellH;
    df::ContactSheet sheet("course_sheet", cellW, cellH, config);
    Drawn current;
    // The callback holds a reference to current, whose course is null until the loop below fills
    // it, so a hole must be set before its scene is built.
    sheet.engine().scenes().Add("Sheet", [&current](df::Scene& s) {
        const df::CourseHole& hole =
            (*current.course->holes)[static_cast<std::size_t>(current.hole - 1)];
        BuildCamera(s, current.hole);
        // The moving parts are posed for the first shot only; later shots are drawn over that same
        // pose. Without shots the clock stays at 0.
        int tick = current.result.shots.empty() ? 0 : current.result.shots.front().tick;
        BuildTiles(s, hole, current.hole, tick);
        BuildLine(s, current);
        BuildLabel(s, current);
    });
    if (!sheet.ok()) {
        return 1;
    }

    bool ok = true;
    for (const auto& file : files) {
        df::CourseReadResult read = df::CourseReader::ReadFile(file);
        if (!read.ok() || !read.course->holes || read.course->holes->empty()) {
            std::fprintf(stderr, "course_sheet: %s\n",
                         read.ok() ? (file.string() + ": no holes").c_str() : read.error.c_str());
            // A course that cannot be read is skipped and the others are still drawn, but the exit
            // code becomes 1.
            ok = false;
            continue;
        }
        // Lives inside read, so the pointer stored in current is good for this pass of the loop
        // only.
        const df::Course& course = *read.course;
        int count = static_cast<int>(course.holes->size());
        if (!sheet.Start(count, cols)) {
            ok = false;
            continue;
        }
        df::CourseSolver solver(course);
        for (int n = 1; n <= count; ++n) {
            // Replacing the whole struct also empties the tracks, so no line from the previous
            // hole carries over.
            current = Drawn{&course, n, solver.Solve(n), {}};
            for (const auto& shot : current.result.shots) {
                current.tracks.emplace_back();
                solver.Trace(n, shot, current.tracks.back());
            }
            // Draw stands before ok so that it still runs after an earlier failure; Save below
            // follows the same order.
            ok = sheet.Draw(n - 1) && ok;
        }
        std::string name = SheetName(out, course.courseName.value_or(file.stem().string()));
        ok = sheet.Save(name) && ok;
        std::printf("%s: %d hole(s)\n", name.c_str(), count);
    }
    return ok ? 0 : 1;
}
