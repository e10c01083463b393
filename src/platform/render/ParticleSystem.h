#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/Drawable.h"

namespace df {

// A burst of small particles that fly out from the object and fade.
// Its own random stream keeps effects from shifting the game's draws.
class ParticleSystem : public Component, public Drawable {
  public:
    int burstCount = 14;
    float lifetime = 0.5f;  // seconds
    float speed = 3.5f;     // world units per second at launch
    float size = 0.14f;     // world units
    float drag = 3.0f;      // per second, slows the spread
    Color startColor = Color::White();
    Color endColor = Color(1, 1, 1, 0);
    std::string sprite = "circle";
    bool playOnAwake = false;

    // Restarts the burst from the beginning.
    void Play();
    // Stops and clears every particle.
    void Stop();
    bool isPlaying() const { return !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Moves the particles on; Update calls it with the frame's time.
    void Advance(float seconds);

    void SetSortingOrder(int order) { sortingOrder_ = order; }
    int sortingOrder() const override { return sortingOrder_; }

    void Start() override;
    void Update() override;
    void OnDisable() override { Stop(); }
    void Draw(DrawContext& context) override;

  private:
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0.0f;
        float sizeScale = 1.0f;
    };
    std::vector<Particle> particles_;
    std::minstd_rand random_{12345u};
    int sortingOrder_ = 20;
};

}  // namespace df
