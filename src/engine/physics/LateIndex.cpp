#include "engine/physics/LateIndex.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {

void LateIndex::Reset(const Aabb& region, float cellSize, size_t room) {
  region_ = region;
  cell_ = cellSize;
  inv_ = 1.0f / cellSize;
  cols_ = std::max(1, static_cast<int>(std::ceil((region.hi.x - region.lo.x) * inv_)));
  rows_ = std::max(1, static_cast<int>(std::ceil((region.hi.y - region.lo.y) * inv_)));
  head_.assign(static_cast<size_t>(cols_) * rows_, -1);
  // Headroom for a frame that files more pieces than any before it.
  room = std::max(entries_.size() * 3 / 2, room) + 64;
  if (entries_.capacity() < room) entries_.reserve(room);
  const size_t bigRoom = 2 * big_.size() + 64;
  if (big_.capacity() < bigRoom) big_.reserve(bigRoom);
  entries_.clear();
  big_.clear();
}

int LateIndex::Col(float x) const {
  const float c = (x - region_.lo.x) * inv_;
  return c < 1.0f ? 0 : c >= static_cast<float>(cols_ - 1) ? cols_ - 1 : static_cast<int>(c);
}

int LateIndex::Row(float y) const {
  const float c = (y - region_.lo.y) * inv_;
  return c < 1.0f ? 0 : c >= static_cast<float>(rows_ - 1) ? rows_ - 1 : static_cast<int>(c);
}

bool LateIndex::Add(uint32_t proxy, const Aabb& b, uint32_t layerBit) {
  const bool small = b.hi.x - b.lo.x <= cell_ && b.hi.y - b.lo.y <= cell_ && b.Inside(region_);
  if (!small) {  // also NaN bounds
    big_.push_back(proxy);
    return false;
  }
  const size_t c = static_cast<size_t>(Row((b.lo.y + b.hi.y) * 0.5f)) * cols_ + Col((b.lo.x + b.hi.x) * 0.5f);
  entries_.push_back({proxy, head_[c], layerBit, b});
  head_[c] = static_cast<int32_t>(entries_.size() - 1);
  return true;
}

}  // namespace engine::physics
