#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace df {

class Image;

// Paper pieces thrown up from a point of the canvas: they fly out, flutter as they turn,
// fall and fade. The pieces are pictures on objects with a RectTransform, hidden at rest;
// each one's path is fixed by its place in the list, so a burst looks the same every time.
class Confetti : public Component {
  public:
    std::vector<Image*> pieces;
    Vector2 from{};          // anchored position the pieces start at, canvas units
    float seconds = 1.8f;    // the whole burst, faded out at the end
    float launch = 1800.0f;  // canvas units a second at the start, fastest piece
    float gravity = 1500.0f;

    /// Throws every piece from `from` (on a clear's moment; the scene's code calls it).
    void Play();
    /// Hides every piece at once.
    void Stop();
    void Update() override;
    bool playing() const { return playing_; }

  private:
    void Pose(float t);

    float elapsed_ = 0.0f;
    bool playing_ = false;
};

}  // namespace df
