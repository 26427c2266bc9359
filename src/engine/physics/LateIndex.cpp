#include "engine/physics/LateIndex.h"

#include <algorithm>

namespace engine::physics {

void LateIndex::Reset(const UniformGrid& grid, size_t room) {
  grid_ = &grid;
  cols_ = grid.Cols();
  cellCount_ = static_cast<size_t>(grid.Cols()) * grid.Rows();
  int groups = 0;
  for (int l = 0; l < 32; ++l) groups += grid.GroupOf(l) >= 0;
  head_.assign(std::max(groups, 1) * cellCount_, -1);
  // Headroom for a stretch between rebuilds that files more pieces than any
  // before it (twice the most used so far), and for a world that keeps
  // gaining pieces (a half more than asked for, once it grows at all).
  used_ = std::max(used_, entries_.size());
  room = std::max(used_ * 2, room) + 64;
  if (entries_.capacity() < room) entries_.reserve(room + room / 2);
  bigUsed_ = std::max(bigUsed_, big_.size());
  const size_t bigRoom = 4 * bigUsed_ + 64;
  if (big_.capacity() < bigRoom) big_.reserve(bigRoom);
  entries_.clear();
  big_.clear();
}

bool LateIndex::Add(uint32_t proxy, uint32_t slot, int layer, const Aabb& box) {
  const uint32_t bit = layer >= 0 && layer < 32 ? 1u << layer : 0u;
  const int group = bit && grid_ ? grid_->GroupOf(layer) : -1;  // no grid yet: all large
  UniformGrid::CellRange r;
  if (group < 0 || !box.Inside(grid_->Region()) || !grid_->RangeOf(box, r) ||
      (r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1) > kMaxCells) {  // NaN boxes too
    big_.push_back({proxy, slot, -1, bit, box});
    return false;
  }
  int32_t* heads = head_.data() + static_cast<size_t>(group) * cellCount_;
  for (int y = r.y0; y <= r.y1; ++y)
    for (int x = r.x0; x <= r.x1; ++x) {
      int32_t& h = heads[static_cast<size_t>(y) * cols_ + x];
      entries_.push_back({proxy, slot, h, bit, box});
      h = static_cast<int32_t>(entries_.size() - 1);
    }
  return true;
}

}  // namespace engine::physics
