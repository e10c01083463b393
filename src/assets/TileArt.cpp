/*
 * Paints square ground tiles pixel by pixel from formulas. A recipe becomes a stack of layers,
 * each pairing a ground with a signed distance shape and a relief. For each pixel the stack is
 * blended bottom to top: the distance decides how much of the layer shows and how its rim is
 * shaded, and GroundColor supplies the surface colour. Nothing is kept between calls, so a pixel's
 * colour depends on its position and recipe alone. Layer order matters, because later layers cover
 * earlier ones.
 */
#include "assets/TileArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "assets/ArtNoise.h"
#include "assets/Palette.h"
#include "platform/math/Mathf.h"
#include "platform/render/PixelCanvas.h"

namespace df {

namespace {

using Ground = TileArt::Ground;
using Shape = std::function<float(float x, float y)>;  // signed distance, pixels

constexpr float kS = static_cast<float>(TileArt::kSize);
constexpr float kWall = kS * 0.25f;  // wall depth at a tile edge

Color Scale(Color c, float k) {
    // Alpha is left alone, and factors above 1 can push a channel past 1, as nothing is clamped
    // here.
    return {c.r * k, c.g * k, c.b * k, c.a};
}

float Noise(float x, float y, int cells, int seed) {
    return ArtNoise::Fractal(x, y, kS, cells, seed);
}

enum class Relief { Flat, Raised, Sunken, Decal };

// Grounds not named here count as flat and get no rim shading, so a new ground that should stand
// up or sink needs its own case.
Relief ReliefOf(Ground g) {
    switch (g) {
        case Ground::Bricks:
        case Ground::Wood:
            return Relief::Raised;
        case Ground::Sand:
        case Ground::Water:
            return Relief::Sunken;
        default:
            return Relief::Flat;
    }
}

// The shape is negative inside and positive outside. Relief is stored apart from the ground so
// that a layer can override it, as the boost arrows do.
struct Layer {
    Ground ground;
    Shape shape;
    Relief relief;
};

// Shapes, in tile pixels with y down ("top" is the first rows).
float Full(float, float) {
    // So far inside that no pixel comes near an edge, which keeps lips and rim shade off a full
    // tile.
    return -1e6f;
}
float Top(float, float y) {
    return y - kWall;
}
float WavyHalf(float x, float y) {
    // One whole sine period spans the tile, so the line leaves at the height it entered, y = 64,
    // after swinging about 7.7 pixels each way.
    return y - (kS * 0.5f + std::sin(x / kS * Mathf::kPi * 2.0f) * kS * 0.06f);
}
float Diagonal(float x, float y) {
    // The factor is 1 / sqrt(2), which turns x + y - 128 into a true pixel distance. The corner
    // (0, 0) gives about -90.5.
    return (x + y - kS) * 0.7071f;
}

Shape Union(Shape a, Shape b) {
    // The smaller distance wins, so a point deep in one wall stays deep where two walls cross: at
    // (31, 10) the top gives -22 and the left gives -1, the result is -22, and no lip is drawn
    // across the join. The shapes are captured by copy because the returned function outlives the
    // parameters.
    return [a, b](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
Shape Mirror(Shape a) {  // the same shape along the bottom edge
    return [a](float x, float y) { return a(x, kS - y); };
}
Shape TurnLeft(Shape a) {  // along the left edge instead of the top
    return [a](float x, float y) { return a(y, x); };
}
Shape TurnRight(Shape a) {
    // Applied to Top this yields 96 - x, which is negative in the last 32 columns.
    return [a](float x, float y) { return a(y, kS - x); };
}
Shape Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}
Shape Box(float x0, float y0, float x1, float y1) {
    // The largest of the four side distances is negative only when the point is within all sides.
    // Beyond a corner it understates the distance: 3 across and 4 down gives 4, not 5.
    return [=](float x, float y) { return std::max({x0 - x, x - x1, y0 - y, y - y1}); };
}

std::vector<Layer> Layers(TileRecipe recipe) {
    // Takes the relief from the ground, so ordinary recipes cannot disagree about which grounds
    // are raised or sunken.
    auto layer = [](Ground g, Shape s) { return Layer{g, std::move(s), ReliefOf(g)}; };
    Shape top = Top;
    switch (recipe) {
        case TileRecipe::Fairway:
            return {layer(Ground::Grass, Full)};
        case TileRecipe::Rough:
            return {layer(Ground::Rough, Full)};
        case TileRecipe::Sand:
            return {layer(Ground::Sand, Full)};
        case TileRecipe::Water:
            return {layer(Ground::Water, Full)};
        case TileRecipe::WallBlock:
            return {layer(Ground::Bricks, Full)};
        case TileRecipe::WallOneSide:
            return {layer(Ground::Grass, Full), layer(Ground::Bricks, top)};
        case TileRecipe::WallCorner:
            return {layer(Ground::Grass, Full), layer(Ground::Bricks, Union(top, TurnLeft(top)))};
        case TileRecipe::Corridor:
            return {layer(Ground::Grass, Full), layer(Ground::Bricks, Union(top, Mirror(top)))};
        case TileRecipe::DeadEnd:
            return {layer(Ground::Grass, Full),
                    layer(Ground::Bricks, Union(top, Union(TurnLeft(top), TurnRight(top))))};
        case TileRecipe::CornerPost:
            return {layer(Ground::Grass, Full), layer(Ground::Bricks, Box(-1, -1, kWall, kWall))};
        case TileRecipe::DiagonalWall:
            return {layer(Ground::Grass, Full), layer(Ground::Bricks, Diagonal)};
        case TileRecipe::SandHalf:
            return {layer(Ground::Grass, Full), layer(Ground::Sand, WavyHalf)};
        case TileRecipe::WaterHalf:
            return {layer(Ground::Grass, Full), layer(Ground::Water, WavyHalf)};
        case TileRecipe::SandCorner:
            // Centred on the tile's own corner, so just a quarter of the disc shows, reaching
            // about 92 pixels along both edges.
            return {layer(Ground::Grass, Full), layer(Ground::Sand, Circle(0, 0, kS * 0.72f))};
        case TileRecipe::WaterCorner:
            return {layer(Ground::Grass, Full), layer(Ground::Water, Circle(0, 0, kS * 0.72f))};
        case TileRecipe::PotBunker:
            return {layer(Ground::Grass, Full),
                    layer(Ground::Sand, Circle(kS / 2, kS / 2, kS * 0.32f))};
        case TileRecipe::Pond:
            return {layer(Ground::Grass, Full),
                    layer(Ground::Water, Circle(kS / 2, kS / 2, kS * 0.34f))};
        case TileRecipe::RoughFringe:
            return {layer(Ground::Grass, Full), layer(Ground::Rough, [](float x, float y) {
                        return y - (kS * 0.3f + std::sin(x / kS * Mathf::kPi * 4.0f) * 4.0f);
                    })};
        case TileRecipe::RoughDiagonal:
            return {layer(Ground::Grass, Full), layer(Ground::Rough, Diagonal)};
        case TileRecipe::PuttingGreen:
            return {layer(Ground::Green, Full)};
        case TileRecipe::GreenWithFringe:
            return {layer(Ground::Green, Full), layer(Ground::Grass, [](float x, float y) {
                        return y - (kS * 0.22f + std::sin(x / kS * Mathf::kPi * 2.0f) * 3.0f);
                    })};
        case TileRecipe::StonePost:
            return {layer(Ground::Grass, Full),
                    layer(Ground::Bricks, Circle(kS / 2, kS / 2, kS * 0.2f))};
        case TileRecipe::Bridge:
            return {layer(Ground::Water, Full),
                    layer(Ground::Wood, Box(kS * 0.22f, -1, kS * 0.78f, kS + 1))};
        case TileRecipe::BoostArrows: {
            // Two chevrons, each made of two strokes meeting at a tip 20 pixels above their outer
            // ends. As y runs down, they point to the top of the tile. Taking the least distance
            // joins the strokes into one shape.
            Shape chevrons = [](float x, float y) {
                float best = 1e6f;
                for (float cy : {kS * 0.3f, kS * 0.62f}) {
                    best = std::min(
                        best, PixelCanvas::Segment(x, y, kS * 0.3f, cy + 14, kS * 0.5f, cy - 6, 6));
                    best = std::min(
                        best, PixelCanvas::Segment(x, y, kS * 0.5f, cy - 6, kS * 0.7f, cy + 14, 6));
                }
                return best;
            };
            // Built by hand because the helper would look up grass and make this layer flat
            // instead of a decal.
            return {layer(Ground::Grass, Full), Layer{Ground::Grass, chevrons, Relief::Decal}};
        }
        default:
            // An empty list marks a value that names no recipe, and PaintCourseTile turns it into
            // null.
            return {};
    }
}

Color Over(Color under, Color over, float a) {
    return Color::Lerp(under, over, Mathf::Clamp01(a));
}

// Shading is the same on every side, so a tile turned a quarter still meets
// its neighbours: tiles are laid at any rotation.
Color ShadeLayer(const Layer& l, float x, float y, float inside) {
    Color c = TileArt::GroundColor(l.ground, x, y);
    if (l.relief == Relief::Raised) {
        // A rounded top: a dark lip at the very edge, a lit band inside it.
        if (inside < 2.5f) {
            c = Scale(c, 0.75f);
        } else if (inside < 7.0f) {
            c = Scale(c, 1.18f);
        }
    } else if (l.relief == Relief::Sunken && inside < 7.0f) {
        // A hollow: shade under the rim all round.
        c = Scale(c, 1.0f - 0.22f * (1.0f - inside / 7.0f));
        // The rim shade has already been applied, rising from 0.78 at the edge through 0.89 at 3.5
        // pixels to 1 at 7. The light waterline goes over it, so it is not darkened.
        if (l.ground == Ground::Water && inside < 2.5f) {
            c = Over(c, Palette::kWaterLight, 0.6f);
        }
    }
    return c;
}

}  // namespace

Color TileArt::GroundColor(Ground ground, float x, float y) {
    switch (ground) {
        case Ground::Grass: {
            float n = Noise(x, y, 8, 31) - 0.5f;
            float fine = ArtNoise::Hash(static_cast<int>(x), static_cast<int>(y), 2) - 0.5f;
            return Scale(Color::Lerp(Palette::kGrassDark, Palette::kGrass, 0.72f + n * 0.4f),
                         1.0f + fine * 0.04f);
        }
        case Ground::Green: {
            float n = Noise(x, y, 4, 33) - 0.5f;
            return Color::Lerp(Palette::kGrass, Color::Hex(0x7ED36B), 0.55f + n * 0.3f);
        }
        case Ground::Rough: {
            float n = Noise(x, y, 16, 41);
            // Dividing before the cast gives each block 2 wide and 3 tall a single hash value, so
            // the bright flecks come out as short upright blades instead of single dots.
            float blade = ArtNoise::Hash(static_cast<int>(x / 2), static_cast<int>(y / 3), 5);
            Color col = Color::Lerp(Scale(Palette::kRough, 0.7f), Palette::kRough, n);
            return blade > 0.85f ? Scale(col, 1.25f) : col;
        }
        case Ground::Sand: {
            float n = Noise(x, y, 8, 51);
            float grain = ArtNoise::Hash(static_cast<int>(x), static_cast<int>(y), 9);
            Color col = Color::Lerp(Palette::kSandDark, Palette::kSand, 0.5f + 0.5f * n);
            return grain > 0.92f ? Scale(col, 0.88f) : col;
        }
        case Ground::Water: {
            float n = Noise(x, y, 4, 61);
            // Four waves fit down the tile and the sideways bend completes one period across it;
            // both are whole numbers, so neither term jumps at the tile's edge. Just the crests
            // above 0.93 are lit, with a mix of at most 0.7.
            float wave =
                std::sin((y / kS * 4.0f + std::sin(x / kS * Mathf::kPi * 2.0f) * 0.35f + n * 0.6f) *
                         Mathf::kPi * 2.0f);
            Color col = Color::Lerp(Scale(Palette::kWater, 0.85f), Palette::kWater, n);
            return wave > 0.93f ? Color::Lerp(col, Palette::kWaterLight, (wave - 0.93f) * 10.0f)
                                : col;
        }
        case Ground::Bricks: {
            // Rows are 16 pixels high and bricks 32 long, with odd rows shifted by 16, half a
            // brick. At (20, 20) the row is 1, so bx = 36 mod 32 = 4 and by = 4, inside a brick.
            float bh = kS / 8.0f;
            int row = static_cast<int>(y / bh);
            float ox = static_cast<float>(row % 2) * kS / 8.0f;
            float bx = std::fmod(x + ox, kS / 4.0f);
            float by = std::fmod(y, bh);
            // The first 2 pixels of each cell are the joint, so the highlight below shows on the 2
            // pixels after it.
            if (bx < 2.0f || by < 2.0f) {
                return Scale(Palette::kStoneDark, 0.75f);
            }
            float n = Noise(x, y, 8, 71);
            Color brick = Color::Lerp(Palette::kStoneDark, Palette::kStone, 0.55f + 0.45f * n);
            float shade = by < 4.0f ? 1.12f : (by > bh - 3.0f ? 0.88f : 1.0f);
            return Scale(brick, shade);
        }
        case Ground::Wood: {
            float grain = Noise(x * 3.0f, y * 0.3f, 8, 81);
            float plank = std::fmod(y, kS / 4.0f) < 2.0f ? 0.65f : 1.0f;
            return Scale(Color::Lerp(Palette::kWoodDark, Palette::kWoodLight, 0.3f + 0.5f * grain),
                         plank);
        }
    }
    // Reached only by a value outside the enum, since each named ground returns above.
    return Color::White();
}

SDL_Surface* TileArt::PaintGround(Ground ground) {
    PixelCanvas cv(kSize, kSize);
    cv.Modify([ground](float x, float y, Color) { return GroundColor(ground, x, y); });
    return cv.ToSurface();
}

SDL_Surface* TileArt::PaintCourseTile(TileRecipe recipe) {
    std::vector<Layer> layers = Layers(recipe);
    if (layers.empty()) {
        return nullptr;
    }
    PixelCanvas cv(kSize, kSize);
    cv.Modify([&](float x, float y, Color) {
        Color c = Color::Black();
        // The first layer of each recipe covers the whole tile, so the black start colour is fully
        // replaced before partial shapes are blended.
        for (const Layer& l : layers) {
            float d = l.shape(x, y);
            if (l.relief == Relief::Raised) {
                // Raised things shade the ground around their foot.
                c = Scale(c, 1.0f - 0.35f * PixelCanvas::Coverage(d - 3.0f, 8.0f));
            }
            float cov = PixelCanvas::Coverage(d, 1.0f);
            // This test has to follow the foot shadow: pixels just outside a raised shape have no
            // coverage but still need darkening.
            if (cov <= 0.0f) {
                continue;
            }
            // Whitens whatever lies beneath, so the layer's own ground is not used for colour.
            if (l.relief == Relief::Decal) {
                c = Over(c, Color::White(), cov * 0.45f);
                continue;
            }
            // Negating the distance gives the depth inside the edge that ShadeLayer measures its
            // bands by.
            c = Over(c, ShadeLayer(l, x, y, -d), cov);
        }
        c.a = 1.0f;
        return c;
    });
    return cv.ToSurface();
}

}  // namespace df
