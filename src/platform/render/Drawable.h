#pragma once

#include <string>

namespace df {

struct DrawContext;

// Something the renderer draws each frame: world things through the camera,
// user-interface things on the canvas above them.
class Drawable {
  public:
    virtual ~Drawable() = default;
    virtual void Draw(DrawContext& context) = 0;
    // Higher draws later (on top) within its layer.
    virtual int sortingOrder() const { return 0; }
    // Canvas widgets draw after every world thing.
    virtual bool onCanvas() const { return false; }
    // The named texture its next draw asks for, if any (painted ahead of a first frame).
    virtual std::string textureName() const { return {}; }
};

}  // namespace df
