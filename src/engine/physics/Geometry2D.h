#pragma once
// Exact tests between proxies, query circles and rays. Touching counts as
// overlapping everywhere (distance <= sum of radii), so a query circle that
// just reaches a collider finds it and a trigger pair that just touches enters.
#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/physics/ShapeProxy.h"

namespace engine::physics {

// Inline: the queries call it for nearly every candidate.
inline float SqrDistancePointSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = Dot(ab, ab);
  float t = len2 > 1e-12f ? Dot(p - a, ab) / len2 : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  return SqrDistance(p, a + ab * t);
}
float SqrDistanceSegmentSegment(Vec2 a0, Vec2 a1, Vec2 b0, Vec2 b1);

// Distance from p to the proxy's surface, 0 when p is inside it; the overlap
// test compares squares so that exact touching stays exact.
bool CircleOverlapsProxy(const ShapeProxy& s, Vec2 centre, float radius);
float DistanceToProxy(const ShapeProxy& s, Vec2 p);
// Both at once: whether the circle overlaps, and if so the centre's distance.
bool CircleMeetsBox(const ShapeProxy& box, Vec2 centre, float radius, float& distance);
inline bool CircleMeetsProxy(const ShapeProxy& s, Vec2 centre, float radius, float& distance) {
  if (s.kind != ProxyKind::Capsule) return CircleMeetsBox(s, centre, radius, distance);
  const float r = radius + s.radius;
  const float d2 = SqrDistancePointSegment(centre, s.p0, s.p1);
  if (d2 > r * r) return false;
  distance = std::max(std::sqrt(d2) - s.radius, 0.0f);
  return true;
}

struct RayHit {
  float t = 0.0f;  // distance along the unit direction
  Vec2 normal;
};
// dir must be unit length. A ray that starts inside (or on) the shape hits at
// t = 0 with the normal facing back along the ray.
bool RayProxy(const ShapeProxy& s, Vec2 origin, Vec2 dir, float maxT, RayHit& hit);

bool ProxiesOverlap(const ShapeProxy& a, const ShapeProxy& b);

}  // namespace engine::physics
