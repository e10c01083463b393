/*
 * Paints the game's textures in code, each from a name. Art::Paint looks the name up in a table of
 * painters built once, and a name missing there is tried as a disc skin key. A painter makes its
 * own canvas, lays shapes on it from back to front and returns the result as a surface, so the
 * order of the fills decides what covers what. Shapes are distance functions, negative inside,
 * which are joined with min, intersected with max and turned inside out with a minus sign. LookOf
 * tells separately how a named texture is to be treated, and Painter bundles both answers.
 */
#include "assets/Art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <utility>

#include "assets/ArtNoise.h"
#include "assets/Palette.h"
#include "assets/TableTheme.h"
#include "assets/TileArt.h"
#include "platform/math/Mathf.h"
#include "platform/render/PixelCanvas.h"
#include "platform/ui/Theme.h"

namespace df {

namespace {

using Pattern = DiscSkin::Pattern;
using C = PixelCanvas;

// Alpha is kept and nothing is clamped here, so a factor above 1, such as the 1.3 of the wall's
// rim, can lift a channel past 1.
Color Scale(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}
Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}

float Hash(int x, int y, int seed) {
    return ArtNoise::Hash(x, y, seed);
}
float Fractal(float x, float y, float size, int cells, int seed) {
    return ArtNoise::Fractal(x, y, size, cells, seed);
}

// The distance of a face pattern (negative where the accent shows), in pixels.
float PatternDistance(Pattern pattern, float x, float y, float c, float f) {
    // c is the centre on both axes and f the radius of the face. Sizes are multiples of f, so a
    // pattern keeps its proportions at any disc size; Half needs no size at all.
    float dx = x - c;
    float dy = y - c;
    float dist = std::hypot(dx, dy);
    float ang = std::atan2(dy, dx);
    switch (pattern) {
        case Pattern::Plain:
            return dist - f * 0.22f;
        case Pattern::Stripe:
            return std::fabs(dy) - f * 0.3f;
        case Pattern::Ring:
            // A band 0.14f to either side of radius 0.58f, so the accent runs from 0.44f to 0.72f.
            return std::fabs(dist - f * 0.58f) - f * 0.14f;
        case Pattern::Dots: {
            // One dot in the middle and six around it, 60 degrees apart at 0.6f. Keeping the
            // smallest distance joins them into one shape.
            float best = dist - f * 0.17f;
            for (int i = 0; i < 6; ++i) {
                float a = Mathf::kPi * 2.0f * static_cast<float>(i) / 6.0f;
                best = std::min(best, C::Circle(x, y, c + std::cos(a) * f * 0.6f,
                                                c + std::sin(a) * f * 0.6f, f * 0.15f));
            }
            return best;
        }
        case Pattern::Star:
            return C::Star(x, y, c, c, f * 0.8f, f * 0.36f, 5, 0.0f);
        case Pattern::Swirl: {
            // Three arms that curl with the radius.
            float phase = std::sin(3.0f * ang + dist / f * 5.0f);
            // A sine is no true distance: the factor only brings it to a pixel scale so the edge
            // can be smoothed. The whole number 3 before the angle also lets the arms meet where
            // atan2 jumps from pi to -pi.
            return -phase * f * 0.12f;
        }
        case Pattern::Checker: {
            float cell = f * 0.42f;
            float s = std::sin(dx / cell * Mathf::kPi) * std::sin(dy / cell * Mathf::kPi);
            // The product of the sines changes sign at each cell border, which gives alternating
            // squares; the minus puts the accent where the product is positive, and the last
            // factor scales it to pixels.
            return -s * cell * 0.3f;
        }
        case Pattern::Half:
            // 0.7071 is 1 over the square root of 2 and turns the sum into the distance from the
            // diagonal. The sum is negative at the top left, so the accent takes that half.
            return (dx + dy) * 0.7071f;
        case Pattern::Bullseye:
            // The cosine is positive up to f/6 and again from f/2 to 5f/6, so the accent shows as
            // a centre dot and one ring.
            return -std::cos(dist / f * Mathf::kPi * 3.0f) * f * 0.1f;
        case Pattern::Cross:
            return std::min(C::RoundedBox(x, y, c, c, f * 0.78f, f * 0.2f, f * 0.08f),
                            C::RoundedBox(x, y, c, c, f * 0.2f, f * 0.78f, f * 0.08f));
        case Pattern::Diamond:
            // The same 0.7071 turns the sum of both offsets into a distance from the slanted edge;
            // the corners lie 0.68f from the centre.
            return (std::fabs(dx) + std::fabs(dy) - f * 0.68f) * 0.7071f;
        case Pattern::Wave:
            // Measured straight up and down from the curve, not at right angles to it, so the band
            // is a little thinner where the wave is steep.
            return std::fabs(dy - f * 0.22f * std::sin(dx / f * Mathf::kPi * 1.5f)) - f * 0.2f;
    }
    // Reached only by a value outside the cases above: a distance this large counts as far
    // outside, so no accent is painted.
    return 1e9f;
}

// A disc seen from above: bevelled rim, lit from the top left, a face with a
// pattern, and a glossy highlight. Fills the canvas edge to edge.
void PaintDisc(PixelCanvas& cv, Color base, Color accent, Pattern pattern, bool drawPattern) {
    // The canvas must be square, since the width alone sets the centre and the radius. One pixel
    // is left free around the disc for its smoothed edge.
    float s = static_cast<float>(cv.width());
    float c = s * 0.5f;
    float r = c - 1.0f;
    auto body = [=](float x, float y) { return C::Circle(x, y, c, c, r); };
    // Rim: darker toward the bottom right, bright on the lit side.
    cv.Fill(body, [=](float x, float y) {
        float light = -((x - c) + (y - c)) / (2.0f * r);  // -0.7 .. 0.7
        // On the edge at the top left, light is about 0.71 and the base is scaled by 0.95; at the
        // bottom right it is -0.71 and the scale is 0.49.
        return Scale(base, 0.72f + 0.32f * light);
    });
    // The face takes 84% of the radius and the rim keeps the rest. The groove is a full circle
    // slightly larger than the face and is painted before it, so only a ring 0.035r wide stays
    // visible.
    float face = r * 0.84f;
    auto faceShape = [=](float x, float y) { return C::Circle(x, y, c, c, face); };
    // Groove between rim and face.
    cv.Fill([=](float x, float y) { return C::Circle(x, y, c, c, face + r * 0.035f); },
            Scale(base, 0.5f));
    // Face: a gentle dome gradient.
    cv.Fill(faceShape, [=](float x, float y) {
        // The brightest point sits 0.35 of the face radius up and left of the centre. The farthest
        // point of the face is about 1.5 radii from it, so t ends near 0.83 and the darkest shade
        // is not quite reached.
        float t =
            Mathf::Clamp01(std::hypot(x - c + face * 0.35f, y - c + face * 0.35f) / (face * 1.8f));
        return Mix(Scale(base, 1.12f), Scale(base, 0.86f), t);
    });
    if (drawPattern) {
        // The clip is slightly smaller than the face, so a pattern that runs to the edge, such as
        // Half or Stripe, leaves a thin line of base colour before the groove.
        cv.FillClipped([=](float x, float y) { return PatternDistance(pattern, x, y, c, face); },
                       [=](float x, float y) { return C::Circle(x, y, c, c, face - r * 0.02f); },
                       [=](float, float y) {
                           // Runs from 0 at the top of the face to 1 at its bottom, so the accent
                           // darkens downward.
                           float t = Mathf::Clamp01((y - c + face) / (2.0f * face));
                           return Mix(Scale(accent, 1.08f), Scale(accent, 0.88f), t);
                       });
    }
    // Inner shadow under the rim at the bottom right; soft light at the top left.
    cv.FillClipped(
        [=](float x, float y) { return -C::Circle(x, y, c - r * 0.06f, c - r * 0.06f, face); },
        faceShape, [](float, float) { return Color(0, 0, 0, 0.22f); }, r * 0.08f);
    // Gloss: a soft crescent at the top left.
    cv.FillClipped(
        [=](float x, float y) {
            // The second circle is negated, so max cuts it out of the first and leaves only the
            // part that sticks out to the top left, about 0.15r at its thickest.
            return std::max(C::Circle(x, y, c - r * 0.28f, c - r * 0.34f, r * 0.5f),
                            -C::Circle(x, y, c - r * 0.12f, c - r * 0.12f, r * 0.62f));
        },
        body, [](float, float) { return Color(1, 1, 1, 0.42f); }, r * 0.16f);
    cv.Fill([=](float x, float y) { return C::Circle(x, y, c - r * 0.5f, c - r * 0.5f, r * 0.1f); },
            Color(1, 1, 1, 0.55f), r * 0.12f);
    // A thin dark outline keeps the disc readable on any table.
    cv.Fill([=](float x, float y) { return std::fabs(C::Circle(x, y, c, c, r - 0.8f)) - 0.8f; },
            Color(0, 0, 0, 0.35f));
}

// Shared by the named discs and by skins, so both get the same rim and light whatever the size.
SDL_Surface* PaintSkinSurface(const DiscSkin& skin, int size) {
    PixelCanvas cv(size, size);
    PaintDisc(cv, skin.base, skin.accent, skin.pattern, true);
    return cv.ToSurface();
}

SDL_Surface* PaintCue() {
    PixelCanvas cv(Art::kDiscSize, Art::kDiscSize);
    // With the pattern off the face stays bare, and the spot is painted on top of the finished
    // disc, over its gloss and outline.
    PaintDisc(cv, Palette::kCue, Theme::kDanger, Pattern::Plain, false);
    float c = static_cast<float>(Art::kDiscSize) * 0.5f;
    // The classic red spot, small and centred.
    cv.Fill([=](float x, float y) { return C::Circle(x, y, c, c, c * 0.14f); }, Theme::kDanger);
    // A faint glint, moved up and left to agree with the light on the disc.
    cv.Fill(
        [=](float x, float y) { return C::Circle(x, y, c - c * 0.04f, c - c * 0.04f, c * 0.05f); },
        Color(1, 1, 1, 0.5f), 3.0f);
    return cv.ToSurface();
}

SDL_Surface* PaintShadow() {
    int s = 128;
    PixelCanvas cv(s, s);
    float c = static_cast<float>(s) * 0.5f;
    cv.Fill([=](float x, float y) { return C::Circle(x, y, c, c, c * 0.7f); },
            Color(0, 0, 0, 0.55f), c * 0.55f);
    return cv.ToSurface();
}

// Pocket and hazard share all sizes, and differ only in their colours and in the dashes on the
// hazard's lip.
SDL_Surface* PaintHole(bool hazard) {
    int s = Art::kDiscSize;
    PixelCanvas cv(s, s);
    // Circles shrink from layer to layer: halo 0.96r, lip 0.9r, hole 0.74r. Each covers the middle
    // of the one before, which leaves the lip as a ring from 0.74r to 0.9r.
    float c = static_cast<float>(s) * 0.5f;
    float r = c - 1.0f;
    Color rim = hazard ? Palette::kHazard : Color::Hex(0xC9CED6);
    // Soft dark halo on the felt around the lip.
    cv.Fill([=](float x, float y) { return C::Circle(x, y, c, c, r * 0.96f); },
            Color(0, 0, 0, 0.35f), r * 0.1f);
    // Metal (or warning red) lip, lit from the top left; shaded gently so its far side
    // still stands out from the darkest felt.
    cv.Fill([=](float x, float y) { return C::Circle(x, y, c, c, r * 0.9f); },
            [=](float x, float y) {
                float light = -((x - c) + (y - c)) / (2.0f * r);
                return Scale(rim, 0.9f + 0.22f * light);
            });
    if (hazard) {
        // Warning dashes around the lip.
        cv.FillClipped(
            [=](float x, float y) {
                float ang = std::atan2(y - c, x - c);
                // Eight dashes and eight gaps around the circle. The factor must stay a whole
                // number, or the dash at the left, where atan2 jumps, would be cut.
                return -std::sin(ang * 8.0f) * r * 0.12f;
            },
            [=](float x, float y) {
                // Keeps the dashes between 0.74r and 0.86r, so they start at the hole's edge and
                // stop short of the lip's outer edge.
                return std::fabs(C::Circle(x, y, c, c, r * 0.8f)) - r * 0.06f;
            },
            [](float, float) { return Color::Hex(0xFFE9A8); });
    }
    // The two crescents further down come from circles moved off centre, turned inside out and
    // clipped to the hole. The one moved up by 0.18 uncovers the bottom from 0.77 of the inner
    // radius outward; the one moved down by 0.12 uncovers the top from 0.86 outward.
    float inner = r * 0.74f;
    // The hole: black in the depth, a little colour near the rim.
    Color deep = hazard ? Color::Hex(0x2A0606) : Palette::kHole;
    Color near = hazard ? Color::Hex(0x6E1410) : Color::Hex(0x1C2E2A);
    cv.Fill([=](float x, float y) { return C::Circle(x, y, c, c, inner); },
            [=](float x, float y) {
                float t = Mathf::Clamp01(std::hypot(x - c, y - c) / inner);
                // Squaring t holds the dark colour longer: halfway out only a quarter of the rim
                // colour is mixed in.
                return Mix(deep, near, t * t);
            });
    // The far wall of the hole catches light at the bottom.
    cv.FillClipped(
        [=](float x, float y) { return -C::Circle(x, y, c, c - inner * 0.18f, inner * 0.95f); },
        [=](float x, float y) { return C::Circle(x, y, c, c, inner); },
        [=](float, float) { return WithAlpha(Scale(near, 1.8f), 0.5f); }, inner * 0.1f);
    // Inner shadow under the lip at the top.
    cv.FillClipped(
        [=](float x, float y) { return -C::Circle(x, y, c, c + inner * 0.12f, inner * 0.98f); },
        [=](float x, float y) { return C::Circle(x, y, c, c, inner); },
        [](float, float) { return Color(0, 0, 0, 0.7f); }, inner * 0.14f);
    return cv.ToSurface();
}

// A simpler hole than PaintHole: a flat pale lip outside 0.8r, a dark inside and a single shadow.
SDL_Surface* PaintCup() {
    int s = 128;
    PixelCanvas cv(s, s);
    float c = static_cast<float>(s) * 0.5f;
    float r = c - 1.0f;
    cv.Fill([=](float x, float y) { return C::Circle(x, y, c, c, r); }, Color::Hex(0xF4F6F2));
    cv.Fill([=](float x, float y) { return C::Circle(x, y, c, c, r * 0.8f); },
            [=](float x, float y) {
                float t = Mathf::Clamp01(std::hypot(x - c, y - c) / (r * 0.8f));
                return Mix(Color::Hex(0x050807), Color::Hex(0x223022), t * t);
            });
    // The circle moved down by 0.1r ends at 0.68r above the centre, so the shadow fills the gap up
    // to 0.8r there; at the bottom it reaches past the cup and leaves no shadow.
    cv.FillClipped([=](float x, float y) { return -C::Circle(x, y, c, c + r * 0.1f, r * 0.78f); },
                   [=](float x, float y) { return C::Circle(x, y, c, c, r * 0.8f); },
                   [](float, float) { return Color(0, 0, 0, 0.6f); }, r * 0.12f);
    return cv.ToSurface();
}

// The felt of a band: cloth noise under a vignette, with the band's own weave.
SDL_Surface* PaintFelt(const TableTheme& theme) {
    int s = 512;
    PixelCanvas cv(s, s);
    float fs = static_cast<float>(s);
    // Modify sets each pixel outright from its position; the colour already there is ignored.
    cv.Modify([=, &theme](float x, float y, Color) {
        // The band is part of the seed, so two bands differ in their clouds as well as in their
        // colours. Taking off 0.5 lets the noise darken as well as lighten.
        float n = Fractal(x, y, fs, 16, 7 + theme.band) - 0.5f;
        float fine = Hash(static_cast<int>(x), static_cast<int>(y), 3) - 0.5f;
        float u = x / fs - 0.5f;
        float v = y / fs - 0.5f;
        // The factor is 1 in the middle, about 0.86 halfway along an edge and about 0.73 in a
        // corner, where the two squares add up to 0.5.
        float vignette = 1.0f - 0.55f * (u * u + v * v);
        float weave = 0.0f;
        // The rail's material also picks the weave, so felt and rail of a band belong together.
        // Wood adds none and shows the plain cloth.
        switch (theme.rail) {
            case TableTheme::Rail::Wood:
                break;
            case TableTheme::Rail::BrushedMetal:  // a fine diagonal twill
                weave = 0.04f * std::sin((x + y) * 0.9f);
                break;
            case TableTheme::Rail::Marble:  // soft clouds
                weave = 0.12f * (Fractal(x * 0.5f, y * 0.5f, fs, 4, 41) - 0.5f);
                break;
            case TableTheme::Rail::Neon: {  // a faint grid of light
                // Both values are 0 in the middle of a 64-pixel square and 32 on its border, so
                // the larger one finds the nearest grid line. The 512-pixel canvas holds eight
                // whole squares, which keeps the grid unbroken when the picture is repeated.
                float gx = std::fabs(std::fmod(x, 64.0f) - 32.0f);
                float gy = std::fabs(std::fmod(y, 64.0f) - 32.0f);
                weave = 0.22f * C::Coverage(31.0f - std::max(gx, gy), 1.2f);
                break;
            }
            case TableTheme::Rail::Gold:  // a small diamond pattern
                weave = 0.05f * std::sin(x * 0.35f) * std::sin(y * 0.35f);
                break;
        }
        // Starts nearer the light colour; the cloth noise and the weave then push the mix either
        // way.
        Color col = Mix(theme.feltDark, theme.feltLight, 0.62f + n * 0.25f + weave);
        return Scale(col, vignette * (1.0f + fine * 0.05f));
    });
    return cv.ToSurface();
}

// The rail's material at one point, before the bevel: grain, brushing, veins, a tube of
// light or polished metal.
Color RailMaterial(const TableTheme& theme, float x, float y, float fw, float fh) {
    // y runs across the rail and x along it; t is 0 at the top edge and 1 at the bottom.
    float t = y / fh;
    switch (theme.rail) {
        case TableTheme::Rail::Wood: {
            // The noise is sampled twelve times faster across the rail than along it, which
            // stretches its blobs into long grain.
            float grain = Fractal(x * 0.25f, y * 3.0f, fw, 8, 11);
            // Four and a half light and dark turns across the rail, bent by the grain so that the
            // lines are not straight.
            float rings = 0.5f + 0.5f * std::sin((y / fh * 9.0f + grain * 6.0f) * Mathf::kPi);
            return Mix(theme.railDark, theme.railLight, 0.35f + 0.4f * rings);
        }
        case TableTheme::Rail::BrushedMetal: {
            // The hash is asked for column 0 whatever x is, so a row has one value along its whole
            // length: a brush stroke. The noise added to it varies slowly along the row.
            float streak = Hash(0, static_cast<int>(y), 13) * 0.6f +
                           Fractal(x * 0.05f, y * 4.0f, fw, 8, 17) * 0.4f;
            // Brightest at t = 0.3 and fading to nothing near t = 0.93, like a lit round bar.
            float sheen = 0.5f + 0.5f * std::cos((t - 0.3f) * Mathf::kPi * 1.6f);
            return Mix(theme.railDark, theme.railLight, 0.25f + 0.45f * sheen + 0.2f * streak);
        }
        case TableTheme::Rail::Marble: {
            float n = Fractal(x, y * 2.0f, fw, 8, 29);
            // The sine crosses zero along bent lines, and those crossings are the veins.
            // Multiplying by 14 below leaves only values under about 0.07 visible, which keeps
            // them thin.
            float vein = std::fabs(std::sin((x / fw * 6.0f + n * 5.0f) * Mathf::kPi));
            float line = 1.0f - Mathf::Clamp01(vein * 14.0f);
            // Light comes first here, unlike the other materials, so a higher amount means darker:
            // veins are dark on pale stone.
            return Mix(theme.railLight, theme.railDark, 0.1f + 0.15f * n + 0.6f * line);
        }
        case TableTheme::Rail::Neon: {
            // Distance from the rail's middle line. On the 64-pixel rail the tube fades out after
            // about 7.7 pixels and the glow after about 29.
            float d = std::fabs(t - 0.5f);
            float tube = Mathf::Clamp01(1.0f - d / 0.12f);
            float glow = Mathf::Clamp01(1.0f - d / 0.45f);
            Color base = Mix(Color::Hex(0x0A0A1C), theme.railDark, glow * glow);
            return Mix(base, theme.railLight, tube);
        }
        case TableTheme::Rail::Gold: {
            // Peaks at t = 0.25, is darkest near t = 0.7 and rises again toward the bottom edge,
            // which gives the second reflection of polished metal.
            float shine = 0.5f + 0.5f * std::cos((t - 0.25f) * Mathf::kPi * 2.2f);
            float glint = 0.08f * std::sin(x * 0.08f + y * 0.3f);
            // The amount stays between 0.12 and 0.98, so the glint cannot push the mix past either
            // colour.
            return Mix(theme.railDark, theme.railLight, 0.2f + 0.7f * shine + glint);
        }
    }
    // Only for a rail value that the switch does not cover.
    return theme.railDark;
}

SDL_Surface* PaintRail(const TableTheme& theme) {
    int w = 256;
    int h = 64;
    PixelCanvas cv(w, h);
    float fw = static_cast<float>(w);
    float fh = static_cast<float>(h);
    cv.Modify([=, &theme](float x, float y, Color) {
        float t = y / fh;
        // The top 12% is lit and the bottom 15% shaded. Between them the factor sinks slowly from
        // about 0.98 to 0.87, so both steps stay visible as edges.
        float bevel = t < 0.12f ? 1.25f : (t > 0.85f ? 0.7f : 1.0f - 0.15f * t);
        return Scale(RailMaterial(theme, x, y, fw, fh), bevel);
    });
    // x plays no part, so this is a two-pixel highlight along the whole rail, centred 6.4 pixels
    // down, just inside the lit strip.
    cv.Fill([=](float, float y) { return std::fabs(y - fh * 0.1f) - 1.0f; }, Color(1, 1, 1, 0.25f));
    return cv.ToSurface();
}

// A stone slab seen from above: a bevelled rim lit from the top left around a
// flat, slightly speckled top face. Its corners fit inside the 9-slice border.
SDL_Surface* PaintWall() {
    int s = 128;
    PixelCanvas cv(s, s);
    float fs = static_cast<float>(s);
    float c = fs / 2;
    auto outer = [=](float x, float y) {
        // Half a pixel inside the canvas on each side, so the slab nearly fills it.
        return C::RoundedBox(x, y, c, c, c - 0.5f, c - 0.5f, 12);
    };
    cv.Fill(outer, [=](float x, float y) {
        // The rim: bright where it faces the light, dark on the far sides.
        float light = Mathf::Clamp01(0.5f + ((c - x) + (c - y)) / fs);
        // The middle of the top and left edges gets the full light and the middle of the right and
        // bottom edges none; the top right and bottom left corners fall halfway, at 0.5.
        return Mix(Scale(Palette::kStoneDark, 0.8f), Scale(Palette::kStone, 1.3f), light);
    });
    // Nine pixels in from the canvas edge with a corner radius of 7, so the curve ends after 16
    // pixels, well within the 24-pixel slice that LookOf gives the wall.
    auto face = [=](float x, float y) { return C::RoundedBox(x, y, c, c, c - 9, c - 9, 7); };
    cv.Fill(face, [=](float x, float y) {
        float n = Fractal(x, y, fs, 6, 21);
        // Whole pixels are hashed, so a speck is one pixel in size and falls in the same place on
        // each paint.
        float speck = Hash(static_cast<int>(x), static_cast<int>(y), 23) > 0.94f ? 0.9f : 1.0f;
        float t = y / fs;
        return Scale(Mix(Palette::kStone, Scale(Palette::kStone, 1.12f), n),
                     speck * (1.06f - 0.1f * t));
    });
    // A crisp line where the face meets the rim, and a dark outline outside.
    cv.Fill([=](float x, float y) { return std::fabs(face(x, y)) - 0.6f; }, Color(0, 0, 0, 0.25f));
    // Moving the distance by 0.8 puts the line from the edge to 1.6 pixels inside it, so it does
    // not spill past the slab.
    cv.Fill([=](float x, float y) { return std::fabs(outer(x, y) + 0.8f) - 0.8f; },
            Color(0, 0, 0, 0.5f));
    return cv.ToSurface();
}

SDL_Surface* PaintPanel() {
    int s = TextureCache::kPanelSize;
    float fs = static_cast<float>(s);
    float m = static_cast<float>(TextureCache::kPanelMargin);
    float r = static_cast<float>(TextureCache::kPanelRadius);
    PixelCanvas cv(s, s);
    // The margin around the box is room for the shadow, which is soft and sits four pixels lower.
    // Changing it moves the corners too, so whatever slices this picture depends on it.
    float half = fs / 2 - m;
    cv.Fill(
        [=](float x, float y) { return C::RoundedBox(x, y, fs / 2, fs / 2 + 4, half, half, r); },
        Color(0, 0, 0, 0.4f), 14.0f);
    cv.Fill([=](float x, float y) { return C::RoundedBox(x, y, fs / 2, fs / 2, half, half, r); },
            [=](float, float y) {
                float t = Mathf::Clamp01((y - m) / (fs - 2 * m));
                return Mix(Color(1, 1, 1), Color(0.93f, 0.93f, 0.93f), t);
            });
    // A soft inner edge line.
    cv.Fill(
        [=](float x, float y) {
            // Box and corner radius shrink by the same 5 pixels, which keeps the line at an even
            // distance from the edge around the corners.
            return std::fabs(C::RoundedBox(x, y, fs / 2, fs / 2, half - 5, half - 5, r - 5)) - 0.8f;
        },
        Color(0, 0, 0, 0.08f));
    return cv.ToSurface();
}

SDL_Surface* PaintButton(bool pressed) {
    int s = TextureCache::kPanelSize;
    float fs = static_cast<float>(s);
    float m = static_cast<float>(TextureCache::kPanelMargin);
    float r = static_cast<float>(TextureCache::kPanelRadius);
    float half = fs / 2 - m;
    // The height of the face gives way to the lip: the face is shortened by this much at its
    // bottom.
    float lip = pressed ? 2.0f : 7.0f;
    PixelCanvas cv(s, s);
    cv.Fill(
        [=](float x, float y) { return C::RoundedBox(x, y, fs / 2, fs / 2 + 4, half, half, r); },
        Color(0, 0, 0, pressed ? 0.2f : 0.35f), pressed ? 6.0f : 12.0f);
    // The lip under the face.
    cv.Fill([=](float x, float y) { return C::RoundedBox(x, y, fs / 2, fs / 2, half, half, r); },
            Color(0.62f, 0.62f, 0.62f));
    float top = fs / 2 - half;
    float faceH = half - lip / 2;
    // Half of the lip comes off both height and centre, so a raised face starts level with the
    // button's top and ends 7 pixels above its bottom. A pressed one moves down by 1, which leaves
    // 1 pixel of lip showing instead of 2.
    float faceCy = fs / 2 - lip / 2 + (pressed ? 1.0f : 0.0f);
    cv.Fill([=](float x, float y) { return C::RoundedBox(x, y, fs / 2, faceCy, half, faceH, r); },
            [=](float, float y) {
                float t = Mathf::Clamp01((y - top) / (2 * faceH));
                float k = pressed ? 0.9f : 1.0f;
                return Scale(Mix(Color(1, 1, 1), Color(0.84f, 0.84f, 0.84f), t), k);
            });
    // Glossy band across the top half of the face.
    cv.FillClipped(
        [=](float x, float y) {
            // Spans from 5% to 85% of faceH below the top. As faceH is half the face's height, the
            // band ends before the middle.
            return C::RoundedBox(x, y, fs / 2, top + faceH * 0.45f, half - 6, faceH * 0.4f, r - 6);
        },
        [=](float x, float y) { return C::RoundedBox(x, y, fs / 2, faceCy, half, faceH, r); },
        [](float, float) { return Color(1, 1, 1, 0.35f); }, 3.0f);
    return cv.ToSurface();
}

SDL_Surface* PaintRounded() {
    int s = TextureCache::kRoundedSize;
    float fs = static_cast<float>(s);
    PixelCanvas cv(s, s);
    cv.Fill(
        [=](float x, float y) {
            // The box fills the canvas with no margin, so only the corners are transparent.
            return C::RoundedBox(x, y, fs / 2, fs / 2, fs / 2, fs / 2,
                                 static_cast<float>(TextureCache::kRoundedRadius));
        },
        Color::White());
    return cv.ToSurface();
}

SDL_Surface* PaintCircle(bool soft) {
    int s = soft ? 64 : 128;
    float fs = static_cast<float>(s);
    PixelCanvas cv(s, s);
    if (soft) {
        cv.Modify([=](float x, float y, Color) {
            float d = std::hypot(x - fs / 2, y - fs / 2) / (fs / 2);
            float a = Mathf::Clamp01(1.0f - d);
            // Squaring makes the glow gather in the middle: halfway out the alpha is 0.25. It
            // reaches 0 at the inscribed circle, so the square's corners stay empty.
            return Color(1, 1, 1, a * a);
        });
    } else {
        cv.Fill([=](float x, float y) { return C::Circle(x, y, fs / 2, fs / 2, fs / 2 - 1); },
                Color::White());
    }
    return cv.ToSurface();
}

SDL_Surface* PaintWhite() {
    PixelCanvas cv(4, 4);
    cv.Modify([](float, float, Color) { return Color::White(); });
    return cv.ToSurface();
}

SDL_Surface* PaintCoin() {
    int s = 128;
    float c = 64.0f;
    PixelCanvas cv(s, s);
    cv.Fill([=](float x, float y) { return C::Circle(x, y, c, c, 62); }, Scale(Theme::kCoin, 0.7f));
    // The face is smaller than the disc below and three pixels higher, so the dark edge shows 1
    // pixel at the top and 7 at the bottom and reads as the coin's thickness. Ring and star are
    // centred on the raised face.
    cv.Fill([=](float x, float y) { return C::Circle(x, y, c, c - 3, 58); },
            [=](float x, float y) {
                float t = Mathf::Clamp01((x + y) / 256.0f);
                return Mix(Scale(Theme::kCoin, 1.15f), Scale(Theme::kCoin, 0.85f), t);
            });
    cv.Fill([=](float x, float y) { return std::fabs(C::Circle(x, y, c, c - 3, 44)) - 2.5f; },
            Scale(Theme::kCoin, 0.72f));
    cv.Fill([=](float x, float y) { return C::Star(x, y, c, c - 3, 30, 13, 5, 0.0f); },
            Scale(Theme::kCoin, 0.75f));
    cv.Fill([=](float x, float y) { return C::Circle(x, y, c - 24, c - 28, 10); },
            Color(1, 1, 1, 0.6f), 10.0f);
    return cv.ToSurface();
}

SDL_Surface* PaintStar() {
    PixelCanvas cv(128, 128);
    // The shadow goes first, four pixels lower and a little larger, so it shows around the star
    // and mostly below it.
    cv.Fill([](float x, float y) { return C::Star(x, y, 64, 68, 60, 26, 5, 0.0f); },
            Color(0, 0, 0, 0.3f), 6.0f);
    cv.Fill([](float x, float y) { return C::Star(x, y, 64, 64, 58, 25, 5, 0.0f); },
            [](float, float y) {
                return Mix(Color::Hex(0xFFE27A), Color::Hex(0xF5A623), Mathf::Clamp01(y / 128.0f));
            });
    return cv.ToSurface();
}

SDL_Surface* PaintLock() {
    PixelCanvas cv(128, 128);
    // A full ring from radius 18 to 34; its lower part disappears under the body, which starts at
    // y 48 and has the same white.
    cv.Fill([](float x, float y) { return std::fabs(C::Circle(x, y, 64, 52, 26)) - 8.0f; },
            Color::White());
    cv.Fill([](float x, float y) { return C::RoundedBox(x, y, 64, 80, 40, 32, 10); },
            Color::White());
    cv.Fill(
        [](float x, float y) {
            // A round hole and a slot from y 76 to 100, joined into one keyhole.
            return std::min(C::Circle(x, y, 64, 76, 8), C::RoundedBox(x, y, 64, 88, 4, 12, 3));
        },
        Color(0.55f, 0.55f, 0.55f));
    return cv.ToSurface();
}

SDL_Surface* PaintFlag() {
    PixelCanvas cv(128, 128);
    cv.Fill([](float x, float y) { return C::Segment(x, y, 40, 14, 40, 120, 3.5f); },
            Color::Hex(0xECECEC));
    cv.Fill(
        [](float x, float y) {
            // A pennant narrowing away from the pole.
            float slope = (x - 43) * 0.36f;
            // The largest of the three values keeps only points right of x 43 and between the two
            // slanted edges, which meet near x 110 at y 40. The pole's right side lies at 43.5, so
            // the cloth starts under no gap.
            return std::max({43 - x, 16 + slope - y, y - (64 - slope)});
        },
        Theme::kDanger);
    return cv.ToSurface();
}

SDL_Surface* PaintChevron() {
    PixelCanvas cv(64, 64);
    cv.Fill(
        [](float x, float y) {
            // Two thick strokes that share the end point (46, 32), so the tip points right and has
            // no seam.
            return std::min(C::Segment(x, y, 18, 12, 46, 32, 6),
                            C::Segment(x, y, 46, 32, 18, 52, 6));
        },
        Color::White());
    return cv.ToSurface();
}

// Points toward +u (the line's end): a shaft that thickens toward a head, with
// a dark soft edge so it reads on light and dark ground. Long (8:1) because
// aiming lines are long and thin; the head keeps its shape when stretched.
SDL_Surface* PaintArrow() {
    int w = 512;
    int h = 64;
    PixelCanvas cv(w, h);
    auto shape = [](float x, float y) {
        // Shaft: from a thin tail to full thickness where the head starts.
        float t = Mathf::Clamp01((x - 8.0f) / 420.0f);
        float half = 4.0f + 5.0f * t;
        // Runs from x 8 to 440, while the head starts at 424: the 16 pixels of overlap hide the
        // joint.
        float shaft = std::max({std::fabs(y - 32.0f) - half, 8.0f - x, x - 440.0f});
        // Head: a triangle from x 424 to 506.
        float hx = x - 424.0f;
        float hy = std::fabs(y - 32.0f);
        // The head is 27 pixels high to each side at its base and narrows to nothing over 82. The
        // factor 0.95 corrects for the slant of the edge, 1 / sqrt(1 + (27/82)^2), so its
        // smoothing is as wide as on the shaft.
        float edge = (hy - 27.0f * (1.0f - hx / 82.0f)) * 0.95f;
        float head = std::max({-hx, x - 506.0f, edge});
        return std::min(shaft, head);
    };
    cv.Fill(shape, Color(0, 0, 0, 0.4f), 7.0f);
    cv.Fill(shape, [](float x, float y) {
        float across = Mathf::Clamp01(std::fabs(y - 32) / 27);
        float along = Mathf::Clamp01(x / 300.0f);
        Color c = Mix(Color::White(), Color(0.86f, 0.86f, 0.86f), across);
        // Opacity grows from about 0.55 at the tail to full at x 300, so the line fades in from
        // its start.
        return Color(c.r, c.g, c.b, 0.55f + 0.45f * along);
    });
    return cv.ToSurface();
}

// 4 columns x 16 rows; cell n (left to right, top to bottom) shows the dots
// moved on by n/16 of their spacing, so the 64-cell cycle marches them along
// four spacings and loops seamlessly.
SDL_Surface* PaintDottedSheet() {
    const int cols = 4;
    const int rows = 16;
    const int cw = 128;
    const int ch = 16;
    const float spacing = 32.0f;
    PixelCanvas cv(cols * cw, rows * ch);
    cv.Modify([=](float x, float y, Color) {
        int col = static_cast<int>(x) / cw;
        int row = static_cast<int>(y) / ch;
        // Must match the order in which the sheet's cells are played, or the dots would jump.
        int n = row * cols + col;
        float lx = x - static_cast<float>(col * cw);
        float ly = y - static_cast<float>(row * ch);
        // Two pixels per cell: cell 5 is moved by 10, cell 16 is back at 0, and cell 21 equals
        // cell 5.
        float shift = std::fmod(static_cast<float>(n) * spacing / 16.0f, spacing);
        // fmod keeps the sign of its first argument, so four spacings are added to keep it
        // positive. The result runs from -16 to 16 with 0 at a dot's centre; in cell 0 the dots
        // lie at 16, 48, 80 and 112.
        float phase = std::fmod(lx - shift + spacing * 4.0f, spacing) - spacing * 0.5f;
        float d = std::hypot(phase, ly - static_cast<float>(ch) * 0.5f) - 4.5f;
        float a = C::Coverage(d, 1.0f);
        float glow = C::Coverage(d - 2.0f, 3.0f) * 0.25f;
        // Taking the larger value, not the sum, leaves the dot's core as it is and shows the glow
        // only around it.
        return Color(1, 1, 1, std::max(a, glow));
    });
    return cv.ToSurface();
}

using Painter = std::function<SDL_Surface*()>;

// Built on the first call and kept from then on. Paint takes the first match, so a name added
// twice would show only its earlier painter.
const std::vector<std::pair<std::string, Painter>>& Painters() {
    static const std::vector<std::pair<std::string, Painter>> painters = [] {
        std::vector<std::pair<std::string, Painter>> list = {
            {"disc",
             [] {
                 return PaintSkinSurface({Palette::kSkinColours[6], Color::White(), Pattern::Plain},
                                         Art::kDiscSize);
             }},
            {"cue_ball", PaintCue},
            {"target_disc",
             [] {
                 return PaintSkinSurface({Palette::kTarget, Palette::kTargetAccent, Pattern::Star},
                                         Art::kDiscSize);
             }},
            {"shadow", PaintShadow},
            {"pocket", [] { return PaintHole(false); }},
            {"hazard_hole", [] { return PaintHole(true); }},
            {"cup", PaintCup},
            {"felt", [] { return PaintFelt(TableTheme::Of(0)); }},
            {"rail", [] { return PaintRail(TableTheme::Of(0)); }},
            {"wall", PaintWall},
            {"tile_grass", [] { return TileArt::PaintGround(TileArt::Ground::Grass); }},
            {"tile_rough", [] { return TileArt::PaintGround(TileArt::Ground::Rough); }},
            {"tile_sand", [] { return TileArt::PaintGround(TileArt::Ground::Sand); }},
            {"tile_water", [] { return TileArt::PaintGround(TileArt::Ground::Water); }},
            {"tile_wall", [] { return TileArt::PaintGround(TileArt::Ground::Bricks); }},
            {"tile_green", [] { return TileArt::PaintGround(TileArt::Ground::Green); }},
            {"panel", PaintPanel},
            {"button", [] { return PaintButton(false); }},
            {"button_pressed", [] { return PaintButton(true); }},
            {"rounded", PaintRounded},
            {"circle", [] { return PaintCircle(false); }},
            {"soft_circle", [] { return PaintCircle(true); }},
            {"white", PaintWhite},
            {"coin", PaintCoin},
            {"star", PaintStar},
            {"lock", PaintLock},
            {"flag", PaintFlag},
            {"chevron", PaintChevron},
            {"arrow", PaintArrow},
            {"dotted_sheet", PaintDottedSheet},
        };
        // Each band's table.
        for (int band = 0; band < TableTheme::kCount; ++band) {
            const TableTheme& theme = TableTheme::Of(band);
            // The painter runs long after this loop and holds the theme by reference, so
            // TableTheme::Of must return a theme that lives as long as the list.
            list.emplace_back(theme.FeltTexture(), [&theme] { return PaintFelt(theme); });
            list.emplace_back(theme.RailTexture(), [&theme] { return PaintRail(theme); });
        }
        return list;
    }();
    return painters;
}

}  // namespace

// Lists the table in its own order. Skins are left out, as they are painted from their key on
// demand.
std::vector<std::string> Art::Names() {
    std::vector<std::string> names;
    for (const auto& [name, painter] : Painters()) {
        names.push_back(name);
    }
    return names;
}

SDL_Surface* Art::Paint(const std::string& name) {
    for (const auto& [n, painter] : Painters()) {
        if (n == name) {
            return painter();
        }
    }
    // Tried only after the table, so a fixed name wins over a skin key. A name that is neither
    // gives a null surface, which Painter passes on.
    if (std::optional<DiscSkin> skin = DiscSkin::FromKey(name)) {
        return PaintSkinSurface(*skin, kDiscSize);
    }
    return nullptr;
}

SDL_Surface* Art::PaintSkin(const DiscSkin& skin, int size) {
    return PaintSkinSurface(skin, size);
}

TextureLook Art::LookOf(const std::string& name) {
    static const std::set<std::string> round = {
        "disc", "cue_ball", "target_disc", "shadow", "pocket", "hazard_hole",
        "cup",  "circle",   "soft_circle", "coin",   "bumper"};
    TextureLook look;
    // Any name that reads as a skin key counts as round, so new skins need no entry in the set.
    look.round = round.count(name) != 0 || DiscSkin::FromKey(name).has_value();
    if (name == "wall") {
        look.slice = 24;
    }
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // it covers "rail" and any other name that begins with it.
    look.alongLong = name.rfind("rail", 0) == 0;
    return look;
}

TexturePainter Art::Painter() {
    return [](const std::string& name) { return PaintedTexture{Paint(name), LookOf(name)}; };
}

}  // namespace df
