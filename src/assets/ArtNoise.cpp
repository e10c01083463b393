/*
 * Builds repeatable noise in three layers: Hash gives a value per lattice point, Noise blends four
 * of them, and Fractal sums four Noise octaves.
 */
#include "assets/ArtNoise.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace df {

float ArtNoise::Hash(int x, int y, int seed) {
    // Unsigned arithmetic wraps on overflow, so negative coordinates and large products are well
    // defined.
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
                 static_cast<unsigned>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

float ArtNoise::Noise(float x, float y, int period, int seed) {
    int x0 = static_cast<int>(std::floor(x));
    int y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0);
    float fy = y - static_cast<float>(y0);
    // In C++ -1 % 8 is -1; adding the period and reducing again gives 7. The period must be
    // positive.
    auto wrap = [period](int v) { return ((v % period) + period) % period; };
    float sx = fx * fx * (3 - 2 * fx);
    float sy = fy * fy * (3 - 2 * fy);
    float a = Hash(wrap(x0), wrap(y0), seed);
    float b = Hash(wrap(x0 + 1), wrap(y0), seed);
    float c = Hash(wrap(x0), wrap(y0 + 1), seed);
    float d = Hash(wrap(x0 + 1), wrap(y0 + 1), seed);
    return Mathf::Lerp(Mathf::Lerp(a, b, sx), Mathf::Lerp(c, d, sx), sy);
}

float ArtNoise::Fractal(float x, float y, float size, int cells, int seed) {
    float sum = 0.0f;
    float amp = 0.5f;
    for (int o = 0; o < 4; ++o) {
        // Period and coordinates double together, so each octave still repeats after size pixels.
        int period = cells << o;
        sum += amp * Noise(x / size * static_cast<float>(period),
                           y / size * static_cast<float>(period), period, seed + o);
        amp *= 0.5f;
    }
    return sum / 0.9375f;
}

}  // namespace df
