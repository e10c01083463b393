#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace df {

// The operations bound to a widget event (a click, a new value), run in the
// order they were added.
template <typename... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t size() const { return listeners_.size(); }
    bool empty() const { return listeners_.empty(); }

    // A copy runs, so a listener may add or clear listeners safely.
    void Invoke(Args... args) const {
        std::vector<Listener> now = listeners_;
        for (const Listener& l : now) {
            if (l) {
                l(args...);
            }
        }
    }

  private:
    std::vector<Listener> listeners_;
};

}  // namespace df
