/*
 * Holds the longer proxy tests: ray against box, distance between segments, circle against box,
 * and overlap of two proxies. Box work happens in the box's own frame, with p0 as the centre, axis
 * as the unit x direction and p1 as the half extents, so a turned box becomes an upright one at
 * the origin. Capsule pairs and capsules against boxes both come down to the segment distance,
 * compared squared with the squared radius. Nothing is kept between calls.
 */
#include "engine/physics/Geometry2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::physics {
namespace {

constexpr float kEps = 1e-12f;

Vec2 Perp(Vec2 v) { return {-v.y, v.x}; }

// A point in the box's own frame (centre at the origin, axes x and y).
Vec2 ToBoxLocal(const ShapeProxy& box, Vec2 p) {
  // These dot products undo the rotation only while axis has unit length; otherwise every local
  // distance would be scaled.
  const Vec2 d = p - box.p0;
  return {Dot(d, box.axis), Dot(d, Perp(box.axis))};
}
Vec2 DirToBoxLocal(const ShapeProxy& box, Vec2 v) { return {Dot(v, box.axis), Dot(v, Perp(box.axis))}; }
Vec2 FromBoxLocalDir(const ShapeProxy& box, Vec2 v) { return box.axis * v.x + Perp(box.axis) * v.y; }

bool InsideBoxLocal(Vec2 q, Vec2 half) { return std::abs(q.x) <= half.x && std::abs(q.y) <= half.y; }

float SqrDistancePointBoxLocal(Vec2 q, Vec2 half) {
  // Inside a slab the excess clamps to 0, so only the overshoot counts: half (1, 1) and q (4, 5)
  // give 3 and 4, squared distance 25.
  const float dx = std::max(std::abs(q.x) - half.x, 0.0f);
  const float dy = std::max(std::abs(q.y) - half.y, 0.0f);
  return dx * dx + dy * dy;
}

// Segments that cross or touch; the closest-point formula alone leaves a
// rounding residue at a crossing, which would make zero-radius edges miss.
bool SegmentsIntersect(Vec2 a0, Vec2 a1, Vec2 b0, Vec2 b1) {
  const float d1 = Cross(a1 - a0, b0 - a0);
  const float d2 = Cross(a1 - a0, b1 - a0);
  const float d3 = Cross(b1 - b0, a0 - b0);
  const float d4 = Cross(b1 - b0, a1 - b0);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Squared distance from a segment (box-local) to the box; 0 when it enters it.
float SqrDistanceSegmentBoxLocal(Vec2 a, Vec2 b, Vec2 half) {
  // A segment wholly inside crosses no side, so the loop below would report its gap to the nearest
  // one instead of 0.
  if (InsideBoxLocal(a, half) || InsideBoxLocal(b, half)) return 0.0f;
  const Vec2 c[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
  float best = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 4; ++i) best = std::min(best, SqrDistanceSegmentSegment(a, b, c[i], c[(i + 1) % 4]));
  return best;
}

}  // namespace

bool RayBox(const ShapeProxy& s, Vec2 o, Vec2 dir, float maxT, RayHit& hit) {
  const Vec2 lo = ToBoxLocal(s, o);
  const Vec2 ld = DirToBoxLocal(s, dir);
  const Vec2 h = s.p1;
  if (InsideBoxLocal(lo, h)) {
    hit = {0.0f, -dir};
    return true;
  }
  // The ray is inside both slabs during [tmin, tmax]. With half (1, 1), origin (-3, 0), direction
  // (1, 0) and maxT 10, x gives 2 to 4 and y sets no limit: a hit at 2 with normal (-1, 0).
  float tmin = 0.0f, tmax = maxT;
  Vec2 normal;
  const float oc[2] = {lo.x, lo.y}, dc[2] = {ld.x, ld.y}, hc[2] = {h.x, h.y};
  for (int i = 0; i < 2; ++i) {
    // A ray parallel to this slab never enters or leaves it, and dividing by its direction would
    // blow up.
    if (std::abs(dc[i]) < 1e-12f) {
      if (std::abs(oc[i]) > hc[i]) return false;
      continue;
    }
    const float inv = 1.0f / dc[i];
    float t1 = (-hc[i] - oc[i]) * inv, t2 = (hc[i] - oc[i]) * inv;
    float sign = -1.0f;  // entering through the negative face
    if (t1 > t2) std::swap(t1, t2), sign = 1.0f;
    if (t1 > tmin) {
      tmin = t1;
      normal = i == 0 ? Vec2{sign, 0.0f} : Vec2{0.0f, sign};
    }
    tmax = std::min(tmax, t2);
    // As tmax began at maxT, this also rejects a box entered beyond the ray's reach.
    if (tmin > tmax) return false;
  }
  hit = {tmin, FromBoxLocalDir(s, normal)};
  return true;
}

float SqrDistanceSegmentSegment(Vec2 p1, Vec2 q1, Vec2 p2, Vec2 q2) {
  if (SegmentsIntersect(p1, q1, p2, q2)) return 0.0f;
  const Vec2 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
  float s = 0.0f, t = 0.0f;
  if (a <= kEps && e <= kEps) return Dot(r, r);
  if (a <= kEps) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = Dot(d1, r);
    if (e <= kEps) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = Dot(d1, d2);
      const float denom = a * e - b * b;
      // The denominator vanishes for parallel segments, where s = 0 is an arbitrary start.
      s = denom > kEps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      // Once t is clamped to an end, s must be solved again for that end point, or the pair would
      // no longer be the closest.
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  // The end-point distances guard the parallel case, where the single pair
  // chosen above need not be the closest one.
  float best = SqrDistance(p1 + d1 * s, p2 + d2 * t);
  if (a > kEps && e > kEps) {
    best = std::min({best, SqrDistancePointSegment(p1, p2, q2), SqrDistancePointSegment(q1, p2, q2),
                     SqrDistancePointSegment(p2, p1, q1), SqrDistancePointSegment(q2, p1, q1)});
  }
  return best;
}

bool CircleMeetsBox(const ShapeProxy& s, Vec2 centre, float radius, float& distance) {
  const float d2 = SqrDistancePointBoxLocal(ToBoxLocal(s, centre), s.p1);
  // On a miss, distance is left unwritten.
  if (d2 > radius * radius) return false;
  distance = std::sqrt(d2);
  return true;
}


bool ProxiesOverlap(const ShapeProxy& a, const ShapeProxy& b) {
  if (a.kind == ProxyKind::Capsule && b.kind == ProxyKind::Capsule) {
    const float r = a.radius + b.radius;
    return SqrDistanceSegmentSegment(a.p0, a.p1, b.p0, b.p1) <= r * r;
  }
  if (a.kind == ProxyKind::Box && b.kind == ProxyKind::Box) {
    // Separating axes: the two boxes' own axes.
    const Vec2 axes[4] = {a.axis, Perp(a.axis), b.axis, Perp(b.axis)};
    const Vec2 d = b.p0 - a.p0;
    for (const Vec2 n : axes) {
      // Half the box's extent along n. Two upright boxes with half (0.5, 0.5) and centres 1 apart
      // reach 0.5 + 0.5, so they touch and count as overlapping.
      const float ra = a.p1.x * std::abs(Dot(a.axis, n)) + a.p1.y * std::abs(Dot(Perp(a.axis), n));
      const float rb = b.p1.x * std::abs(Dot(b.axis, n)) + b.p1.y * std::abs(Dot(Perp(b.axis), n));
      if (std::abs(Dot(d, n)) > ra + rb) return false;
    }
    return true;
  }
  const ShapeProxy& cap = a.kind == ProxyKind::Capsule ? a : b;
  const ShapeProxy& box = a.kind == ProxyKind::Box ? a : b;
  if (cap.p0 == cap.p1)  // a circle: its centre's distance to the box
    return SqrDistancePointBoxLocal(ToBoxLocal(box, cap.p0), box.p1) <= cap.radius * cap.radius;
  return SqrDistanceSegmentBoxLocal(ToBoxLocal(box, cap.p0), ToBoxLocal(box, cap.p1), box.p1) <=
         cap.radius * cap.radius;
}

}  // namespace engine::physics
