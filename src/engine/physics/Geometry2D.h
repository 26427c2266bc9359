#pragma once
// Exact tests between proxies, query circles and rays. Touching counts as
// overlapping everywhere (distance <= sum of radii), so a query circle that
// just reaches a collider finds it and a trigger pair that just touches enters.
#include <algorithm>
#include <cmath>
#include <limits>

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

// Whether the circle overlaps the proxy (squares compared, so that exact
// touching stays exact), and if so the distance from its centre to the
// proxy's surface, 0 when the centre is inside.
bool CircleMeetsBox(const ShapeProxy& box, Vec2 centre, float radius, float& distance);
inline bool CircleMeetsProxy(const ShapeProxy& s, Vec2 centre, float radius, float& distance) {
  if (s.kind != ProxyKind::Capsule) return CircleMeetsBox(s, centre, radius, distance);
  const float r = radius + s.radius;
  // A circle (a piece of no length, most of what queries meet) needs no
  // projection onto a segment: the same distance, in fewer steps.
  const float d2 = s.p0 == s.p1 ? SqrDistance(centre, s.p0) : SqrDistancePointSegment(centre, s.p0, s.p1);
  if (d2 > r * r) return false;
  distance = std::max(std::sqrt(d2) - s.radius, 0.0f);
  return true;
}

struct RayHit {
  float t = 0.0f;  // distance along the unit direction
  Vec2 normal;
};
// dir must be unit length. A ray that starts inside (or on) the shape hits at
// t = 0 with the normal facing back along the ray. Circles and capsules are
// inline: the ray queries call them for nearly every candidate.
inline bool RayCircle(Vec2 centre, float r, Vec2 o, Vec2 dir, float maxT, RayHit& hit) {
  const Vec2 m = o - centre;
  const float c = Dot(m, m) - r * r;
  if (c <= 0.0f) {
    hit = {0.0f, -dir};
    return true;
  }
  const float b = Dot(m, dir);
  if (b > 0.0f) return false;
  // The discriminant from the line's closest approach, not b * b - c: far
  // from the origin the latter loses most of its digits to cancellation.
  const Vec2 closest = m - dir * b;
  const float disc = r * r - Dot(closest, closest);
  if (disc < 0.0f) return false;
  const float t = std::max(-b - std::sqrt(disc), 0.0f);
  if (t > maxT) return false;
  const Vec2 n = (o + dir * t - centre);
  const float len = n.Length();
  hit = {t, len > 1e-6f ? n / len : -dir};
  return true;
}

// Whether the capsule lies wholly off the ray: beyond its radius to one side
// of its line, or before its start or past its reach. Signed distances to the
// line and positions along it are linear along the segment, so both ends
// beyond the radius on one side put the whole capsule there. The ray queries
// test this inline, before the full test, for most candidates miss.
inline bool CapsuleOffRay(const ShapeProxy& s, Vec2 o, Vec2 dir, float maxT) {
  const float r = s.radius;
  const Vec2 ao = s.p0 - o, bo = s.p1 - o;
  const float da = Cross(dir, ao), db = Cross(dir, bo);
  if ((da > r && db > r) || (da < -r && db < -r)) return true;
  const float pa = Dot(ao, dir), pb = Dot(bo, dir);
  return (pa < -r && pb < -r) || (pa > maxT + r && pb > maxT + r);
}

inline bool RayCapsule(const ShapeProxy& s, Vec2 o, Vec2 dir, float maxT, RayHit& hit) {
  if (CapsuleOffRay(s, o, dir, maxT)) return false;
  const float r = s.radius;
  const Vec2 ao = s.p0 - o, bo = s.p1 - o;
  const float da = Cross(dir, ao), db = Cross(dir, bo);
  // Starting inside needs the origin within the capsule's box first.
  const bool nearA = std::abs(da) <= r, nearB = std::abs(db) <= r;
  if (std::min(ao.x, bo.x) <= r && std::max(ao.x, bo.x) >= -r && std::min(ao.y, bo.y) <= r &&
      std::max(ao.y, bo.y) >= -r && SqrDistancePointSegment(o, s.p0, s.p1) <= r * r) {
    hit = {0.0f, -dir};
    return true;
  }
  const Vec2 d = s.p1 - s.p0;
  const float len = d.Length();
  bool found = false;
  RayHit best{std::numeric_limits<float>::infinity(), {}};
  if (len > 1e-6f) {
    // The straight sides, in the segment's own frame.
    const Vec2 u = d / len, n = Vec2{-u.y, u.x};
    const Vec2 lo{Dot(o - s.p0, u), Dot(o - s.p0, n)};
    const Vec2 ld{Dot(dir, u), Dot(dir, n)};
    float side = 0.0f;
    if (lo.y >= r && ld.y < 0.0f) side = r;
    else if (lo.y <= -r && ld.y > 0.0f) side = -r;
    if (side != 0.0f || (r == 0.0f && ld.y != 0.0f)) {
      const float t = (side - lo.y) / ld.y;
      const float x = lo.x + ld.x * t;
      if (t >= 0.0f && t <= maxT && x >= 0.0f && x <= len) {
        // The ray was outside the band of the sides until here, so outside
        // the whole (convex) capsule: this is where it enters.
        if (r > 0.0f) {
          hit = {t, lo.y > 0.0f ? n : -n};
          return true;
        }
        best = {t, lo.y > 0.0f ? n : -n};
        found = true;
      }
    }
  }
  // An end cap can only be hit if the ray's line passes within r of it.
  RayHit cap;
  if (nearA && RayCircle(s.p0, r, o, dir, maxT, cap) && cap.t < best.t) best = cap, found = true;
  if (nearB && RayCircle(s.p1, r, o, dir, maxT, cap) && cap.t < best.t) best = cap, found = true;
  if (found) hit = best;
  return found;
}

bool RayBox(const ShapeProxy& s, Vec2 o, Vec2 dir, float maxT, RayHit& hit);
inline bool RayProxy(const ShapeProxy& s, Vec2 origin, Vec2 dir, float maxT, RayHit& hit) {
  return s.kind == ProxyKind::Capsule ? RayCapsule(s, origin, dir, maxT, hit) : RayBox(s, origin, dir, maxT, hit);
}

bool ProxiesOverlap(const ShapeProxy& a, const ShapeProxy& b);

}  // namespace engine::physics
