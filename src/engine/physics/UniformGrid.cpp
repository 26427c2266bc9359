#include "engine/physics/UniformGrid.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {
namespace {
constexpr int kMaxCellsPerSide = 4096;
}

void UniformGrid::Configure(Rect region, float cellSize) {
  pendingRegion_ = region;
  pendingCell_ = cellSize;
  dirty_ = true;
}

void UniformGrid::ApplyConfig() {
  dirty_ = false;
  cellSize_ = std::isfinite(pendingCell_) && pendingCell_ > 0.0f ? pendingCell_ : 4.0f;
  const float w = std::max(pendingRegion_.width, cellSize_), h = std::max(pendingRegion_.height, cellSize_);
  // A region too large for its cell size grows the cells rather than the memory.
  cellSize_ = std::max({cellSize_, w / kMaxCellsPerSide, h / kMaxCellsPerSide});
  invCell_ = 1.0f / cellSize_;
  cols_ = std::max(1, static_cast<int>(std::ceil(w * invCell_)));
  rows_ = std::max(1, static_cast<int>(std::ceil(h * invCell_)));
  region_ = {{pendingRegion_.x, pendingRegion_.y},
             {pendingRegion_.x + cols_ * cellSize_, pendingRegion_.y + rows_ * cellSize_}};
  cellCount_ = static_cast<size_t>(cols_) * rows_;
}

// Truncation is the floor here: negative values are clamped first.
int UniformGrid::CellX(float x) const {
  const float c = (x - region_.lo.x) * invCell_;
  return c < 1.0f ? 0 : c >= static_cast<float>(cols_ - 1) ? cols_ - 1 : static_cast<int>(c);
}

int UniformGrid::CellY(float y) const {
  const float c = (y - region_.lo.y) * invCell_;
  return c < 1.0f ? 0 : c >= static_cast<float>(rows_ - 1) ? rows_ - 1 : static_cast<int>(c);
}

bool UniformGrid::RangeOf(const Aabb& box, CellRange& out) const {
  if (!box.Overlaps(region_)) return false;
  out = {CellX(box.lo.x), CellY(box.lo.y), CellX(box.hi.x), CellY(box.hi.y)};
  return true;
}

void UniformGrid::Build(std::span<const ShapeProxy> proxies, std::span<const Aabb> bounds) {
  if (dirty_) ApplyConfig();
  const size_t n = proxies.size();
  ranges_.resize(n);
  outsiders_.clear();
  layers_ = 0;
  for (const ShapeProxy& p : proxies)
    if (p.layer >= 0) layers_ |= 1u << p.layer;
  int groups = 0;
  for (int l = 0; l < 32; ++l) group_[l] = (layers_ >> l) & 1u ? groups++ : -1;
  cellStart_.assign(static_cast<size_t>(groups) * cellCount_ + 1, 0u);

  size_t total = 0;
  for (size_t i = 0; i < n; ++i) {
    const ShapeProxy& p = proxies[i];
    CellRange& r = ranges_[i];
    r.x0 = -1;
    if (p.layer < 0) continue;  // on no layer: no query or contact can reach it
    const Aabb& box = bounds[i];
    if (!box.Inside(region_)) outsiders_.push_back(static_cast<uint32_t>(i));
    if (!RangeOf(box, r)) {
      r.x0 = -1;
      continue;
    }
    uint32_t* base = cellStart_.data() + static_cast<size_t>(group_[p.layer]) * cellCount_;
    for (int y = r.y0; y <= r.y1; ++y) {
      uint32_t* row = base + static_cast<size_t>(y) * cols_;
      for (int x = r.x0; x <= r.x1; ++x) ++row[x];
    }
    total += static_cast<size_t>(r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1);
  }
  // Exclusive prefix sums: cellStart_[c] is where cell c's entries begin; the
  // fill below advances them to the end, then they are shifted back.
  uint32_t sum = 0;
  for (uint32_t& c : cellStart_) {
    const uint32_t count = c;
    c = sum;
    sum += count;
  }
  entries_.resize(total);
  for (size_t i = 0; i < n; ++i) {
    const CellRange& r = ranges_[i];
    if (r.x0 < 0) continue;
    uint32_t* base = cellStart_.data() + static_cast<size_t>(group_[proxies[i].layer]) * cellCount_;
    for (int y = r.y0; y <= r.y1; ++y) {
      uint32_t* row = base + static_cast<size_t>(y) * cols_;
      for (int x = r.x0; x <= r.x1; ++x) entries_[row[x]++] = static_cast<uint32_t>(i);
    }
  }
  // Each cell's start now holds the next cell's start: shift right by one.
  for (size_t c = cellStart_.size() - 1; c > 0; --c) cellStart_[c] = cellStart_[c - 1];
  cellStart_[0] = 0;
}

}  // namespace engine::physics
