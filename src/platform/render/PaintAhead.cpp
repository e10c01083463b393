/*
 * Paints named textures ahead of need and gives each one out once. Every item moves through
 * queued, painting, painted and handed, and the atomic swap of that state decides which thread
 * paints it and which call hands it over. Workers claim items through a shared counter, while
 * Take, HandTo and HandReady collect the results on the caller's side.
 */
#include "platform/render/PaintAhead.h"

#include <algorithm>

#include "platform/core/ThreadPriority.h"

namespace df {

namespace {
constexpr unsigned kMaxWorkers = 4;
}

PaintAhead::PaintAhead(TexturePainter painter, std::vector<std::string> names, unsigned workers)
    : painter_(std::move(painter)) {
    for (std::string& name : names) {
        if (byName_.count(name) != 0) {
            continue;
        }
        // Items are held by pointer so that the addresses in byName_ stay good while the vector
        // grows.
        items_.push_back(std::make_unique<Item>());
        items_.back()->name = std::move(name);
        byName_[items_.back()->name] = items_.back().get();
    }
    if (!painter_ || items_.empty()) {
        return;
    }
#ifdef __EMSCRIPTEN__
    // The browser build has no threads: HandReady paints one picture a frame instead.
    return;
#endif
    if (workers == 0) {
        // One thread is left for the caller: 8 hardware threads give 7, capped to 4, and an
        // unknown count of 0 gives 1.
        workers = std::min(std::max(2u, std::thread::hardware_concurrency()) - 1, kMaxWorkers);
    }
    auto count = std::min<std::size_t>(items_.size(), workers);
    for (std::size_t w = 0; w < count; ++w) {
        workers_.emplace_back([this] { Work(); });
    }
}

PaintAhead::~PaintAhead() {
    // Set before joining, so each worker leaves its loop after the picture in hand.
    stop_ = true;
    Join();
    for (auto& item : items_) {
        if (item->state != kHanded) {
            SDL_FreeSurface(item->painted.surface);
        }
    }
}

void PaintAhead::Work() {
    ThreadPriority::Lower();
    while (!stop_) {
        std::size_t i = next_++;
        if (i >= items_.size()) {
            return;
        }
        int queued = kQueued;
        // Take may have claimed this item already; the swap then fails and the worker goes on to
        // the next.
        if (items_[i]->state.compare_exchange_strong(queued, kPainting)) {
            Paint(*items_[i]);
        }
    }
}

void PaintAhead::Paint(Item& item) {
    PaintedTexture painted = painter_(item.name);
    {
        // The state changes under the lock so that a waiter in Take cannot check it, miss the
        // notify and sleep on.
        std::lock_guard<std::mutex> lock(mutex_);
        item.painted = painted;
        item.state = kPainted;
    }
    painted_.notify_all();
}

void PaintAhead::Join() {
    for (std::thread& t : workers_) {
        t.join();
    }
    workers_.clear();
}

void PaintAhead::HandTo(TextureCache& cache) {
    if (!painter_) {
        return;
    }
    for (auto& item : items_) {
        if (std::optional<PaintedTexture> painted = Take(item->name)) {
            cache.Adopt(item->name, *painted);
        }
    }
    Join();
}

bool PaintAhead::HandReady(TextureCache& cache, int most) {
    if (!painter_) {
        return true;
    }
    if (workers_.empty()) {
        // No workers: paint here, one picture per call.
        for (std::size_t i = firstOpen_; i < items_.size() && most > 0; ++i) {
            if (items_[i]->state == kQueued) {
                if (std::optional<PaintedTexture> painted = Take(items_[i]->name)) {
                    cache.Adopt(items_[i]->name, *painted);
                }
                // Ends the search after one picture, as painting here holds up the frame.
                break;
            }
        }
    }
    for (std::size_t i = firstOpen_; i < items_.size() && most > 0; ++i) {
        Item& item = *items_[i];
        int done = kPainted;
        if (item.state.compare_exchange_strong(done, kHanded)) {
            --most;
            cache.Adopt(item.name, item.painted);
            item.painted = {};
        }
    }
    // Pictures can finish out of order, so this moves only past an unbroken run of handed items; a
    // later one waits behind an open gap.
    while (firstOpen_ < items_.size() && items_[firstOpen_]->state == kHanded) {
        ++firstOpen_;
    }
    return firstOpen_ == items_.size();
}

std::optional<PaintedTexture> PaintAhead::Take(const std::string& name) {
    auto it = byName_.find(name);
    if (it == byName_.end() || !painter_) {
        return std::nullopt;
    }
    Item& item = *it->second;
    int queued = kQueued;
    if (item.state.compare_exchange_strong(queued, kPainting)) {
        Paint(item);
    } else {
        std::unique_lock<std::mutex> lock(mutex_);
        painted_.wait(lock, [&item] { return item.state != kPainting; });
    }
    int done = kPainted;
    // Of several calls for one picture only the first wins this swap, so the surface has a single
    // owner.
    if (!item.state.compare_exchange_strong(done, kHanded)) {
        return std::nullopt;  // handed over before
    }
    PaintedTexture painted = item.painted;
    item.painted = {};
    return painted;
}

}  // namespace df
