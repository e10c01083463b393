#pragma once

#include <string>

namespace df {

// Font metrics in pixels, as layout needs them. Fonts provides the real
// ones; tests may supply fixed-width ones.
class TextMeasure {
  public:
    virtual ~TextMeasure() = default;
    virtual int Width(const std::string& utf8, bool bold, int pixelSize) const = 0;
    // Distance between baselines of two lines of this font.
    virtual int LineSkip(bool bold, int pixelSize) const = 0;
    // Baseline below the top of a line.
    virtual int Ascent(bool bold, int pixelSize) const = 0;
};

}  // namespace df
