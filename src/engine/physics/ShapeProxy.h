#pragma once
// The world-space pieces the collision world stores and tests. Every collider
// becomes one or more proxies at each sync: a circle is a capsule of zero
// length, an edge polyline is one capsule per segment (its edge radius), a box
// is an oriented box. Proxies are plain values in one array, rebuilt each step.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine::physics {

struct Aabb {
  Vec2 lo;
  Vec2 hi;
  constexpr bool Overlaps(const Aabb& o) const {
    return lo.x <= o.hi.x && o.lo.x <= hi.x && lo.y <= o.hi.y && o.lo.y <= hi.y;
  }
  constexpr bool Inside(const Aabb& o) const {
    return lo.x >= o.lo.x && lo.y >= o.lo.y && hi.x <= o.hi.x && hi.y <= o.hi.y;
  }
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

  Aabb Bounds() const;
};

}  // namespace engine::physics
