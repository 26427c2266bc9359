#pragma once
// The broadphase: a uniform grid over a fixed region, built from scratch with
// a counting sort (count per cell, prefix sums, fill), so it keeps no per-cell
// containers and allocates nothing once its arrays have grown to the scene's
// size. Each proxy is filed by the box it is given (the world gives it a
// margin box, so small moves need no rebuild).
//
// Each layer in use has its own cells (one counting sort over (layer, cell)),
// so a query with a layer mask never looks at the other layers' proxies.
//
// A proxy that reaches outside the region is also listed as an outsider;
// a query that reaches outside the region tests the outsiders one by one.
// Colliders parked far away therefore cost nothing to queries in the arena.
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ShapeProxy.h"

namespace engine::physics {

class UniformGrid {
 public:
  struct CellRange {
    int x0, y0, x1, y1;  // inclusive
  };
  // A cell entry carries the box its proxy was filed with, so a query
  // rejects most candidates from the cell's own memory, without touching
  // the proxy, and the proxy's slot, so one that is done with a collider
  // skips its other pieces there too.
  struct Entry {
    uint32_t proxy;
    uint32_t slot;
    Aabb box;
  };

  // Takes effect at the next Build (or ApplyPending).
  void Configure(Rect region, float cellSize);
  void ApplyPending() {
    if (dirty_) ApplyConfig();
  }
  float CellSize() const { return cellSize_; }
  const Aabb& Region() const { return region_; }

  void Build(std::span<const ShapeProxy> proxies, std::span<const Aabb> bounds);

  // Cells covering the box, clamped to the region; empty when it lies outside.
  bool RangeOf(const Aabb& box, CellRange& out) const;
  // Layers that have proxies in the grid, as a mask, and a layer's group.
  uint32_t Layers() const { return layers_; }
  int GroupOf(int layer) const { return group_[layer]; }
  // Cells x0..x1 of row y lie next to each other in memory: one span.
  std::span<const Entry> Row(int group, int y, int x0, int x1) const {
    const size_t c = static_cast<size_t>(group) * cellCount_ + static_cast<size_t>(y) * cols_;
    return {entries_.data() + cellStart_[c + x0], entries_.data() + cellStart_[c + x1 + 1]};
  }
  std::span<const Entry> Cell(int group, int x, int y) const { return At(Index(group, x, y)); }
  // A cell of a group by one index, the same for the late index's cells.
  size_t Index(int group, int x, int y) const {
    return static_cast<size_t>(group) * cellCount_ + static_cast<size_t>(y) * cols_ + x;
  }
  std::span<const Entry> At(size_t c) const {
    return {entries_.data() + cellStart_[c], entries_.data() + cellStart_[c + 1]};
  }
  std::span<const uint32_t> Outsiders() const { return outsiders_; }
  int Cols() const { return cols_; }
  int Rows() const { return rows_; }
  // Cell of a point, clamped to the region.
  // Clamped first, so truncation is the floor; NaN clamps to 0.
  int CellX(float x) const {
    const float c = (x - region_.lo.x) * invCell_;
    return static_cast<int>(c > 0.0f ? std::min(c, maxCol_) : 0.0f);
  }
  int CellY(float y) const {
    const float c = (y - region_.lo.y) * invCell_;
    return static_cast<int>(c > 0.0f ? std::min(c, maxRow_) : 0.0f);
  }

 private:
  void ApplyConfig();

  Rect pendingRegion_{-256.0f, -256.0f, 512.0f, 512.0f};
  float pendingCell_ = 4.0f;
  bool dirty_ = true;

  Aabb region_;
  float cellSize_ = 4.0f;
  float invCell_ = 0.25f;
  int cols_ = 0, rows_ = 0;
  float maxCol_ = 0.0f, maxRow_ = 0.0f;
  size_t cellCount_ = 0;             // cols * rows
  uint32_t layers_ = 0;
  int group_[32] = {};
  std::vector<uint32_t> cellStart_;  // groups * cols * rows + 1 prefix sums
  std::vector<Entry> entries_;       // grouped by cell
  std::vector<CellRange> ranges_;    // per proxy; x0 = -1 when outside the region
  std::vector<uint32_t> outsiders_;
};

}  // namespace engine::physics
