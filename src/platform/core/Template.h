#pragma once

#include <functional>

namespace df {

class GameObject;
class Scene;

// A template object: a recipe that builds an object tree on request.
// Copying a template into a scene runs the recipe.
class Template {
  public:
    using Recipe = std::function<GameObject*(Scene&)>;

    Template() = default;
    explicit Template(Recipe recipe) : recipe_(std::move(recipe)) {}

    bool valid() const { return static_cast<bool>(recipe_); }
    GameObject* Build(Scene& scene) const { return recipe_(scene); }

  private:
    Recipe recipe_;
};

}  // namespace df
