#pragma once
// A first-in first-out queue over storage reserved once. Pools hand out and
// take back objects every frame; a std::deque would allocate and free
// blocks as its ends move, a ring of fixed capacity never touches the heap
// after Reserve.
#include <cstddef>
#include <vector>

#include "engine/core/Check.h"

namespace engine {

template <class T>
class RingQueue {
 public:
  // Sets the capacity and empties the queue. The only call that allocates.
  void Reserve(size_t capacity) {
    slots_.assign(capacity, T{});
    head_ = 0;
    size_ = 0;
  }
  size_t Capacity() const { return slots_.size(); }
  size_t Count() const { return size_; }
  bool Empty() const { return size_ == 0; }

  // False (and nothing queued) when full: the owner sized the ring for its
  // whole stock, so a full ring means a caller gave back something twice.
  bool Enqueue(T value) {
    if (size_ == slots_.size()) return false;
    slots_[(head_ + size_) % slots_.size()] = value;
    ++size_;
    return true;
  }
  T Dequeue() {
    VORPLE_CHECK(size_ > 0, "Dequeue on an empty RingQueue: check Empty() first");
    T value = slots_[head_];
    slots_[head_] = T{};
    head_ = (head_ + 1) % slots_.size();
    --size_;
    return value;
  }
  // The i-th oldest entry (0 is the next to leave).
  const T& At(size_t i) const { return slots_[(head_ + i) % slots_.size()]; }

 private:
  std::vector<T> slots_;
  size_t head_ = 0;
  size_t size_ = 0;
};

}  // namespace engine
