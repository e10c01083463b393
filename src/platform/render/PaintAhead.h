#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/TextureCache.h"

namespace df {

// Paints a list of textures on worker threads, in list order, while the
// caller goes on with its frames; the caller takes the pictures as they are
// done, or one it needs at once.
class PaintAhead {
  public:
    /// Starts painting `names` on up to `workers` threads (0: as many as the machine spares,
    /// at most four). A name listed twice is painted once.
    PaintAhead(TexturePainter painter, std::vector<std::string> names, unsigned workers = 0);
    /// Stops: pictures not begun are never painted; the ones under way are waited for and freed
    /// with those never handed over.
    ~PaintAhead();
    PaintAhead(const PaintAhead&) = delete;
    PaintAhead& operator=(const PaintAhead&) = delete;

    /// Waits for the painting and hands every picture to the cache.
    void HandTo(TextureCache& cache);
    /// Hands the cache at most `most` of the pictures finished so far, without waiting. True once
    /// every picture has been handed over.
    bool HandReady(TextureCache& cache, int most);
    /// The picture of a listed name not handed over yet: painted on the calling thread if no
    /// worker has begun it, waited for if one has. Nothing for any other name.
    std::optional<PaintedTexture> Take(const std::string& name);

  private:
    enum State : int { kQueued, kPainting, kPainted, kHanded };
    struct Item {
        std::string name;
        PaintedTexture painted;
        std::atomic<int> state{kQueued};
    };
    void Work();
    void Join();
    void Paint(Item& item);

    TexturePainter painter_;
    std::vector<std::unique_ptr<Item>> items_;
    std::map<std::string, Item*> byName_;
    std::atomic<std::size_t> next_{0};
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable painted_;
    std::size_t firstOpen_ = 0;  // items before it are all handed over
    std::vector<std::thread> workers_;
};

}  // namespace df
