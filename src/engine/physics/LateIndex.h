#pragma once
// Pieces filed since the last grid build (moved past their margin, reshaped,
// teleported, joined), found by queries without scanning all of them. Small
// ones hang off a cell by their centre (loose cells: a query widens its box by
// half a cell), large ones sit in a list every query scans. Reset at each
// grid build; entries are never removed before that, so a piece filed twice
// is listed twice and the query's de-duplication absorbs it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/physics/ShapeProxy.h"

namespace engine::physics {

class LateIndex {
 public:
  // `room` entries are reserved, so a busy frame (a burst of teleported
  // pellets) does not grow the lists mid-play.
  void Reset(const Aabb& region, float cellSize, size_t room);
  // Returns false when the piece went to the large ones, which every query
  // meets wherever the piece goes until the next reset.
  bool Add(uint32_t proxy, const Aabb& box, uint32_t layerBit);
  bool Empty() const { return entries_.empty() && big_.empty(); }
  size_t Size() const { return entries_.size() + big_.size(); }

  // Calls visit(proxy) for every listed piece on a layer of the mask whose
  // box meets `box` (the large ones: whatever their box).
  template <class F>
  void ForEachNear(const Aabb& box, uint32_t layerMask, F&& visit) const {
    for (const uint32_t p : big_) visit(p);
    if (entries_.empty()) return;
    const BoxProbe probe(box);
    const float h = cell_ * 0.5f;
    const int x0 = Col(box.lo.x - h), x1 = Col(box.hi.x + h);
    const int y0 = Row(box.lo.y - h), y1 = Row(box.hi.y + h);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        for (int32_t i = head_[static_cast<size_t>(y) * cols_ + x]; i >= 0;) {
          const Entry& e = entries_[i];
          if ((e.layerBit & layerMask) && probe.Meets(e.box)) visit(e.proxy);
          i = e.next;
        }
  }

 private:
  int Col(float x) const;
  int Row(float y) const;

  struct Entry {
    uint32_t proxy;
    int32_t next;
    uint32_t layerBit;
    Aabb box;
  };
  Aabb region_;
  float cell_ = 4.0f, inv_ = 0.25f;
  int cols_ = 1, rows_ = 1;
  std::vector<int32_t> head_{-1};
  std::vector<Entry> entries_;
  std::vector<uint32_t> big_;
};

}  // namespace engine::physics
