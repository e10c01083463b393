/*
 * Offsets and scales live in separate maps, so setting one leaves the other at its default, and
 * the getters look up with find, which does not insert an entry for an unset property.
 */
#include "platform/render/Material.h"

namespace df {

void Material::SetTextureOffset(const std::string& property, Vector2 offset) {
    offsets_[property] = offset;
}

void Material::SetTextureScale(const std::string& property, Vector2 scale) {
    scales_[property] = scale;
}

Vector2 Material::GetTextureOffset(const std::string& property) const {
    auto it = offsets_.find(property);
    return it == offsets_.end() ? Vector2{0, 0} : it->second;
}

Vector2 Material::GetTextureScale(const std::string& property) const {
    auto it = scales_.find(property);
    return it == scales_.end() ? Vector2{1, 1} : it->second;
}

}  // namespace df
