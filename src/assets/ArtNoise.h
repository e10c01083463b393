#pragma once

namespace df {

// Deterministic noise for procedural art: the same picture on every machine.
class ArtNoise {
  public:
    // A value in [0, 1] for an integer lattice point.
    static float Hash(int x, int y, int seed);
    // Smooth value noise that wraps every `period` cells, so tiles repeat cleanly.
    static float Noise(float x, float y, int period, int seed);
    // Four octaves over a picture of `size` pixels, tileable; in [0, 1].
    static float Fractal(float x, float y, float size, int cells, int seed);
};

}  // namespace df
