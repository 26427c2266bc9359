#pragma once
// Exact tests between proxies, query circles and rays. Touching counts as
// overlapping everywhere (distance <= sum of radii), so a query circle that
// just reaches a collider finds it and a trigger pair that just touches enters.
#include "engine/core/Math.h"
#include "engine/physics/ShapeProxy.h"

namespace engine::physics {

float SqrDistancePointSegment(Vec2 p, Vec2 a, Vec2 b);
float SqrDistanceSegmentSegment(Vec2 a0, Vec2 a1, Vec2 b0, Vec2 b1);

// Distance from p to the proxy's surface, 0 when p is inside it; the overlap
// test compares squares so that exact touching stays exact.
bool CircleOverlapsProxy(const ShapeProxy& s, Vec2 centre, float radius);
float DistanceToProxy(const ShapeProxy& s, Vec2 p);
// Both at once: whether the circle overlaps, and if so the centre's distance.
bool CircleMeetsProxy(const ShapeProxy& s, Vec2 centre, float radius, float& distance);

struct RayHit {
  float t = 0.0f;  // distance along the unit direction
  Vec2 normal;
};
// dir must be unit length. A ray that starts inside (or on) the shape hits at
// t = 0 with the normal facing back along the ray.
bool RayProxy(const ShapeProxy& s, Vec2 origin, Vec2 dir, float maxT, RayHit& hit);

bool ProxiesOverlap(const ShapeProxy& a, const ShapeProxy& b);

}  // namespace engine::physics
