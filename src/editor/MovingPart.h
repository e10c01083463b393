#pragma once

#include <string>

#include "course/TileCatalogue.h"
#include "platform/core/Component.h"

namespace df {

class GameObject;

// The part of an obstacle tile that moves in play (windmill blades, gate bar, bumper post,
// portal swirl), shown over an editor cell and moved by the frame count as play moves it, so
// the author sees the timing a hole asks for. Sits on a child of the cell, which turns with it.
class MovingPart : public Component {
  public:
    static constexpr const char* kObjectName = "MovingPart";

    /// Shows the part of `picture`'s obstacle over `cell`, or hides the cell's part when the
    /// picture has none. Builds the part the first time a cell needs one.
    static void Show(GameObject& cell, const std::string& picture);

    TileCatalogue::Obstacle kind = TileCatalogue::Obstacle::None;

    void Update() override;
    /// Puts the part where play has it at `frame` of its hole's clock.
    void Pose(int frame);
};

}  // namespace df
