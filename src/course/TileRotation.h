#pragma once

#include <cstdint>

namespace df {

// The stored rotation of a cell whose angle about the axis out of the screen is `degrees`:
// the angle normalised to [0, 360) as the engine reports it, truncated toward zero. So an angle
// that comes out a hair below 270 after the editor's quarter turns is stored as 269; the file
// format keeps whole degrees only.
std::int32_t TileRotationFromAngle(float degrees);

}  // namespace df
