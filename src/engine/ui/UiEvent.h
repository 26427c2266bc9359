#pragma once
// The listener list of a control (a button's onClick, a toggle's
// onValueChanged). Listeners may be added or removed while the event is being
// invoked: a listener added during an invocation is first called by the next
// one, a removed listener is not called again.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

template <class... Args>
class UiEvent {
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

  void Invoke(Args... args) {
    ++depth_;
    const size_t count = entries_.size();  // later additions wait for the next call
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
      if (!entries_[i].fn) continue;
      Listener f = entries_[i].fn;  // the listener may remove itself while it runs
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

}  // namespace engine::ui
