/*
 * Spreads painting over a few worker threads that claim names through a shared counter and write
 * each result to the slot of the same index. Joining comes before the slots are read or freed, so
 * they need no lock.
 */
#include "platform/render/PaintAhead.h"

#include <algorithm>
#include <atomic>
#include <memory>

namespace df {

namespace {
constexpr unsigned kMaxWorkers = 4;
}

PaintAhead::PaintAhead(TexturePainter painter, std::vector<std::string> names)
    : names_(std::move(names)), painted_(names_.size()) {
    if (!painter || names_.empty()) {
        return;
    }
#ifdef __EMSCRIPTEN__
    // The browser build has no threads: paint here, before the window opens.
    for (std::size_t i = 0; i < names_.size(); ++i) {
        painted_[i] = painter(names_[i]);
    }
    return;
#endif
    unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    // With 10 names and 8 cores this is min(10, 7, 4) = 4 workers; a reported 0 cores still gives
    // one.
    auto count = std::min<std::size_t>({names_.size(), cores - 1, kMaxWorkers});
    // Shared ownership, because the workers can outlive this constructor's locals.
    auto next = std::make_shared<std::atomic<std::size_t>>(0);
    for (std::size_t w = 0; w < count; ++w) {
        workers_.emplace_back([this, painter, next] {
            for (std::size_t i = (*next)++; i < names_.size(); i = (*next)++) {
                painted_[i] = painter(names_[i]);
            }
        });
    }
}

PaintAhead::~PaintAhead() {
    Join();
    for (PaintedTexture& p : painted_) {
        SDL_FreeSurface(p.surface);
    }
}

void PaintAhead::Join() {
    for (std::thread& t : workers_) {
        t.join();
    }
    workers_.clear();
}

void PaintAhead::HandTo(TextureCache& cache) {
    Join();
    for (std::size_t i = 0; i < names_.size(); ++i) {
        cache.Adopt(names_[i], painted_[i]);
        painted_[i] = {};
    }
}

}  // namespace df
