#pragma once
// Pieces filed since the last grid build (moved past their margin box,
// reshaped, teleported, joined), beside the grid and in its shape: a list per
// cell of each layer group, so a query walks the late pieces of exactly the
// cells it visits in the grid. A piece too large for a few cells, outside
// the grid's region, or on a layer the grid has no cells for, sits in a list
// every query scans. Reset at each grid build; entries are never removed
// before that, so a piece filed twice is listed twice and the query's
// de-duplication absorbs it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/physics/ShapeProxy.h"
#include "engine/physics/UniformGrid.h"

namespace engine::physics {

class LateIndex {
 public:
  struct Entry {
    uint32_t proxy;
    uint32_t slot;
    int32_t next;
    uint32_t layerBit;
    Aabb box;
  };

  // Takes the grid's cells and groups; `room` entries are reserved, so a
  // busy frame (a burst of teleported pellets) does not grow the lists.
  void Reset(const UniformGrid& grid, size_t room);
  // Returns false when the piece went to the large ones, which every query
  // meets wherever the piece goes until the next reset.
  bool Add(uint32_t proxy, uint32_t slot, int layer, const Aabb& box);

  // The late pieces filed in a cell of a group, as the grid's Cell(), or by
  // the grid's index of the cell.
  template <class F>
  void ForEachInCell(int group, int x, int y, F&& visit) const {
    ForEachAt(static_cast<size_t>(group) * cellCount_ + static_cast<size_t>(y) * cols_ + x, visit);
  }
  template <class F>
  void ForEachAt(size_t cell, F&& visit) const {
    if (entries_.empty()) return;
    for (int32_t i = head_[cell]; i >= 0;) {
      const Entry& e = entries_[i];
      visit(e);
      i = e.next;
    }
  }
  // The late pieces filed in cells x0..x1 of row y of a group.
  template <class F>
  void ForEachInRow(int group, int y, int x0, int x1, F&& visit) const {
    if (entries_.empty()) return;
    const int32_t* heads = head_.data() + static_cast<size_t>(group) * cellCount_ + static_cast<size_t>(y) * cols_;
    for (int x = x0; x <= x1; ++x)
      for (int32_t i = heads[x]; i >= 0;) {
        const Entry& e = entries_[i];
        visit(e);
        i = e.next;
      }
  }
  // The large ones on a layer of the mask.
  template <class F>
  void ForEachLarge(uint32_t layerMask, F&& visit) const {
    for (const Entry& e : big_)
      if (e.layerBit & layerMask) visit(e);
  }

 private:
  static constexpr int kMaxCells = 16;  // more than this and a piece is a large one

  const UniformGrid* grid_ = nullptr;
  int cols_ = 1;
  size_t cellCount_ = 1;
  std::vector<int32_t> head_;
  std::vector<Entry> entries_;
  std::vector<Entry> big_;
  size_t used_ = 0, bigUsed_ = 0;  // the most entries a stretch between resets has used
};

}  // namespace engine::physics
