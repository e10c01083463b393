/*
 * Draws a polyline as a textured ribbon of triangles. Draw projects the points to output pixels,
 * scales the widths and hands both to BuildStrip, which measures the line, offsets each point to
 * both sides and cuts every segment wherever the texture has to start again. The vertices then go
 * to SDL in one call. BuildStrip works in pixels throughout and needs neither camera nor renderer.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/DrawContext.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureCache.h"

namespace df {

namespace {

SDL_Color ToSdl(Color c) {
    return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
}

Vector2 Perpendicular(Vector2 d) {
    return {-d.y, d.x};
}

}  // namespace

void LineRenderer::SetPositionCount(int count) {
    // A negative count empties the line; growing it keeps the points already set.
    positions_.resize(static_cast<std::size_t>(std::max(count, 0)));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    // An index out of range is ignored here, and reads back as a default point in GetPosition.
    if (index >= 0 && index < positionCount()) {
        positions_[static_cast<std::size_t>(index)] = position;
    }
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index >= 0 && index < positionCount()) {
        return positions_[static_cast<std::size_t>(index)];
    }
    return {};
}

void LineRenderer::BuildStrip(const std::vector<StripPoint>& points, Vector2 uvOffset,
                              Vector2 uvScale, float repeatLength, Color start, Color end,
                              std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
    // Cleared before the early returns, so a line too short to draw leaves both lists empty, which
    // Draw checks for.
    vertices.clear();
    indices.clear();
    const std::size_t n = points.size();
    if (n < 2) {
        return;
    }
    // Parameter t along the line by length, 0 at the first point, 1 at the last.
    std::vector<float> t(n, 0.0f);
    float total = 0.0f;
    for (std::size_t i = 1; i < n; ++i) {
        total += Vector2::Distance(points[i - 1].position, points[i].position);
        t[i] = total;
    }
    // All points coincide: there is no direction to widen along, and the division below would be
    // by zero.
    if (total <= 1e-6f) {
        return;
    }
    // Segments of 30 and 10 pixels give t = 0, 0.75 and 1.
    for (float& v : t) {
        v /= total;
    }
    // Half-width offsets at each point, mitred at the joins (limited so sharp
    // turns do not spike).
    std::vector<Vector2> side(n);
    for (std::size_t i = 0; i < n; ++i) {
        // An end point has one neighbour, so its missing direction stays zero and the other
        // decides alone.
        Vector2 in = i > 0 ? (points[i].position - points[i - 1].position).Normalized() : Vector2{};
        Vector2 out =
            i + 1 < n ? (points[i + 1].position - points[i].position).Normalized() : Vector2{};
        Vector2 dir = (in + out).Normalized();
        // The two directions cancel when the line doubles back on itself; one of them is used so
        // the strip keeps its width.
        if (dir.SqrMagnitude() == 0.0f) {
            dir = out.SqrMagnitude() > 0.0f ? out : in;
        }
        Vector2 normal = Perpendicular(dir);
        Vector2 segNormal = Perpendicular(out.SqrMagnitude() > 0.0f ? out : in);
        // This is the cosine of half the turn. A right angle at width 10 gives 5 / 0.707, about
        // 7.1, which keeps both arms at full width. The floor of 0.35 caps the offset at about 2.9
        // half-widths.
        float cosHalf = std::max(Vector2::Dot(normal, segNormal), 0.35f);
        side[i] = normal * (points[i].width * 0.5f / cosHalf);
    }
    // SDL wants v down; the engine's v runs up from the bottom of the texture.
    float vTop = uvOffset.y + uvScale.y;
    float vBottom = uvOffset.y;
    // Moves v by whole textures so the lower edge lies in 0 to 1. With offset 2.25 and scale 0.5
    // the shift is 2, and v runs from 0.25 to 0.75.
    float vShift = std::floor(std::min(vTop, vBottom));
    float sdlV0 = 1.0f - (vTop - vShift);     // the left edge of the strip
    float sdlV1 = 1.0f - (vBottom - vShift);  // the right edge
    auto emit = [&](Vector2 centre, Vector2 half, float u, float along) {
        SDL_Color c = ToSdl(Color::Lerp(start, end, along));
        Vector2 l = centre + half;
        Vector2 r = centre - half;
        vertices.push_back({{l.x, l.y}, c, {u, sdlV0}});
        vertices.push_back({{r.x, r.y}, c, {u, sdlV1}});
    };
    auto quad = [&]() {
        // Joins the last four vertices, so it must follow exactly two emits: the piece's start
        // pair, then its end pair.
        int b = static_cast<int>(vertices.size()) - 4;
        indices.insert(indices.end(), {b, b + 1, b + 2, b + 1, b + 3, b + 2});
    };
    // c counts copies of the texture along the line: one over the whole line
    // when stretched, one per `repeatLength` pixels otherwise.
    const float copies = repeatLength > 0.0f ? total / repeatLength : 1.0f;
    // Subtracting the cycle restarts u at the offset for each copy.
    auto uOf = [&](float c, float cycle) { return uvOffset.x + uvScale.x * (c - cycle); };
    for (std::size_t i = 0; i + 1 < n; ++i) {
        float ca = t[i] * copies;
        float cb = t[i + 1] * copies;
        // Cut where a copy ends and where u wraps inside a copy, so every piece
        // maps into the texture without smearing across its edge.
        std::vector<float> cuts{0.0f, 1.0f};
        auto cutAt = [&](float c) {
            // Turns a texture count into a fraction of this segment and keeps it only if strictly
            // inside. For two equal points ca equals cb, and the infinite or NaN result fails the
            // test.
            float f = (c - ca) / (cb - ca);
            if (f > 1e-6f && f < 1.0f - 1e-6f) {
                cuts.push_back(f);
            }
        };
        // From ca = 0.5 to cb = 2.25, q runs from 0 to 3, but only 1 and 2 fall inside, at
        // fractions 0.29 and 0.86.
        for (float q = std::floor(ca); q <= std::ceil(cb); q += 1.0f) {
            cutAt(q);
            // With no horizontal scale u never changes, and the division below would be by zero.
            if (uvScale.x != 0.0f) {
                float lo = std::min(uOf(q, q), uOf(q + 1.0f, q));
                float hi = std::max(uOf(q, q), uOf(q + 1.0f, q));
                // Visits the whole numbers strictly between the copy's end values. At offset 0 and
                // scale 2, u runs from 0 to 2, so the copy is also cut at its middle, where u is
                // 1.
                for (float m = std::floor(lo) + 1.0f; m < hi; m += 1.0f) {
                    cutAt(q + (m - uvOffset.x) / uvScale.x);
                }
            }
        }
        // The cuts were added after both ends and not in order along the segment; the loop below
        // pairs neighbours.
        std::sort(cuts.begin(), cuts.end());
        for (std::size_t j = 0; j + 1 < cuts.size(); ++j) {
            float f0 = cuts[j];
            float f1 = cuts[j + 1];
            // Nearly equal cuts would only make a sliver.
            if (f1 - f0 <= 1e-6f) {
                continue;
            }
            float c0 = ca + (cb - ca) * f0;
            float c1 = ca + (cb - ca) * f1;
            // Taken at the middle of the piece because its ends lie on the boundaries, where
            // rounding could pick the wrong copy. A stretched texture has a single copy, number 0.
            float cycle = repeatLength > 0.0f ? std::floor((c0 + c1) * 0.5f) : 0.0f;
            float u0 = uOf(c0, cycle);
            float u1 = uOf(c1, cycle);
            // The same midpoint trick for u: a piece from 1 to 2 is shifted to 0 to 1, where
            // wrapping each end separately would turn both into 0.
            float base = std::floor((u0 + u1) * 0.5f);
            Vector2 p0 = Vector2::Lerp(points[i].position, points[i + 1].position, f0);
            Vector2 p1 = Vector2::Lerp(points[i].position, points[i + 1].position, f1);
            Vector2 h0 = Vector2::Lerp(side[i], side[i + 1], f0);
            Vector2 h1 = Vector2::Lerp(side[i], side[i + 1], f1);
            // Colour follows the length along the whole line, however often the texture repeats.
            float a0 = t[i] + (t[i + 1] - t[i]) * f0;
            float a1 = t[i] + (t[i + 1] - t[i]) * f1;
            emit(p0, h0, u0 - base, a0);
            emit(p1, h1, u1 - base, a1);
            quad();
        }
    }
}

void LineRenderer::Draw(DrawContext& context) {
    if (positions_.size() < 2 || !context.textures) {
        return;
    }
    std::vector<StripPoint> points;
    float firstPixelsPerUnit = 0.0f;
    points.reserve(positions_.size());
    const std::size_t n = positions_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Vector3 world = useWorldSpace ? positions_[i] : transform().TransformPoint(positions_[i]);
        Renderer::Projected p = Renderer::Project(context, world);
        // One point that cannot be projected drops the whole line for this frame.
        if (!p.visible) {
            return;
        }
        // Width is blended by point number, not by length as colour is: the middle of three points
        // has the halfway width wherever it lies.
        float along = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        float width = startWidth + (endWidth - startWidth) * along;
        // Thin or distant lines stay at least one pixel wide.
        points.push_back({p.output, std::max(width * p.pixelsPerUnit, 1.0f)});
        if (i == 0) {
            firstPixelsPerUnit = p.pixelsPerUnit;
        }
    }
    const std::string& name =
        material.texture().empty() ? std::string("white") : material.texture();
    SDL_Texture* texture = context.textures->Texture(name);
    float alpha = Animator::AlphaFor(gameObject());
    Color tint = material.color;
    tint.a *= alpha;
    // The repeat length is scaled as at the first point for the whole line. Zero or less becomes
    // 0, which BuildStrip takes as one stretched copy.
    float repeat = std::max(textureRepeatLength, 0.0f) * firstPixelsPerUnit;
    BuildStrip(points, material.mainTextureOffset(), material.mainTextureScale(), repeat,
               startColor * tint, endColor * tint, vertices_, indices_);
    if (vertices_.empty()) {
        return;
    }
    // Tint and fade are already in the vertex colours, so the texture itself is set to white.
    // Without a texture SDL fills the strip with those colours alone.
    if (texture) {
        TextureCache::Tint(texture, Color::White());
    }
    SDL_RenderGeometry(context.renderer, texture, vertices_.data(),
                       static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
}

}  // namespace df
