#pragma once
// The reference backends' side of a query: candidates from their broadphase
// go through the same exact tests as the engine's, each collider keeps its
// nearest result, and the nearest ones (ties by id) fill the buffer, as the
// engine's world does. Ids are the workload's logical collider ids.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "ArenaWorkload.h"

namespace bench {

class QueryCollector {
 public:
  explicit QueryCollector(int ids) : stamp_(ids, 0), index_(ids, 0) { found_.reserve(ids); }

  void Begin() {
    ++current_;
    found_.clear();
  }
  void Offer(int id, float key) {
    if (stamp_[id] != current_) {
      stamp_[id] = current_;
      index_[id] = static_cast<uint32_t>(found_.size());
      found_.push_back({key, id});
    } else if (key < found_[index_[id]].key) {
      found_[index_[id]].key = key;
    }
  }
  // Keeps the nearest `capacity`; returns whether some were dropped.
  bool Finish(int capacity, std::vector<int>& ids) {
    const size_t n = std::min(found_.size(), static_cast<size_t>(capacity));
    std::partial_sort(found_.begin(), found_.begin() + static_cast<std::ptrdiff_t>(n), found_.end(),
                      [](const Entry& a, const Entry& b) { return a.key != b.key ? a.key < b.key : a.id < b.id; });
    ids.clear();
    for (size_t i = 0; i < n; ++i) ids.push_back(found_[i].id);
    return found_.size() > n;
  }

 private:
  struct Entry {
    float key;
    int id;
  };
  std::vector<uint32_t> stamp_, index_;
  std::vector<Entry> found_;
  uint32_t current_ = 0;
};

// Enters from the set of touching pairs: sorted keys now against the last
// frame's.
class EnterTracker {
 public:
  EnterTracker() {
    now_.reserve(4096);
    before_.reserve(4096);
  }
  void Begin() { now_.clear(); }
  void Touching(int a, int b) {
    now_.push_back(a < b ? (uint64_t(a) << 32 | uint32_t(b)) : (uint64_t(b) << 32 | uint32_t(a)));
  }
  // Hashes the new pairs; returns their count.
  int Finish(FrameHash& hash) {
    std::sort(now_.begin(), now_.end());
    now_.erase(std::unique(now_.begin(), now_.end()), now_.end());
    int enters = 0;
    size_t j = 0;
    for (uint64_t k : now_) {
      while (j < before_.size() && before_[j] < k) ++j;
      if (j < before_.size() && before_[j] == k) continue;
      hash.Add(k);
      ++enters;
    }
    std::swap(now_, before_);
    return enters;
  }

 private:
  std::vector<uint64_t> now_, before_;
};

}  // namespace bench
