/*
 * Covers the line renderer at two levels. The strip tests pass points straight to BuildStrip and
 * inspect the vertices, with no engine or drawing involved. The last test draws a textured line
 * through the full renderer and compares pixel rows. In the strips each piece of line has four
 * vertices of its own, two at its start and two at its end, so a position along the line is read
 * from the even vertices.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "assets/Art.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Offscreen.h"
#include "platform/render/Renderer.h"
#include "support/TestEngine.h"

namespace df {
namespace {

using Strip = std::vector<LineRenderer::StripPoint>;

// Holds the two arrays that BuildStrip fills through its output arguments.
struct Built {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

// White at both ends keeps vertex colour out of the picture. A repeat of 0 stretches the texture
// once over the whole line instead of repeating it by length.
Built Build(const Strip& points, Vector2 offset, Vector2 scale, float repeat = 0.0f) {
    Built b;
    LineRenderer::BuildStrip(points, offset, scale, repeat, Color::White(), Color::White(),
                             b.vertices, b.indices);
    return b;
}

TEST(LineStrip, UvsFollowTheMaterialOffsetAndScale) {
    const Strip line{{{0, 0}, 10}, {{100, 0}, 10}};
    struct Case {
        // The material's v grows upwards and SDL's grows downwards, so the range is flipped: it
        // runs from 1 - offset - scale to 1 - offset. For offset 0.5 and scale 1/16 that gives
        // 0.4375 to 0.5.
        Vector2 offset;
        Vector2 scale;
        float u0, u1;  // along the line
        float vA, vB;  // across it, SDL's v (down)
    };
    // Cells of a 4 x 16 sheet: the first cell, the one at one second, a column further on.
    const Case cases[] = {
        {{0.0f, 1.0f - 1.0f / 16}, {0.25f, 1.0f / 16}, 0.0f, 0.25f, 0.0f, 1.0f / 16},
        {{0.5f, 0.5f}, {0.25f, 1.0f / 16}, 0.5f, 0.75f, 0.4375f, 0.5f},
        {{0.75f, 0.0f}, {0.25f, 1.0f / 16}, 0.75f, 1.0f, 15.0f / 16, 1.0f},
        {{0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f, 1.0f, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        Built b = Build(line, c.offset, c.scale);
        ASSERT_EQ(b.vertices.size(), 4u);
        // Two triangles of three indices make up the one quad.
        ASSERT_EQ(b.indices.size(), 6u);
        EXPECT_NEAR(b.vertices[0].tex_coord.x, c.u0, 1e-5f);
        EXPECT_NEAR(b.vertices[2].tex_coord.x, c.u1, 1e-5f);
        EXPECT_NEAR(b.vertices[0].tex_coord.y, c.vA, 1e-5f);
        EXPECT_NEAR(b.vertices[1].tex_coord.y, c.vB, 1e-5f);
        EXPECT_NEAR(b.vertices[3].tex_coord.y, c.vB, 1e-5f);
    }
}

TEST(LineStrip, TextureRepeatsWhereUWrapsInsteadOfSmearing) {
    // With offset 0.75 and scale 0.5, u would run from 0.75 to 1.25. It passes 1 halfway along, at
    // 50 px, so the line is cut there and the second piece starts again from 0.
    const Strip line{{{0, 0}, 4}, {{100, 0}, 4}};
    Built b = Build(line, {0.75f, 0}, {0.5f, 1});
    // Split at the middle, where u passes 1.
    ASSERT_EQ(b.vertices.size(), 8u);
    // Vertices 2 and 4 sit at the same place but carry u 1 and u 0. They can't be shared, or the
    // texture would run backwards between them.
    EXPECT_NEAR(b.vertices[0].tex_coord.x, 0.75f, 1e-5f);
    EXPECT_NEAR(b.vertices[2].tex_coord.x, 1.0f, 1e-5f);
    EXPECT_NEAR(b.vertices[2].position.x, 50.0f, 1e-3f);
    EXPECT_NEAR(b.vertices[4].tex_coord.x, 0.0f, 1e-5f);
    EXPECT_NEAR(b.vertices[6].tex_coord.x, 0.25f, 1e-5f);
    // Tiling four times along the line: four pieces.
    EXPECT_EQ(Build(line, {0, 0}, {4, 1}).vertices.size(), 16u);
}

TEST(LineStrip, RepeatingShowsTheSameCellOncePerRepeatLength) {
    const Strip line{{{0, 0}, 4}, {{100, 0}, 4}};
    // A cell of the sheet, repeated every 40 px: copies end at 40 and 80.
    Built b = Build(line, {0.5f, 0.5f}, {0.25f, 1.0f / 16}, 40.0f);
    // Three pieces of four vertices: 0 to 40, 40 to 80 and the remaining 80 to 100.
    ASSERT_EQ(b.vertices.size(), 12u);
    const float xs[] = {0, 40, 40, 80, 80, 100};
    // The last piece is 20 px, half a repeat, so it shows only half of the cell: 0.5 + 0.25 / 2 =
    // 0.625.
    const float us[] = {0.5f, 0.75f, 0.5f, 0.75f, 0.5f, 0.625f};
    for (int k = 0; k < 6; ++k) {
        EXPECT_NEAR(b.vertices[static_cast<std::size_t>(k) * 2].position.x, xs[k], 1e-3f) << k;
        EXPECT_NEAR(b.vertices[static_cast<std::size_t>(k) * 2].tex_coord.x, us[k], 1e-5f) << k;
    }
    // Every copy stays inside the chosen cell.
    for (const SDL_Vertex& v : b.vertices) {
        // Neighbouring cells share the sheet, so a u outside this range would show part of another
        // picture.
        EXPECT_GE(v.tex_coord.x, 0.5f - 1e-5f);
        EXPECT_LE(v.tex_coord.x, 0.75f + 1e-5f);
    }
}

TEST(LineStrip, WidthRunsAcrossTheLineAndEachPointKeepsItsOwn) {
    // The line runs straight down, so its width lies along x and the two vertices of an end differ
    // only there.
    const Strip line{{{10, 10}, 8}, {{10, 110}, 20}};
    Built b = Build(line, {0, 0}, {1, 1});
    ASSERT_EQ(b.vertices.size(), 4u);
    EXPECT_NEAR(std::fabs(b.vertices[0].position.x - b.vertices[1].position.x), 8.0f, 1e-3f);
    EXPECT_NEAR(std::fabs(b.vertices[2].position.x - b.vertices[3].position.x), 20.0f, 1e-3f);
    EXPECT_NEAR(b.vertices[0].position.y, 10.0f, 1e-3f);
    // A bent line keeps its width through the join.
    const Strip bent{{{0, 0}, 10}, {{100, 0}, 10}, {{100, 100}, 10}};
    Built c = Build(bent, {0, 0}, {1, 1});
    // Two segments with four vertices each. Vertex 2 ends the first and vertex 4 starts the
    // second, and they must meet so that no gap opens at the corner.
    ASSERT_EQ(c.vertices.size(), 8u);
    EXPECT_NEAR(c.vertices[2].position.x, c.vertices[4].position.x, 1e-3f);
    // Degenerate: a single point or zero length makes nothing.
    EXPECT_TRUE(Build({{{5, 5}, 3}}, {0, 0}, {1, 1}).vertices.empty());
    // Two equal points have no direction, so there is nothing to lay a width across.
    EXPECT_TRUE(Build({{{5, 5}, 3}, {{5, 5}, 3}}, {0, 0}, {1, 1}).vertices.empty());
}

// Scrolling the cell of the dotted sheet moves the dots on screen.
TEST(LineRendererDraw, ScrollingTheOffsetChangesThePixels) {
    test::TestEngine t;
    LineRenderer* line = nullptr;
    t.Load("Line", [&](Scene& s) {
        GameObject* cam = s.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        // Size 2 on a 960 px screen gives 240 px per unit. The line reaches 360 px to each side of
        // the centre, so it crosses the full 540 px width, and it is 60 px thick.
        cam->AddComponent<Camera>()->orthographicSize = 2.0f;
        line = s.CreateObject("Line")->AddComponent<LineRenderer>();
        line->material.SetTexture("dotted_sheet");
        line->material.SetTextureScale("_MainTex", {0.25f, 1.0f / 16});
        line->SetWidth(0.25f);
        line->SetPositions({{-1.5f, 0, -1}, {1.5f, 0, 0}});
    });
    t.Step();
    Offscreen target(540, 960);
    Renderer renderer(target.renderer(), nullptr, Art::Painter());
    // Draws a frame with the given offset and returns the first byte, red, of each pixel in row
    // 480, where the line's centre runs. The values are copied out, so a later draw into the same
    // target can't change an earlier result.
    auto row = [&](Vector2 offset) {
        line->material.SetTextureOffset("_MainTex", offset);
        renderer.Draw(t.engine());
        SDL_Surface* s = target.surface();
        std::vector<Uint8> reds;
        const auto* px = static_cast<const Uint8*>(s->pixels) + 480 * s->pitch;
        for (int x = 0; x < 540; ++x) {
            reds.push_back(px[x * 4]);
        }
        return reds;
    };
    auto first = row({0.0f, 1.0f - 1.0f / 16});
    // Drawing the same offset twice shows that the difference found below comes from the offset
    // and not from drawing again.
    auto again = row({0.0f, 1.0f - 1.0f / 16});
    auto later = row({0.5f, 0.5f});
    EXPECT_EQ(first, again);
    EXPECT_NE(first, later);
    // The dots are there: bright and dark pixels along the line.
    auto [lo, hi] = std::minmax_element(first.begin() + 100, first.end() - 100);
    // A blank or evenly coloured line would fail here. The 100 pixels at each end are left out of
    // the range.
    EXPECT_GT(*hi - *lo, 150);
}

}  // namespace
}  // namespace df
