#pragma once

namespace df {

class Scene;

// A table with a few discs and one of each widget: proof that the engine's
// pieces work together in a real window.
class SandboxScene {
  public:
    static void Build(Scene& scene);
};

}  // namespace df
