#pragma once

namespace df {

class Scene;

// A small table built from engine drawables alone: felt, rails, walls, two
// holes, ten discs, both aiming lines and a particle burst. The renderer's
// benchmark, tests and art tool draw it.
class DemoTable {
  public:
    static void Build(Scene& scene);
};

}  // namespace df
