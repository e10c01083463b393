#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace df {

// Scrolls a sprite-sheet texture along the line strip on its object, one cell
// at a time: left to right along a row, rows from the top down.
class AnimtedLineRenderer : public Component {
  public:
    void Update() override;

    // The cell shown at a game time, as texture offset and scale.
    Vector2 OffsetAt(double gameTime) const;
    Vector2 CellScale() const;

  private:
    std::int32_t uvAnimationTileX = 4;
    std::int32_t uvAnimationTileY = 16;
    float framesPerSecond = 30.0f;
};

}  // namespace df
