#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace df {

// A list of handlers an advert raises. Subscribers keep the token to leave
// again, so a destroyed subscriber is never called.
template <typename... Args>
class AdEvent {
  public:
    using Handler = std::function<void(Args...)>;
    using Token = std::size_t;

    Token Subscribe(Handler handler) {
        handlers_.push_back({++lastToken_, std::move(handler)});
        return lastToken_;
    }
    void Unsubscribe(Token token) {
        std::erase_if(handlers_, [token](const Entry& e) { return e.token == token; });
    }
    std::size_t size() const { return handlers_.size(); }

    // Handlers may subscribe or leave while the event is raised.
    void Raise(Args... args) const {
        std::vector<Entry> snapshot = handlers_;
        for (const Entry& e : snapshot) {
            if (Contains(e.token)) {
                e.handler(args...);
            }
        }
    }

  private:
    struct Entry {
        Token token;
        Handler handler;
    };
    bool Contains(Token token) const {
        for (const Entry& e : handlers_) {
            if (e.token == token) {
                return true;
            }
        }
        return false;
    }

    std::vector<Entry> handlers_;
    Token lastToken_ = 0;
};

}  // namespace df
