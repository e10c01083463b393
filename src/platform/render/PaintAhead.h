#pragma once

#include <string>
#include <thread>
#include <vector>

#include "platform/render/TextureCache.h"

namespace df {

// Paints textures on worker threads while the caller does something slow of
// its own (opening the window), so the first frame finds them ready instead of
// painting them one after another on the way to it.
class PaintAhead {
  public:
    PaintAhead(TexturePainter painter, std::vector<std::string> names);
    ~PaintAhead();
    PaintAhead(const PaintAhead&) = delete;
    PaintAhead& operator=(const PaintAhead&) = delete;

    // Waits for the painting and hands every picture to the cache.
    void HandTo(TextureCache& cache);

  private:
    void Join();

    std::vector<std::string> names_;
    std::vector<PaintedTexture> painted_;
    std::vector<std::thread> workers_;
};

}  // namespace df
