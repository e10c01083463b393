#pragma once

#include <map>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace df {

// What a renderer paints with: a texture from Art by name, a colour, and a
// texture offset and scale per named texture property ("_MainTex").
class Material {
  public:
    Material() = default;
    explicit Material(std::string texture) : texture_(std::move(texture)) {}

    const std::string& texture() const { return texture_; }
    void SetTexture(std::string name) { texture_ = std::move(name); }
    Color color = Color::White();

    void SetTextureOffset(const std::string& property, Vector2 offset);
    void SetTextureScale(const std::string& property, Vector2 scale);
    // (0, 0) and (1, 1) for a property never set.
    Vector2 GetTextureOffset(const std::string& property) const;
    Vector2 GetTextureScale(const std::string& property) const;

    // The main texture's placement, which drawing uses.
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }

  private:
    std::string texture_;
    std::map<std::string, Vector2> offsets_;
    std::map<std::string, Vector2> scales_;
};

}  // namespace df
