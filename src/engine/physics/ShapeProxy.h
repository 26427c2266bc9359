#pragma once
// The world-space pieces the collision world stores and tests. Every collider
// becomes one or more proxies at each sync: a circle is a capsule of zero
// length, an edge polyline is one capsule per segment (its edge radius), a box
// is an oriented box. Proxies are plain values in one array, kept between steps.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Math.h"

namespace engine::physics {

struct Aabb {
  Vec2 lo;
  Vec2 hi;
  constexpr bool Overlaps(const Aabb& o) const {
    return lo.x <= o.hi.x && o.lo.x <= hi.x && lo.y <= o.hi.y && o.lo.y <= hi.y;
  }
  bool Inside(const Aabb& o) const {
#if defined(__SSE2__)
    // [lo, -hi] >= [o.lo, -o.hi] in all four lanes (NaN fails, as below).
    const __m128 sign = _mm_castsi128_ps(_mm_set_epi32(INT32_MIN, INT32_MIN, 0, 0));
    const __m128 a = _mm_xor_ps(_mm_loadu_ps(&lo.x), sign), b = _mm_xor_ps(_mm_loadu_ps(&o.lo.x), sign);
    return _mm_movemask_ps(_mm_cmpge_ps(a, b)) == 0xF;
#else
    return lo.x >= o.lo.x && lo.y >= o.lo.y && hi.x <= o.hi.x && hi.y <= o.hi.y;
#endif
  }
};
static_assert(sizeof(Aabb) == 4 * sizeof(float), "boxes are loaded as four floats");

// The box of a circle, written for every pellet at every step: the centre
// twice plus (-r, -r, r, r) in one go, the same sums as one by one.
inline Aabb CircleBounds(Vec2 c, float r) {
#if defined(__SSE2__)
  const __m128 centre = _mm_castpd_ps(_mm_set1_pd(std::bit_cast<double>(c)));
  const __m128 reach = _mm_xor_ps(_mm_set1_ps(r), _mm_castsi128_ps(_mm_set_epi32(0, 0, INT32_MIN, INT32_MIN)));
  Aabb b;
  _mm_storeu_ps(&b.lo.x, _mm_add_ps(centre, reach));
  return b;
#else
  return {{c.x - r, c.y - r}, {c.x + r, c.y + r}};
#endif
}

// One box tested against many (a query's against the entries of its cells):
// the same answer as Aabb::Overlaps, four comparisons at once where the
// machine allows.
class BoxProbe {
 public:
  explicit BoxProbe(const Aabb& q) {
#if defined(__SSE2__)
    q_ = _mm_set_ps(-q.lo.y, -q.lo.x, q.hi.y, q.hi.x);
    sign_ = _mm_castsi128_ps(_mm_set_epi32(INT32_MIN, INT32_MIN, 0, 0));
#else
    q_ = q;
#endif
  }
  bool Meets(const Aabb& e) const {
#if defined(__SSE2__)
    // [e.lo, -e.hi] <= [q.hi, -q.lo]: e.lo <= q.hi and q.lo <= e.hi.
    return _mm_movemask_ps(_mm_cmple_ps(_mm_xor_ps(_mm_loadu_ps(&e.lo.x), sign_), q_)) == 0xF;
#else
    return e.Overlaps(q_);
#endif
  }

 private:
#if defined(__SSE2__)
  __m128 q_, sign_;
#else
  Aabb q_;
#endif
};

enum class ProxyKind : uint8_t { Capsule, Box };

struct ShapeProxy {
  Vec2 p0;              // capsule: segment start; box: centre
  Vec2 p1;              // capsule: segment end (p0 for a circle); box: half extents
  Vec2 axis{1.0f, 0.0f};  // box: its local x axis in world space, unit length
  float radius = 0.0f;  // capsule only
  uint32_t slot = 0;    // the collider slot it belongs to
  ProxyKind kind = ProxyKind::Capsule;
  int8_t layer = -1;    // the collider's layer, -1 when outside 0..31

  Aabb Bounds() const {
    if (kind == ProxyKind::Capsule) {
      return {{std::min(p0.x, p1.x) - radius, std::min(p0.y, p1.y) - radius},
              {std::max(p0.x, p1.x) + radius, std::max(p0.y, p1.y) + radius}};
    }
    const float ex = std::abs(axis.x) * p1.x + std::abs(axis.y) * p1.y;  // |axis| and |perp| share terms
    const float ey = std::abs(axis.y) * p1.x + std::abs(axis.x) * p1.y;
    return {{p0.x - ex, p0.y - ey}, {p0.x + ex, p0.y + ey}};
  }
};

}  // namespace engine::physics
