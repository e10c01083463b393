/*
 * Each frame picks a cell of a sprite sheet from the game time and sets it as the line material's
 * texture offset and scale.
 */
#include "shot/AnimtedLineRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/render/LineRenderer.h"

namespace df {

Vector2 AnimtedLineRenderer::CellScale() const {
    return {1.0f / static_cast<float>(uvAnimationTileX),
            1.0f / static_cast<float>(uvAnimationTileY)};
}

Vector2 AnimtedLineRenderer::OffsetAt(double gameTime) const {
    Vector2 s = CellScale();
    auto n = static_cast<std::int64_t>(gameTime * static_cast<double>(framesPerSecond));
    n %= static_cast<std::int64_t>(uvAnimationTileX) * uvAnimationTileY;
    auto u = static_cast<float>(n % uvAnimationTileX);
    auto v = static_cast<float>(n / uvAnimationTileX);
    // Texture v grows upwards, so row 0 starts at 1 - s.y. At 0.5 s, n is 15, giving u = 3, v = 3
    // and an offset of (0.75, 0.75).
    return {u * s.x, 1.0f - s.y - v * s.y};
}

void AnimtedLineRenderer::Update() {
    auto* line = gameObject()->GetComponent<LineRenderer>();
    if (!line) {
        return;
    }
    double now = engine().time().time();
    line->material.SetTextureOffset("_MainTex", OffsetAt(now));
    line->material.SetTextureScale("_MainTex", CellScale());
}

}  // namespace df
