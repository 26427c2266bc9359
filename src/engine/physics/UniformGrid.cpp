#include "engine/physics/UniformGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::physics {
namespace {
constexpr int kMaxCellsPerSide = 4096;

// Runs over every cell of every layer at each build, so it goes four cells at
// a time where the machine allows: a plain running sum is one long chain of
// dependent additions.
void InclusivePrefixSums(uint32_t* c, size_t n) {
  size_t i = 0;
  uint32_t sum = 0;
#if defined(__SSE2__)
  __m128i carry = _mm_setzero_si128();
  for (; i + 4 <= n; i += 4) {
    __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + i));
    x = _mm_add_epi32(x, _mm_slli_si128(x, 4));
    x = _mm_add_epi32(x, _mm_slli_si128(x, 8));
    x = _mm_add_epi32(x, carry);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(c + i), x);
    carry = _mm_shuffle_epi32(x, 0xFF);
  }
  if (i > 0) sum = c[i - 1];
#endif
  for (; i < n; ++i) c[i] = sum += c[i];
}
}  // namespace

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
  maxCol_ = static_cast<float>(cols_ - 1);
  maxRow_ = static_cast<float>(rows_ - 1);
}

bool UniformGrid::RangeOf(const Aabb& box, CellRange& out) const {
  if (!box.Overlaps(region_)) return false;
  out = {CellX(box.lo.x), CellY(box.lo.y), CellX(box.hi.x), CellY(box.hi.y)};
  return true;
}

void UniformGrid::Build(std::span<const ShapeProxy> proxies, std::span<const Aabb> bounds) {
  if (dirty_) ApplyConfig();
  const size_t n = proxies.size();
  if (ranges_.capacity() < n) ranges_.reserve(n + n / 2);
  ranges_.resize(n);
  outsiders_.clear();
  layers_ = 0;
  for (const ShapeProxy& p : proxies)
    if (p.layer >= 0) layers_ |= 1u << p.layer;
  int groups = 0;
  for (int l = 0; l < 32; ++l) group_[l] = (layers_ >> l) & 1u ? groups++ : -1;
  cellStart_.assign(static_cast<size_t>(groups) * cellCount_ + 1, 0u);

  // Cell coordinates straight from the bounds, clamped to the region; a
  // proxy whose unclamped cells leave the region is also an outsider.
  const float lx = region_.lo.x, ly = region_.lo.y, inv = invCell_, mx = maxCol_, my = maxRow_;
  const float colsF = static_cast<float>(cols_), rowsF = static_cast<float>(rows_);
#if defined(__SSE2__)
  // The four cell coordinates of a box at once, every proxy at every build:
  // the same sums, tests and clamps as one by one (max and min give 0 for
  // NaN, as the test against 0 does).
  static_assert(sizeof(CellRange) == 4 * sizeof(int), "ranges are stored as four ints");
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const __m128 origin = _mm_setr_ps(lx, ly, lx, ly), scale = _mm_set1_ps(inv);
  const __m128 lowest = _mm_setr_ps(0.0f, 0.0f, -kInf, -kInf), highest = _mm_setr_ps(kInf, kInf, colsF, rowsF);
  const __m128 top = _mm_setr_ps(mx, my, mx, my);
#endif
  size_t total = 0;
  for (size_t i = 0; i < n; ++i) {
    const ShapeProxy& p = proxies[i];
    CellRange& r = ranges_[i];
    r.x0 = -1;
    if (p.layer < 0) continue;  // on no layer: no query or contact can reach it
    const Aabb& box = bounds[i];
    float f[4];  // the box in cells from the region's corner: x0, y0, x1, y1
#if defined(__SSE2__)
    const __m128 fv = _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(&box.lo.x), origin), scale);
    const bool within = _mm_movemask_ps(_mm_and_ps(_mm_cmpge_ps(fv, lowest), _mm_cmple_ps(fv, highest))) == 0xF;
#else
    f[0] = (box.lo.x - lx) * inv;
    f[1] = (box.lo.y - ly) * inv;
    f[2] = (box.hi.x - lx) * inv;
    f[3] = (box.hi.y - ly) * inv;
    const bool within = f[0] >= 0.0f && f[1] >= 0.0f && f[2] <= colsF && f[3] <= rowsF;
#endif
    if (!within) {  // NaN too
#if defined(__SSE2__)
      _mm_storeu_ps(f, fv);
#endif
      if (outsiders_.size() == outsiders_.capacity()) outsiders_.reserve(2 * outsiders_.capacity() + 64);
      outsiders_.push_back(static_cast<uint32_t>(i));
      if (!(f[2] >= 0.0f && f[3] >= 0.0f && f[0] <= colsF && f[1] <= rowsF)) continue;  // misses the region
    }
#if defined(__SSE2__)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&r),
                     _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(fv, _mm_setzero_ps()), top)));
#else
    r.x0 = static_cast<int>(f[0] > 0.0f ? std::min(f[0], mx) : 0.0f);
    r.y0 = static_cast<int>(f[1] > 0.0f ? std::min(f[1], my) : 0.0f);
    r.x1 = static_cast<int>(f[2] > 0.0f ? std::min(f[2], mx) : 0.0f);
    r.y1 = static_cast<int>(f[3] > 0.0f ? std::min(f[3], my) : 0.0f);
#endif
    uint32_t* base = cellStart_.data() + static_cast<size_t>(group_[p.layer]) * cellCount_;
    if (r.x0 == r.x1 && r.y0 == r.y1) {
      ++base[static_cast<size_t>(r.y0) * cols_ + r.x0];
      ++total;
      continue;
    }
    for (int y = r.y0; y <= r.y1; ++y) {
      uint32_t* row = base + static_cast<size_t>(y) * cols_;
      for (int x = r.x0; x <= r.x1; ++x) ++row[x];
    }
    total += static_cast<size_t>(r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1);
  }
  // Inclusive prefix sums: cellStart_[c] is where cell c's entries end; the
  // fill below walks each back to where they begin.
  InclusivePrefixSums(cellStart_.data(), cellStart_.size());
  // Headroom: the entry count changes as proxies cross cell borders, and
  // grows as a scene's polylines lengthen (a match's tails double their
  // pieces over minutes), so the builds of its first minute set room for
  // three times their count: the pages are only touched once used.
  if (entries_.capacity() < total) entries_.reserve(3 * total);
  entries_.resize(total);
  for (size_t i = 0; i < n; ++i) {
    const CellRange& r = ranges_[i];
    if (r.x0 < 0) continue;
    uint32_t* base = cellStart_.data() + static_cast<size_t>(group_[proxies[i].layer]) * cellCount_;
    for (int y = r.y0; y <= r.y1; ++y) {
      uint32_t* row = base + static_cast<size_t>(y) * cols_;
      for (int x = r.x0; x <= r.x1; ++x) entries_[--row[x]] = {static_cast<uint32_t>(i), proxies[i].slot, bounds[i]};
    }
  }
}

}  // namespace engine::physics
