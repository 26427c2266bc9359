// Every overlap and ray query of seeded random worlds against an exhaustive
// check over all colliders, written independently here in double precision
// (distances from the public shape data; rays by sphere tracing). Queries on
// a boundary within rounding of the answer are skipped, and counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed) {}
  uint64_t Next() {
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(Next() >> 40) / 16777216.0f; }
  int Int(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
  bool Chance(float p) { return Range(0, 1) < p; }

 private:
  uint64_t s_;
};

struct D2 {
  double x, y;
};
D2 ToD(Vec2 v) { return {v.x, v.y}; }
double Len(D2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

double PointSegment(D2 p, D2 a, D2 b) {
  const D2 ab{b.x - a.x, b.y - a.y};
  const double l2 = ab.x * ab.x + ab.y * ab.y;
  double t = l2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / l2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return Len({p.x - (a.x + ab.x * t), p.y - (a.y + ab.y * t)});
}

// Distance from p to the collider's surface, 0 inside; infinity when absent.
double DistanceTo(const Collider2D& c, D2 p) {
  const SceneObject& o = c.Object();
  const Vec2 s = o.LossyScale();
  switch (c.GetShape()) {
    case Collider2D::Shape::Circle: {
      const D2 centre = ToD(o.TransformPoint(c.offset));
      const double r = static_cast<const CircleCollider2D&>(c).radius * std::max(std::abs(s.x), std::abs(s.y));
      return std::max(0.0, Len({p.x - centre.x, p.y - centre.y}) - r);
    }
    case Collider2D::Shape::Box: {
      const D2 centre = ToD(o.TransformPoint(c.offset));
      const Vec2 size = static_cast<const BoxCollider2D&>(c).size;
      const double hx = std::abs(size.x * s.x) / 2, hy = std::abs(size.y * s.y) / 2;
      const double a = o.Rotation() * 3.14159265358979323846 / 180.0;
      const D2 d{p.x - centre.x, p.y - centre.y};
      const double lx = d.x * std::cos(a) + d.y * std::sin(a), ly = -d.x * std::sin(a) + d.y * std::cos(a);
      return Len({std::max(std::abs(lx) - hx, 0.0), std::max(std::abs(ly) - hy, 0.0)});
    }
    case Collider2D::Shape::Edge: {
      const auto& e = static_cast<const EdgeCollider2D&>(c);
      double best = std::numeric_limits<double>::infinity();
      for (size_t i = 1; i < e.Points().size(); ++i)
        best = std::min(best, PointSegment(p, ToD(o.TransformPoint(c.offset + e.Points()[i - 1])),
                                           ToD(o.TransformPoint(c.offset + e.Points()[i]))));
      return std::max(0.0, best - e.edgeRadius);
    }
  }
  return std::numeric_limits<double>::infinity();
}

bool InWorld(const Collider2D& c, uint32_t mask) {
  if (!c.IsActiveAndEnabled()) return false;
  const Rigidbody2D* b = c.AttachedRigidbody();
  if (b && !b->IsSimulated()) return false;
  return c.Layer() >= 0 && c.Layer() < 32 && (mask & (1u << c.Layer()));
}

struct RandomWorld {
  Scene scene{7};
  PhysicsWorld physics{scene};
  std::vector<Collider2D*> colliders;
  std::vector<Rigidbody2D*> bodies;
  std::vector<EdgeCollider2D*> edges;

  explicit RandomWorld(Rng& rng) {
    // A small region with coarse cells, so that outsiders and colliders
    // spanning many cells are common.
    physics.SetGrid({-40, -40, 80, 80}, 3.0f);
    SceneObject& rotatedParent = scene.CreateObject("parent");
    rotatedParent.transform.localPosition = {5, -3};
    rotatedParent.transform.localRotation = 30.0f;
    rotatedParent.transform.localScale = {1.5f, 1.5f};
    // A pool, as pellets hang from: only moved, never turned or scaled.
    SceneObject& pool = scene.CreateObject("pool");
    pool.transform.localPosition = {-4, 7};
    for (int i = 0; i < 260; ++i) {
      const float parent = rng.Range(0, 1);
      SceneObject& o = scene.CreateObject("c", parent < 0.1f ? &rotatedParent : parent < 0.25f ? &pool : nullptr);
      o.transform.localPosition = rng.Chance(0.03f) ? Vec2{rng.Chance(0.5f) ? -1000.0f : 1000.0f, rng.Range(-5, 5)}
                                                    : Vec2{rng.Range(-60, 60), rng.Range(-60, 60)};
      o.layer = rng.Int(5);
      if (rng.Chance(0.15f)) o.transform.localScale = {rng.Range(0.5f, 2), rng.Range(0.5f, 2)};
      Collider2D* c = nullptr;
      switch (rng.Int(3)) {
        case 0: {
          auto& cc = o.AddComponent<CircleCollider2D>();
          cc.radius = rng.Range(0.05f, 3);
          c = &cc;
          break;
        }
        case 1: {
          auto& b = o.AddComponent<BoxCollider2D>();
          b.size = {rng.Range(0.1f, 6), rng.Range(0.1f, 6)};
          if (rng.Chance(0.5f)) o.transform.localRotation = rng.Range(0, 360);
          c = &b;
          break;
        }
        default: {
          auto& e = o.AddComponent<EdgeCollider2D>();
          e.edgeRadius = rng.Chance(0.2f) ? 0.0f : rng.Range(0.05f, 1.0f);
          edges.push_back(&e);
          Reshape(rng, e);
          c = &e;
          break;
        }
      }
      if (rng.Chance(0.3f)) c->offset = {rng.Range(-1, 1), rng.Range(-1, 1)};
      c->isTrigger = rng.Chance(0.3f);
      if (rng.Chance(0.35f)) {
        auto& b = o.AddComponent<Rigidbody2D>();
        b.simulated = !rng.Chance(0.2f);
        bodies.push_back(&b);
      }
      colliders.push_back(c);
    }
    scene.Step(0.016f);
    for (Collider2D* c : colliders)
      if (rng.Chance(0.08f)) c->SetEnabled(false);
    scene.Step(0.016f);
  }

  static void Reshape(Rng& rng, EdgeCollider2D& e) {
    // Mostly tails (axis-aligned corners), sometimes free polylines.
    std::vector<Vec2> pts;
    const int n = 2 + rng.Int(9);
    Vec2 p{rng.Range(-3, 3), rng.Range(-3, 3)};
    const bool axis = rng.Chance(0.7f);
    for (int k = 0; k < n; ++k) {
      pts.push_back(p);
      const float len = rng.Range(0.5f, 12);
      if (axis) p += (rng.Int(2) ? Vec2{len * (rng.Int(2) ? 1 : -1), 0} : Vec2{0, len * (rng.Int(2) ? 1 : -1)});
      else p += Vec2{rng.Range(-8, 8), rng.Range(-8, 8)};
    }
    e.SetPoints(pts);
  }

  // Changes the queries must see before the next step.
  void Mutate(Rng& rng) {
    for (int k = 0; k < 25; ++k) {
      Rigidbody2D* b = bodies[rng.Int(static_cast<int>(bodies.size()))];
      b->SetPosition({rng.Range(-60, 60), rng.Range(-60, 60)});
    }
    for (int k = 0; k < 10; ++k) Reshape(rng, *edges[rng.Int(static_cast<int>(edges.size()))]);
    for (int k = 0; k < 10; ++k) {
      Collider2D* c = colliders[rng.Int(static_cast<int>(colliders.size()))];
      c->SetEnabled(!c->Enabled());
    }
  }

  // What happens between most frames of a match: bodies coast, tails slide
  // (the old end cut, the new end grown, now and then a corner, rarely a
  // point inside moved), a few objects are nudged by plain transform
  // writes, rarely one changes layer, and now and then a collider leaves or
  // comes back (a pellet taken into its pool and placed again) or a body is
  // switched off or on.
  void Drift(Rng& rng) {
    for (Rigidbody2D* b : bodies) {
      if (rng.Chance(0.1f)) b->velocity = {rng.Range(-6, 6), rng.Range(-6, 6)};
      if (rng.Chance(0.05f)) b->linearDrag = rng.Range(0, 2);
      if (rng.Chance(0.01f)) b->SetEnabled(!b->Enabled());
      if (rng.Chance(0.01f)) b->simulated = !b->simulated;
    }
    for (Collider2D* c : colliders)
      if (rng.Chance(0.01f)) c->SetEnabled(!c->Enabled());
    for (EdgeCollider2D* e : edges) {
      if (!rng.Chance(0.5f)) continue;
      std::vector<Vec2> pts = e->Points();
      const Vec2 last = pts.back(), before = pts[pts.size() - 2];
      const Vec2 along = last - before;
      const float len = along.Length();
      pts.back() = len > 0 ? last + along * (rng.Range(0.02f, 0.4f) / len) : last + Vec2{0.1f, 0};
      if (rng.Chance(0.15f)) pts.push_back(pts.back() + Vec2{0, rng.Range(-1, 1)});
      if (pts.size() > 3 && rng.Chance(0.2f)) pts.erase(pts.begin());
      else pts.front() = pts.front() + (pts[1] - pts.front()) * 0.1f;
      if (pts.size() > 3 && rng.Chance(0.1f)) {  // a point inside pulled, the ends kept
        const int k = 1 + rng.Int(static_cast<int>(pts.size()) - 2);
        pts[k] += Vec2{rng.Range(-0.5f, 0.5f), rng.Range(-0.5f, 0.5f)};
      }
      e->SetPoints(pts);
    }
    for (Collider2D* c : colliders) {
      if (!rng.Chance(0.05f)) continue;
      SceneObject& o = c->Object();
      o.transform.localPosition += Vec2{rng.Range(-0.3f, 0.3f), rng.Range(-0.3f, 0.3f)};
      if (o.Parent() && rng.Chance(0.2f)) o.Parent()->transform.localPosition += Vec2{rng.Range(-0.2f, 0.2f), 0};
      if (rng.Chance(0.02f)) o.layer = rng.Int(5);
      // Sizes change too, now and then: what the world keeps from a scale,
      // an offset or a radius must follow them.
      if (rng.Chance(0.3f)) o.transform.localScale = {rng.Range(0.5f, 2), rng.Range(0.5f, 2)};
      if (rng.Chance(0.3f)) c->offset = {rng.Range(-1, 1), rng.Range(-1, 1)};
      if (auto* circle = dynamic_cast<CircleCollider2D*>(c); circle && rng.Chance(0.3f))
        circle->radius = rng.Range(0.05f, 3);
    }
  }
};

struct Tally {
  int checked = 0, skipped = 0;
};

uint32_t RandomMask(Rng& rng) { return rng.Chance(0.5f) ? kAllLayers : static_cast<uint32_t>(rng.Next()) & 0x1Fu; }

void CheckOverlaps(RandomWorld& w, Rng& rng, int count, Tally& tally) {
  for (int q = 0; q < count; ++q) {
    const Vec2 p{rng.Range(-70, 70), rng.Range(-70, 70)};
    const float r = rng.Chance(0.1f) ? 0.0f : rng.Range(0, 9);
    const uint32_t mask = RandomMask(rng);
    std::vector<std::pair<double, const Collider2D*>> expected;
    bool ambiguous = false;
    for (const Collider2D* c : w.colliders) {
      if (!InWorld(*c, mask)) continue;
      const double d = DistanceTo(*c, ToD(p));
      if (std::abs(d - r) < 1e-3) ambiguous = true;
      if (d <= r) expected.push_back({d, c});
    }
    std::sort(expected.begin(), expected.end());
    for (size_t i = 1; i < expected.size(); ++i)
      if (expected[i].first - expected[i - 1].first < 1e-4 && expected[i].first > 0) ambiguous = true;
    if (ambiguous) {
      ++tally.skipped;
      continue;
    }
    ++tally.checked;
    std::array<Collider2D*, 300> out{};
    const int n = w.physics.OverlapCircle(p, r, out, mask);
    ASSERT_EQ(n, static_cast<int>(expected.size())) << "query " << q << " at (" << p.x << ", " << p.y << ") r " << r;
    for (int i = 0; i < n; ++i) {
      // Colliders the point is inside of all have distance 0; their order is
      // the joining order, which this check does not model.
      if (expected[i].first == 0) {
        EXPECT_EQ(DistanceTo(*out[i], ToD(p)), 0.0) << "query " << q;
        continue;
      }
      EXPECT_EQ(out[i], expected[i].second) << "query " << q << " rank " << i;
    }
    // A small buffer keeps the nearest ones and reports the rest.
    if (expected.size() > 3) {
      std::array<Collider2D*, 3> small{};
      ASSERT_EQ(w.physics.OverlapCircle(p, r, small, mask), 3);
      EXPECT_EQ(w.physics.LastQueryDropped(), static_cast<int>(expected.size()) - 3);
      for (const Collider2D* c : small) EXPECT_LE(DistanceTo(*c, ToD(p)), expected[2].first + 1e-6);
    }
  }
}

// First t at which the ray is within the shape, by sphere tracing; -1 for a
// miss, -2 when the answer is within rounding of a boundary.
double TraceRay(const Collider2D& c, D2 o, D2 d, double maxT) {
  double t = 0, minF = std::numeric_limits<double>::infinity();
  const double limit = std::isfinite(maxT) ? maxT : 5000.0;
  for (int i = 0; i < 20000; ++i) {
    const double f = DistanceTo(c, {o.x + d.x * t, o.y + d.y * t});
    minF = std::min(minF, f);
    if (f < 1e-7) return std::abs(t - maxT) < 1e-3 ? -2 : t;
    t += f;
    if (t > limit) return minF < 1e-3 ? -2 : -1;
  }
  return -2;
}

void CheckRays(RandomWorld& w, Rng& rng, int count, Tally& tally) {
  for (int q = 0; q < count; ++q) {
    const Vec2 o{rng.Range(-70, 70), rng.Range(-70, 70)};
    const float a = rng.Range(0, 6.2831853f);
    // Axis-aligned rays are common in the game (tails are axis-aligned).
    const Vec2 dir = rng.Chance(0.25f) ? Vec2{static_cast<float>(rng.Int(3) - 1), static_cast<float>(rng.Int(3) - 1)}
                                       : Vec2{std::cos(a), std::sin(a)};
    const float dist = rng.Chance(0.05f) ? std::numeric_limits<float>::infinity() : rng.Range(0, 80);
    const uint32_t mask = RandomMask(rng);
    const Vec2 unit = dir.Normalized();
    if (unit == Vec2{}) continue;
    std::vector<std::pair<double, const Collider2D*>> expected;
    bool ambiguous = false;
    for (const Collider2D* c : w.colliders) {
      if (!InWorld(*c, mask)) continue;
      const double t = TraceRay(*c, ToD(o), ToD(unit), dist);
      if (t == -2) ambiguous = true;
      if (t >= 0) expected.push_back({t, c});
    }
    std::sort(expected.begin(), expected.end());
    for (size_t i = 1; i < expected.size(); ++i)
      if (expected[i].first - expected[i - 1].first < 2e-3 && expected[i].first > 0) ambiguous = true;
    if (ambiguous) {
      ++tally.skipped;
      continue;
    }
    ++tally.checked;
    std::array<RaycastHit2D, 300> hits{};
    const int n = w.physics.Raycast(o, dir, dist, hits, mask);
    ASSERT_EQ(n, static_cast<int>(expected.size()))
        << "ray " << q << " from (" << o.x << ", " << o.y << ") dir (" << dir.x << ", " << dir.y << ") dist " << dist;
    for (int i = 0; i < n; ++i) {
      EXPECT_NEAR(hits[i].distance, expected[i].first, 2e-3) << "ray " << q << " rank " << i;
      if (expected[i].first > 0) {
        EXPECT_EQ(hits[i].collider, expected[i].second) << "ray " << q << " rank " << i;
      }
      const D2 pt = ToD(hits[i].point);
      EXPECT_LT(DistanceTo(*hits[i].collider, pt), 1e-3) << "ray " << q << ": the hit point lies on the collider";
      EXPECT_NEAR(Len(ToD(hits[i].normal)), 1.0, 1e-3) << "ray " << q;
    }
  }
}

// The nearest hits but one collider's, along a fan of rays from one point,
// against the full, sorted answer of each ray with that collider struck
// out: exactly, ties and normals included. Half the fans start at a
// polyline's last point and leave that polyline out, as a snake looks out
// from its head.
void CheckNearestExcept(RandomWorld& w, Rng& rng, int count) {
  for (int q = 0; q < count; ++q) {
    Vec2 o{rng.Range(-70, 70), rng.Range(-70, 70)};
    const Collider2D* except = w.colliders[rng.Int(static_cast<int>(w.colliders.size()))];
    if (rng.Chance(0.5f)) {
      const EdgeCollider2D* e = w.edges[rng.Int(static_cast<int>(w.edges.size()))];
      o = e->Object().TransformPoint(e->offset + e->Points().back());
      except = e;
    }
    std::array<Vec2, 8> dirs;
    for (Vec2& d : dirs) {
      const float a = rng.Range(0, 6.2831853f);
      d = rng.Chance(0.1f) ? Vec2{} : Vec2{std::cos(a), std::sin(a)};
    }
    const float dist = rng.Chance(0.05f) ? std::numeric_limits<float>::infinity() : rng.Range(0, 30);
    const uint32_t mask = RandomMask(rng);
    std::array<RaycastHit2D, 8> fan;
    const int hits = w.physics.RaycastNearestExcept(o, dirs, dist, fan, except, mask);
    int expectedHits = 0;
    for (size_t k = 0; k < dirs.size(); ++k) {
      std::array<RaycastHit2D, 300> all{};
      const int n = w.physics.Raycast(o, dirs[k], dist, all, mask);
      const RaycastHit2D* expected = nullptr;
      for (int i = 0; i < n && !expected; ++i)
        if (all[i].collider != except) expected = &all[i];
      const RaycastHit2D& hit = fan[k];
      ASSERT_EQ(hit.collider, expected ? expected->collider : nullptr) << "fan " << q << " ray " << k;
      if (!expected) continue;
      ++expectedHits;
      EXPECT_EQ(hit.distance, expected->distance) << "fan " << q << " ray " << k;
      EXPECT_EQ(hit.point, expected->point) << "fan " << q << " ray " << k;
      EXPECT_EQ(hit.normal, expected->normal) << "fan " << q << " ray " << k;
      EXPECT_EQ(hit.fraction, expected->fraction) << "fan " << q << " ray " << k;
    }
    EXPECT_EQ(hits, expectedHits) << "fan " << q;
  }
}

TEST(PhysicsBruteForce, QueriesMatchAnExhaustiveCheck) {
  Tally overlaps, rays;
  for (uint64_t seed : {11ull, 29ull, 303ull}) {
    Rng rng(seed);
    RandomWorld w(rng);
    for (int round = 0; round < 3; ++round) {
      CheckOverlaps(w, rng, 700, overlaps);
      CheckRays(w, rng, 700, rays);
      CheckNearestExcept(w, rng, 60);
      w.Mutate(rng);  // seen by queries before the next step
      CheckOverlaps(w, rng, 300, overlaps);
      CheckRays(w, rng, 300, rays);
      CheckNearestExcept(w, rng, 20);
      w.scene.Step(0.016f);
    }
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(overlaps.checked, 8000);
  EXPECT_GT(rays.checked, 8000);
  EXPECT_LT(overlaps.skipped * 20, overlaps.checked) << "too many boundary cases to be a real check";
  EXPECT_LT(rays.skipped * 20, rays.checked);
}

// A circle query looks for a collider of many pieces that contains its
// centre first on layers where it has met such colliders, and last on the
// others: a fresh world answers the first query on a layer the second way,
// and the same query asked again the first way, in the same order.
TEST(PhysicsBruteForce, CircleQueriesAgreeWhicheverWayTheyLookForWhatHoldsTheCentre) {
  int withTailAtCentre = 0;
  for (uint64_t seed = 1; seed <= 24; ++seed) {
    Rng rng(seed * 7919);
    RandomWorld w(rng);
    for (int q = 0; q < 6; ++q) {
      // Mostly from a polyline's end, inside it or on its surface.
      const EdgeCollider2D* e = w.edges[rng.Int(static_cast<int>(w.edges.size()))];
      const Vec2 p = rng.Chance(0.8f) ? e->Object().TransformPoint(e->offset + e->Points().back())
                                      : Vec2{rng.Range(-70, 70), rng.Range(-70, 70)};
      const float r = rng.Range(0, 12);
      const uint32_t mask = RandomMask(rng);
      std::array<Collider2D*, 300> first{}, again{};
      const int n = w.physics.OverlapCircle(p, r, first, mask);
      ASSERT_EQ(w.physics.OverlapCircle(p, r, again, mask), n) << "seed " << seed << " query " << q;
      for (int i = 0; i < n; ++i) EXPECT_EQ(first[i], again[i]) << "seed " << seed << " query " << q << " rank " << i;
      withTailAtCentre += n > 0 && DistanceTo(*first[0], ToD(p)) == 0.0 && first[0]->GetShape() == Collider2D::Shape::Edge;
    }
  }
  EXPECT_GT(withTailAtCentre, 20) << "too few queries from inside a polyline to check anything";
}

// Step after step of small changes, which the world files in place or in its
// late index, and now and then a rebuild of its grid.
TEST(PhysicsBruteForce, QueriesStayExactAcrossManySmallSteps) {
  Tally overlaps, rays;
  for (uint64_t seed : {5ull, 77ull}) {
    Rng rng(seed);
    RandomWorld w(rng);
    const uint64_t rebuildsBefore = w.physics.GridRebuilds();
    for (int step = 0; step < 60; ++step) {
      w.Drift(rng);
      w.scene.Step(0.016f);
      CheckOverlaps(w, rng, 60, overlaps);
      CheckRays(w, rng, 60, rays);
      CheckNearestExcept(w, rng, 6);
      if (HasFatalFailure()) return;
    }
    EXPECT_GT(w.physics.GridRebuilds(), rebuildsBefore) << "the run should reach a rebuild";
    EXPECT_LT(w.physics.GridRebuilds(), rebuildsBefore + 60) << "most steps should not rebuild";
  }
  EXPECT_GT(overlaps.checked, 5000);
  EXPECT_GT(rays.checked, 5000);
}

}  // namespace
