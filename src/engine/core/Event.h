#pragma once
// The one multicast event type of the engine, the game and the service layer
// (a button's onClick, the director's OnGameStart, an ad result).
//
// Handlers may be added or removed while the event is being raised: a handler
// added during a raise is first called by the next one, a removed handler is
// not called again, and raising from inside a handler is allowed. Handlers are
// kept until removed by the token AddListener returned (or all at once).
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/LeftBehind.h"

namespace engine {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  struct Token {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
  };

  Token AddListener(Listener f) {
    entries_.push_back({++lastId_, std::move(f)});
    return {lastId_};
  }
  void RemoveListener(Token t) {
    for (auto& e : entries_)
      if (e.id == t.id) e.fn = nullptr;
    Compact();
  }
  void RemoveAllListeners() {
    for (auto& e : entries_) e.fn = nullptr;
    Compact();
  }
  size_t ListenerCount() const {
    size_t n = 0;
    for (const auto& e : entries_) n += static_cast<bool>(e.fn);
    return n;
  }
  bool HasListeners() const { return ListenerCount() != 0; }

  void Invoke(Args... args) {
    ++depth_;
    const size_t count = entries_.size();  // later additions wait for the next raise
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
      if (!entries_[i].fn) continue;
      Listener f = entries_[i].fn;  // the handler may remove itself while it runs
      f(args...);
    }
    --depth_;
    Compact();
  }

 private:
  struct Entry {
    uint32_t id;
    Listener fn;
  };
  void Compact() {
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.fn; });
  }
  std::vector<Entry> entries_;
  uint32_t lastId_ = 0;
  int depth_ = 0;
};

// An event kept in a static member: watched, so a test that leaves a
// handler on it fails (a handler outliving its scene would dangle).
template <class... Args>
class StaticEvent : public Event<Args...> {
 public:
  explicit StaticEvent(const char* name) {
    LeftBehind::Watch(
        [this, name] {
          const size_t n = this->ListenerCount();
          return n ? std::to_string(n) + " handler(s) still on " + name : std::string();
        },
        [this] { this->RemoveAllListeners(); });
  }
};

}  // namespace engine
