// Exact cases of the collision world: overlap and ray answers on hand-placed
// shapes (touching counts), masks, disabled and unsimulated colliders, parked
// colliders, buffers that overflow, and the bodies' integration.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

// One scene with its physics, made anew for each case so that no collider or counter carries over.
// The scene is declared first because the physics world is built on a reference to it; members are
// destroyed in reverse order, so the physics world also goes before the scene it refers to.
struct World {
  Scene scene;
  PhysicsWorld physics{scene};

  // The object has no parent, so its local position is also its world position, and the cases can
  // give plain world coordinates.
  SceneObject& Obj(const char* name, Vec2 at, int layer = 0) {
    SceneObject& o = scene.CreateObject(name);
    o.transform.localPosition = at;
    o.layer = layer;
    return o;
  }
  CircleCollider2D& Circle(Vec2 at, float r, int layer = 0) {
    auto& c = Obj("circle", at, layer).AddComponent<CircleCollider2D>();
    c.radius = r;
    return c;
  }
  BoxCollider2D& Box(Vec2 at, Vec2 size, float rotation = 0.0f) {
    SceneObject& o = Obj("box", at);
    o.transform.localRotation = rotation;
    auto& b = o.AddComponent<BoxCollider2D>();
    b.size = size;
    return b;
  }
  // The object sits at the origin, unturned and unscaled, so the points given here are world
  // positions as well. The radius thickens the polyline on both sides and rounds its ends.
  EdgeCollider2D& Edge(std::vector<Vec2> pts, float radius) {
    auto& e = Obj("edge", {}).AddComponent<EdgeCollider2D>();
    e.SetPoints(pts);
    e.edgeRadius = radius;
    return e;
  }
  // The count cannot exceed the 16 entries of the buffer, which is ample for the few colliders a
  // case places. Which colliders were found is not kept; tests that need to know call the physics
  // world directly.
  int Overlap(Vec2 p, float r, uint32_t mask = kAllLayers) {
    std::array<Collider2D*, 16> out{};
    return physics.OverlapCircle(p, r, out, mask);
  }
  void Step() { scene.Step(0.016f); }
};

// A collider counts when the distance from the query's centre to its surface is at most the
// query's radius. For a circle of radius 1 at the origin and a query of radius 2, a centre at x =
// 3 leaves exactly 2 and counts, while x = 3.01 leaves 2.01 and does not.
TEST(PhysicsCases, OverlapCircleIsExactAndTouchingCounts) {
  struct Case {
    const char* name;
    std::function<void(World&)> build;
    Vec2 point;
    float radius;
    int expected;
  };
  // Some of the distances behind the table: a circle takes the larger of its object's two scales,
  // so {2, 0.5} makes radius 2, and 3.5 - 2 = 1.5 just touches. From {1.8, 1.8} the box corner {1,
  // 1} is about 1.13 away, from {1.7, 1.7} about 0.99. Turned by 45 degrees, that corner lies at x
  // = 1.414, so 2.4 is within 1 of it and 2.45 is not.
  const std::vector<Case> cases = {
      {"circle-circle touching", [](World& w) { w.Circle({0, 0}, 1.0f); }, {3, 0}, 2.0f, 1},
      {"circle-circle apart", [](World& w) { w.Circle({0, 0}, 1.0f); }, {3.01f, 0}, 2.0f, 0},
      {"circle scaled by its object", [](World& w) { w.Circle({0, 0}, 1.0f).Object().transform.localScale = {2, 0.5f}; },
       {3.5f, 0}, 1.5f, 1},
      {"edge side at its radius", [](World& w) { w.Edge({{-1, 0}, {1, 0}}, 0.5f); }, {0, 1.5f}, 1.0f, 1},
      {"edge side past its radius", [](World& w) { w.Edge({{-1, 0}, {1, 0}}, 0.5f); }, {0, 1.51f}, 1.0f, 0},
      {"edge end cap at its radius", [](World& w) { w.Edge({{-1, 0}, {1, 0}}, 0.5f); }, {2.5f, 0}, 1.0f, 1},
      {"edge of no radius", [](World& w) { w.Edge({{-1, 0}, {1, 0}}, 0.0f); }, {0, 1.0f}, 1.0f, 1},
      {"box face touching", [](World& w) { w.Box({0, 0}, {2, 2}); }, {2, 0}, 1.0f, 1},
      {"box corner out of reach", [](World& w) { w.Box({0, 0}, {2, 2}); }, {1.8f, 1.8f}, 1.0f, 0},
      {"box corner in reach", [](World& w) { w.Box({0, 0}, {2, 2}); }, {1.7f, 1.7f}, 1.0f, 1},
      {"rotated box corner", [](World& w) { w.Box({0, 0}, {2, 2}, 45.0f); }, {2.4f, 0}, 1.0f, 1},
      {"rotated box beyond corner", [](World& w) { w.Box({0, 0}, {2, 2}, 45.0f); }, {2.45f, 0}, 1.0f, 0},
      {"query inside a box", [](World& w) { w.Box({0, 0}, {10, 10}); }, {1, 1}, 0.1f, 1},
      {"mask selects the layer", [](World& w) { w.Circle({0, 0}, 1.0f, 8); }, {0, 0}, 1.0f, 1},
      {"disabled collider", [](World& w) { w.Circle({0, 0}, 1.0f).SetEnabled(false); }, {0, 0}, 1.0f, 0},
      {"inactive object", [](World& w) { w.Circle({0, 0}, 1.0f).Object().SetActive(false); }, {0, 0}, 1.0f, 0},
      {"unsimulated body",
       [](World& w) { w.Circle({0, 0}, 1.0f).Object().AddComponent<Rigidbody2D>().simulated = false; }, {0, 0}, 1.0f,
       0},
      {"collider parked far away", [](World& w) { w.Circle({-1000, -1000}, 0.5f); }, {0, 0}, 50.0f, 0},
      {"parked collider found where it is", [](World& w) { w.Circle({-1000, -1000}, 0.5f); }, {-1000, -1001}, 0.5f,
       1},
      {"negative radius finds nothing", [](World& w) { w.Circle({0, 0}, 1.0f); }, {0, 0}, -1.0f, 0},
  };
  for (const Case& c : cases) {
    World w;
    c.build(w);
    // The step comes after the build so that the new colliders, and the scales, layers and flags
    // written straight into fields, are taken in before the query.
    w.Step();
    EXPECT_EQ(w.Overlap(c.point, c.radius), c.expected) << c.name;
  }
  World masked;
  masked.Circle({0, 0}, 1.0f, 8);
  masked.Step();
  // A mask has one bit per layer, so layer 8 answers to 1u << 8 and to no other single bit.
  EXPECT_EQ(masked.Overlap({0, 0}, 1.0f, 1u << 9), 0) << "mask of another layer";
  EXPECT_EQ(masked.Overlap({0, 0}, 1.0f, 1u << 8), 1);
}

// Distances are measured along the ray to the collider's surface. A ray that starts inside a shape
// hits it at distance 0, and since there is no surface point to take a normal from, the normal is
// the reversed ray direction.
TEST(PhysicsCases, RaycastHitsAtTheSurfaceWithItsNormal) {
  struct Case {
    const char* name;
    std::function<void(World&)> build;
    Vec2 origin, dir;
    float distance;
    int expected;
    float hitDistance;
    Vec2 normal;
  };
  // For the polyline cases the radius of 0.5 decides: from x = -5 the end cap at -0.5 is 4.5 away,
  // a start 0.2 off the line is already inside, and a parallel ray 0.6 off misses. The direction's
  // length does not matter: {0, 7} still reaches the circle at 5 - 1 = 4 world units.
  const std::vector<Case> cases = {
      {"circle", [](World& w) { w.Circle({5, 0}, 1.0f); }, {0, 0}, {1, 0}, 10, 1, 4.0f, {-1, 0}},
      {"circle out of range", [](World& w) { w.Circle({5, 0}, 1.0f); }, {0, 0}, {1, 0}, 3.9f, 0, 0, {}},
      {"starts inside a circle", [](World& w) { w.Circle({0, 0}, 1.0f); }, {0.5f, 0}, {1, 0}, 10, 1, 0.0f, {-1, 0}},
      {"box face", [](World& w) { w.Box({5, 0}, {2, 2}); }, {0, 0}, {1, 0}, 10, 1, 4.0f, {-1, 0}},
      {"box from above", [](World& w) { w.Box({0, 5}, {2, 2}); }, {0, 0}, {0, 1}, 10, 1, 4.0f, {0, -1}},
      {"starts inside a box", [](World& w) { w.Box({0, 0}, {2, 2}); }, {0, 0}, {0, 1}, 10, 1, 0.0f, {0, -1}},
      {"edge side at its radius", [](World& w) { w.Edge({{-5, 0}, {5, 0}}, 0.5f); }, {0, 5}, {0, -1}, 10, 1, 4.5f,
       {0, 1}},
      {"along a polyline, into its end cap", [](World& w) { w.Edge({{0, 0}, {10, 0}, {10, 10}}, 0.5f); }, {-5, 0},
       {1, 0}, 20, 1, 4.5f, {-1, 0}},
      {"along a polyline, starting on it", [](World& w) { w.Edge({{0, 0}, {10, 0}, {10, 10}}, 0.5f); }, {2, 0.2f},
       {1, 0}, 20, 1, 0.0f, {-1, 0}},
      {"parallel to a polyline beyond its radius", [](World& w) { w.Edge({{0, 0}, {10, 0}}, 0.5f); }, {-5, 0.6f},
       {1, 0}, 20, 0, 0, {}},
      {"edge of no radius", [](World& w) { w.Edge({{-5, 3}, {5, 3}}, 0.0f); }, {0, 0}, {0, 1}, 10, 1, 3.0f, {0, -1}},
      {"unnormalised direction", [](World& w) { w.Circle({0, 5}, 1.0f); }, {0, 0}, {0, 7}, 10, 1, 4.0f, {0, -1}},
      {"zero direction", [](World& w) { w.Circle({0, 0}, 1.0f); }, {0, 0}, {0, 0}, 10, 0, 0, {}},
      {"disabled collider", [](World& w) { w.Circle({5, 0}, 1.0f).SetEnabled(false); }, {0, 0}, {1, 0}, 10, 0, 0, {}},
      {"ray out of the grid to a parked collider", [](World& w) { w.Circle({1000, 0}, 1.0f); }, {0, 0}, {1, 0}, 2000,
       1, 999.0f, {-1, 0}},
  };
  for (const Case& c : cases) {
    World w;
    c.build(w);
    w.Step();
    std::array<RaycastHit2D, 4> hits{};
    const int n = w.physics.Raycast(c.origin, c.dir, c.distance, hits);
    ASSERT_EQ(n, c.expected) << c.name;
    // A miss writes no entry, so there is nothing in hits[0] to compare.
    if (n == 0) continue;
    EXPECT_NEAR(hits[0].distance, c.hitDistance, 1e-4f) << c.name;
    EXPECT_NEAR(hits[0].normal.x, c.normal.x, 1e-4f) << c.name;
    EXPECT_NEAR(hits[0].normal.y, c.normal.y, 1e-4f) << c.name;
    // The point must lie on the ray at the hit distance, so the direction is normalised here too.
    // The fraction is taken of the cast's full length: a hit at 4 in a cast of 10 gives 0.4.
    const Vec2 expectedPoint = c.origin + c.dir.Normalized() * c.hitDistance;
    EXPECT_NEAR(hits[0].point.x, expectedPoint.x, 1e-3f) << c.name;
    EXPECT_NEAR(hits[0].point.y, expectedPoint.y, 1e-3f) << c.name;
    EXPECT_NEAR(hits[0].fraction, c.hitDistance / c.distance, 1e-4f) << c.name;
  }
}

TEST(PhysicsCases, RayHitsAreOrderedAndAFullBufferReportsWhatItDropped) {
  World w;
  // The farther circle is made first, so the order of the hits can only be right if it follows
  // distance. The surfaces lie at 5.5 for this one, 2.5 for the next and 9 - 0.25 = 8.75 for the
  // polyline.
  auto& far = w.Circle({6, 0}, 0.5f);
  auto& near = w.Circle({3, 0}, 0.5f);
  w.Edge({{9, -2}, {9, 2}}, 0.25f);
  w.Step();
  std::array<RaycastHit2D, 4> hits{};
  ASSERT_EQ(w.physics.Raycast({0, 0}, {1, 0}, 20, hits), 3);
  EXPECT_EQ(hits[0].collider, &near);
  EXPECT_EQ(hits[1].collider, &far);
  EXPECT_NEAR(hits[2].distance, 8.75f, 1e-4f);
  EXPECT_EQ(w.physics.LastQueryDropped(), 0);

  // A two-entry buffer keeps the nearest two; an entry the cast did not
  // fill keeps what an older cast left there.
  std::array<RaycastHit2D, 3> small{};
  // This entry lies past the two-entry span below, so the mark shows whether a cast writes beyond
  // the span it was given.
  small[2].distance = 42.0f;
  std::span<RaycastHit2D> two(small.data(), 2);
  ASSERT_EQ(w.physics.Raycast({0, 0}, {1, 0}, 20, two), 2);
  EXPECT_EQ(small[0].collider, &near);
  EXPECT_EQ(small[1].collider, &far);
  EXPECT_EQ(w.physics.LastQueryDropped(), 1);
  // Two separate counts: LastQueryDropped tells how many hits the latest query left out, while
  // OverflowedQueries adds up the queries that ran out of room.
  EXPECT_EQ(w.physics.OverflowedQueries(), 1u);
  // At y = 5 the ray passes above both circles and the polyline's top. The count of 0 is the only
  // sign of that, because the buffer still holds the earlier hits; a caller must read no further
  // than the count.
  ASSERT_EQ(w.physics.Raycast({0, 5}, {1, 0}, 20, two), 0);
  EXPECT_EQ(small[0].collider, &near) << "entries past the count are left alone";
  EXPECT_EQ(small[2].distance, 42.0f);

  std::array<Collider2D*, 1> one{};
  // Within 7 of the origin lie the circles at 2.5 and 5.5, but not the polyline at 8.75. One fits
  // and one is dropped, which makes this the second overflowed query; the empty cast before it
  // added none.
  ASSERT_EQ(w.physics.OverlapCircle({0, 0}, 7.0f, one), 1);
  EXPECT_EQ(one[0], &near) << "the nearest collider is kept";
  EXPECT_EQ(w.physics.LastQueryDropped(), 1);
  EXPECT_EQ(w.physics.OverflowedQueries(), 2u);
}

// Colliders at one distance come in the order they joined, whatever their
// place in the arena, and a buffer that ends among them keeps those that
// joined first: both for a handful found and for many.
TEST(PhysicsCases, EqualDistancesComeInJoiningOrderWhereverTheBufferEnds) {
  // The circles on the ring all have radius 0.5 and so lie at one distance, 5 - 0.5 = 4.5, from
  // the origin. Only the order in which they joined can rank them.
  World w;
  // A ring at exactly 5 (x and y whole), made in a scrambled order, with
  // nearer and farther ones among them; the farther ones on layer 1.
  const Vec2 ring[] = {{4, -3}, {0, 5}, {-3, -4}, {5, 0}, {-4, 3}, {3, 4}, {0, -5}, {-5, 0}, {4, 3}, {-3, 4}, {3, -4}, {-4, -3}};
  std::vector<Collider2D*> nearest, tied, farthest;
  for (int i = 0; i < 12; ++i) {
    tied.push_back(&w.Circle(ring[i], 0.5f));
    // Made in between the tied ones so that joining order and distance disagree. For i = 0, 3, 6
    // and 9 the centres are {-1, 0}, {1, 1}, {-1, 2} and {1, 3}, whose squared lengths 1, 2, 5 and
    // 10 differ, so none of these tie.
    if (i % 3 == 0) nearest.push_back(&w.Circle({static_cast<float>(i % 2 ? 1 : -1), static_cast<float>(i / 3)}, 0.2f));
    if (i % 3 == 1) farthest.push_back(&w.Circle({0, 8.0f + static_cast<float>(i)}, 0.5f, 1));
  }
  w.Step();
  // The near ones are at different distances: order them by it.
  std::sort(nearest.begin(), nearest.end(), [](const Collider2D* a, const Collider2D* b) {
    // Centres may stand in for surfaces here because these circles share one radius.
    return a->Object().transform.localPosition.SqrLength() < b->Object().transform.localPosition.SqrLength();
  });
  // Mask 1 takes layer 0 alone, with 4 near and 12 tied circles; mask 3 adds layer 1 and its 4 far
  // ones, making 20.
  for (const uint32_t mask : {1u, 3u}) {
    std::vector<Collider2D*> expected = nearest;
    expected.insert(expected.end(), tied.begin(), tied.end());
    if (mask == 3u) expected.insert(expected.end(), farthest.begin(), farthest.end());
    // Each buffer size is tried, so the cut falls before, among and after the tied ones. With k =
    // 6 the four near circles stay, followed by the first two of the ring, {4, -3} and {0, 5}.
    for (size_t k = 1; k <= expected.size(); ++k) {
      std::array<Collider2D*, 32> out{};
      ASSERT_EQ(w.physics.OverlapCircleNearest({0, 0}, 30.0f, std::span(out.data(), k), mask), static_cast<int>(k));
      for (size_t i = 0; i < k; ++i) EXPECT_EQ(out[i], expected[i]) << "mask " << mask << ", buffer " << k << ", rank " << i;
    }
  }
}

TEST(PhysicsCases, NearestOnlyAndAnyHitQueriesAnswerWithoutCountingOverflow) {
  World w;
  auto& far = w.Circle({6, 0}, 0.5f);
  auto& near = w.Circle({3, 0}, 0.5f);
  w.Step();
  std::array<RaycastHit2D, 1> one{};
  ASSERT_EQ(w.physics.RaycastNearest({0, 0}, {1, 0}, 20, one), 1);
  EXPECT_EQ(one[0].collider, &near);
  std::array<Collider2D*, 1> pellet{};
  // From x = 7 the circle at 6 is 0.5 away and the one at 3 is 3.5 away. Both are in reach, so the
  // single entry must go to the first.
  ASSERT_EQ(w.physics.OverlapCircleNearest({7, 0}, 5.0f, pellet), 1);
  EXPECT_EQ(pellet[0], &far);
  EXPECT_EQ(w.physics.OverflowedQueries(), 0u) << "leaving out the farther ones was asked for";

  struct Case {
    Vec2 origin, dir;
    float distance;
    bool hit;
  } cases[] = {
      {{0, 0}, {1, 0}, 20, true},   // through both
      {{0, 0}, {1, 0}, 2.4f, false},  // stops short of the first
      {{0, 0}, {-1, 0}, 20, false},   // away from both
      {{3, 0}, {0, 1}, 1, true},      // starts inside one
      {{0, 0}, {0, 0}, 20, false},    // no direction
  };
  // The answer is only yes or no, so there is no buffer to overflow. The cast of 2.4 ends just
  // short of the nearer surface at 2.5.
  for (const Case& c : cases)
    EXPECT_EQ(w.physics.RaycastAny(c.origin, c.dir, c.distance), c.hit) << c.origin.x << "," << c.dir.x;
  EXPECT_EQ(w.physics.OverflowedQueries(), 0u);
  EXPECT_EQ(w.physics.LastQueryDropped(), 0);
}

TEST(PhysicsCases, ChangesThroughTheEngineAreSeenBeforeTheNextStep) {
  World w;
  auto& pellet = w.Circle({0, 0}, 0.25f, 12);
  auto& body = pellet.Object().AddComponent<Rigidbody2D>();
  auto& tail = w.Edge({{-5, 3}, {5, 3}}, 0.5f);
  w.Step();
  // The tail's lower side is at y = 3 - 0.5 = 2.5, out of a reach of 1, so the one collider found
  // is the pellet.
  ASSERT_EQ(w.Overlap({0, 0}, 1.0f), 1);

  // From here to the end no step is taken: a position set through the body, new points and
  // switching a collider off or on must each reach the queries by themselves.
  body.SetPosition({-1000, -1000});
  EXPECT_EQ(w.Overlap({0, 0}, 1.0f), 0) << "a pellet sent back to the pool is gone at once";
  EXPECT_EQ(w.Overlap({-1000, -1000}, 1.0f), 1);

  const std::array<Vec2, 2> moved{Vec2{-5, 0}, Vec2{5, 0}};
  tail.SetPoints(moved);
  // The pellet has left, so the single find must be the tail in its new place. The ray below
  // confirms its upper side at y = 0.5, which is 4.5 below the start.
  EXPECT_EQ(w.Overlap({0, 0}, 0.1f), 1) << "a reshaped tail is found where it now lies";
  std::array<RaycastHit2D, 2> hits{};
  ASSERT_EQ(w.physics.Raycast({0, 5}, {0, -1}, 10, hits), 1);
  EXPECT_NEAR(hits[0].distance, 4.5f, 1e-4f);

  tail.SetEnabled(false);
  EXPECT_EQ(w.Overlap({0, 0}, 0.1f), 0);
  tail.SetEnabled(true);
  EXPECT_EQ(w.Overlap({0, 0}, 0.1f), 1);

  // A false result does not mean that the old shape was kept: the collider now has the default two
  // points instead of the tail's.
  EXPECT_FALSE(tail.SetPoints(std::span<const Vec2>{}));
  ASSERT_EQ(tail.PointCount(), 2);
  EXPECT_EQ(tail.Points()[0], Vec2(-0.5f, 0.0f)) << "fewer than two points give the default shape";
}

// A tail that shortens leaves pieces of its block unused; a rebuild of the
// grid in between files them nowhere, so when the tail grows back over the
// same ground they must be filed again, however little they moved.
TEST(PhysicsCases, PiecesUsedAgainAfterARebuildAreFoundAgain) {
  World w;
  auto& tail = w.Edge({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0.5f);
  w.Step();
  // The point lies on the side from {10, 10} to {0, 10}, the last of the three segments and one of
  // those that the shorter tail gives up.
  ASSERT_EQ(w.Overlap({5, 10}, 0.1f), 1);
  const std::array<Vec2, 2> shorter{Vec2{0, 0}, Vec2{10, 0}};
  tail.SetPoints(shorter);
  EXPECT_EQ(w.Overlap({5, 10}, 0.1f), 0);
  w.physics.SyncTransforms();  // a rebuild while those pieces are unused
  const std::array<Vec2, 4> back{Vec2{0, 0}, Vec2{10, 0}, Vec2{10, 10}, Vec2{0, 10}};
  tail.SetPoints(back);
  // Points no query has asked from yet: the last one's find is not reused.
  EXPECT_EQ(w.Overlap({6, 10}, 0.1f), 1) << "before the next step";
  w.Step();
  EXPECT_EQ(w.Overlap({4, 10}, 0.1f), 1) << "after it";
}

// An AI casts several rays from its head, which lies on its own tail: each
// query from that point must see the tail as it is now, not as the last one did.
TEST(PhysicsCases, QueriesFromOnePointFollowWhatHoldsIt) {
  World w;
  auto& tail = w.Edge({{-5, 0}, {0, 0}, {0, 5}}, 0.5f);
  auto& other = w.Edge({{0, -5}, {0, 0.2f}, {5, 0.2f}}, 0.5f);
  w.Step();
  const Vec2 head{0, 0.1f};
  std::array<RaycastHit2D, 4> hits{};
  // The head lies on both centre lines, at distance 0 from each polyline, so both are hit at 0 and
  // the test does not rely on which comes first.
  ASSERT_EQ(w.physics.Raycast(head, {-1, 0}, 10, hits, kAllLayers), 2);
  EXPECT_EQ(hits[0].distance, 0.0f);
  EXPECT_EQ(hits[1].distance, 0.0f);

  const std::array<Vec2, 3> away{Vec2{-5, 3}, Vec2{0, 3}, Vec2{0, 8}};
  // No step follows, so anything remembered about which colliders hold this point must be dropped
  // by the reshaping itself. The tail now starts at y = 3, and the ray meets its cap after 3 - 0.5
  // - 0.1 = 2.4.
  tail.SetPoints(away);
  ASSERT_EQ(w.physics.Raycast(head, {0, 1}, 10, hits), 2) << "the tail moved off the point";
  EXPECT_EQ(hits[0].collider, &other);
  EXPECT_EQ(hits[0].distance, 0.0f);
  EXPECT_EQ(hits[1].collider, &tail);
  EXPECT_NEAR(hits[1].distance, 2.4f, 1e-4f);

  other.SetEnabled(false);
  ASSERT_EQ(w.physics.Raycast(head, {0, 1}, 10, hits), 1) << "what held the point was disabled";
  EXPECT_EQ(hits[0].collider, &tail);
  other.SetEnabled(true);
  // The layer is a plain field, so this change is followed by a step before it is queried, unlike
  // the calls to SetPoints and SetEnabled above.
  other.Object().layer = 3;
  w.Step();
  EXPECT_EQ(w.physics.Raycast(head, {0, 1}, 10, hits, 1u << 3), 1);
  EXPECT_EQ(w.physics.Raycast(head, {0, 1}, 10, hits, 1u << 0), 1) << "its layer left the mask";
  EXPECT_EQ(hits[0].collider, &tail);
  // A radius of 0 asks which colliders contain the point. The tail is 2.4 away and the other
  // polyline still holds it, but only on layer 3.
  EXPECT_EQ(w.Overlap(head, 0.0f, 1u << 0), 0);
  EXPECT_EQ(w.Overlap(head, 0.0f, 1u << 3), 1);
}

// Each step first works out the new velocity from force and drag and then moves the body by that
// new velocity. With dt = 0.5 the pushed body gains 4 / 2 * 0.5 = 1 and moves 0.5 in the same
// step; the dragged one slows from 2 to 1.333 and moves 0.667.
TEST(PhysicsCases, BodiesIntegrateVelocityForceAndDrag) {
  World w;
  auto& moving = w.Obj("moving", {0, 0}).AddComponent<Rigidbody2D>();
  moving.velocity = {2, 0};
  auto& dragged = w.Obj("dragged", {0, 0}).AddComponent<Rigidbody2D>();
  dragged.velocity = {2, 0};
  dragged.linearDrag = 1.0f;
  auto& pushed = w.Obj("pushed", {0, 0}).AddComponent<Rigidbody2D>();
  pushed.mass = 2.0f;
  auto& kinematic = w.Obj("kinematic", {0, 0}).AddComponent<Rigidbody2D>();
  kinematic.bodyType = BodyType::Kinematic;
  kinematic.velocity = {0, 1};
  kinematic.linearDrag = 5.0f;
  auto& parked = w.Obj("parked", {0, 0}).AddComponent<Rigidbody2D>();
  parked.velocity = {1, 1};
  parked.simulated = false;

  pushed.AddForce({4, 0});
  w.scene.Step(0.5f);
  EXPECT_FLOAT_EQ(moving.Position().x, 1.0f);
  EXPECT_FLOAT_EQ(dragged.velocity.x, 2.0f / 1.5f) << "v <- v / (1 + dt * drag)";
  EXPECT_FLOAT_EQ(dragged.Position().x, 2.0f / 1.5f * 0.5f);
  EXPECT_FLOAT_EQ(pushed.velocity.x, 1.0f) << "force / mass * dt";
  EXPECT_FLOAT_EQ(pushed.Position().x, 0.5f);
  EXPECT_FLOAT_EQ(kinematic.velocity.y, 1.0f) << "kinematic bodies have no drag";
  // Being unsimulated stops the body altogether, even though its velocity is set.
  EXPECT_EQ(parked.Position(), Vec2(0, 0));

  w.scene.Step(0.5f);
  EXPECT_FLOAT_EQ(pushed.velocity.x, 1.0f) << "a force acts for one step";

  const Vec2 before = dragged.Position(), speed = dragged.velocity;
  w.scene.Step(0.0f);
  // The body covered 1 in each of the two half-second steps and nothing in the empty one.
  EXPECT_EQ(moving.Position(), Vec2(2, 0)) << "a step of no time moves nothing";
  EXPECT_EQ(dragged.Position(), before);
  EXPECT_EQ(dragged.velocity, speed);
}

// A body is stopped when it has drag, was not pushed in this step and ends below the rest speed.
// Here one second at drag 1 halves the speed, so 1.5 times the rest speed falls to 0.75 times and
// is set to zero before the body moves.
TEST(PhysicsCases, CoastingDraggedBodiesComeToRest) {
  World w;
  auto& coasting = w.Obj("coasting", {0, 0}).AddComponent<Rigidbody2D>();
  coasting.linearDrag = 1.0f;
  coasting.velocity = {kRestSpeed * 1.5f, 0};  // below the rest speed after this step's drag
  auto& nudged = w.Obj("nudged", {0, 0}).AddComponent<Rigidbody2D>();
  nudged.linearDrag = 1.0f;
  auto& undragged = w.Obj("undragged", {0, 0}).AddComponent<Rigidbody2D>();
  undragged.velocity = {kRestSpeed * 0.5f, 0};

  // Drag also acts on the speed the push gives: half the rest speed becomes a quarter of it. That
  // is below the limit, yet the body moves, because stopping it in the step of the push would make
  // small forces useless.
  nudged.AddForce({kRestSpeed * 0.5f, 0});  // a push smaller than the rest speed still moves it
  w.scene.Step(1.0f);
  EXPECT_EQ(coasting.velocity, Vec2(0, 0));
  EXPECT_EQ(coasting.Position(), Vec2(0, 0)) << "a body coming to rest does not move in that step";
  EXPECT_FLOAT_EQ(nudged.velocity.x, kRestSpeed * 0.25f);
  EXPECT_FLOAT_EQ(nudged.Position().x, kRestSpeed * 0.25f);
  EXPECT_FLOAT_EQ(undragged.velocity.x, kRestSpeed * 0.5f) << "without drag nothing slows a body";

  w.scene.Step(1.0f);
  EXPECT_EQ(nudged.velocity, Vec2(0, 0)) << "coasting after the push, it comes to rest";
  EXPECT_FLOAT_EQ(nudged.Position().x, kRestSpeed * 0.25f);
}

TEST(PhysicsCases, BodiesBelowAParentMoveInTheWorldAsRootBodiesDo) {
  // Pellets hang scaled from a pool that is only moved; others hang from a
  // turned, scaled parent. Each moves by its world velocity, and its circle
  // is found where it went.
  World w;
  SceneObject& pool = w.Obj("pool", {3, -2});
  SceneObject& turned = w.Obj("turned", {-5, 1});
  turned.transform.localRotation = 90.0f;
  turned.transform.localScale = {2, 2};
  struct Case {
    SceneObject* parent;
    Vec2 scale;
  };
  // The first case is a body without a parent, the reference the other three must match.
  const Case cases[] = {{nullptr, {1, 1}}, {&pool, {1, 1}}, {&pool, {0.8f, 0.8f}}, {&turned, {1, 1}}};
  std::vector<Rigidbody2D*> bodies;
  std::vector<Vec2> starts;
  for (size_t k = 0; k < std::size(cases); ++k) {
    SceneObject& o = w.scene.CreateObject("pellet", cases[k].parent);
    o.transform.localScale = cases[k].scale;
    const Vec2 start{10.0f * static_cast<float>(k), 20.0f};
    // This sets the world position, whatever the parent's place, turn and scale, so the starts are
    // 10 apart in the world and the small queries below can each find only one pellet.
    o.SetPosition(start);
    auto& b = o.AddComponent<Rigidbody2D>();
    b.velocity = {1.5f, -3.0f};
    o.AddComponent<CircleCollider2D>().radius = 0.25f;
    bodies.push_back(&b);
    starts.push_back(start);
  }
  for (int i = 0; i < 30; ++i) w.scene.Step(0.1f);
  std::array<Collider2D*, 4> found{};
  for (size_t k = 0; k < bodies.size(); ++k) {
    // Thirty steps of 0.1 are three units of time, so each body should have moved by {4.5, -9};
    // the second goes from {10, 20} to {14.5, 11}. The velocity is in world terms, so the parent
    // that is turned and doubled in size must not bend or stretch the path.
    const Vec2 expected = starts[k] + Vec2{1.5f, -3.0f} * 3.0f;
    EXPECT_NEAR(bodies[k]->Position().x, expected.x, 1e-3f) << "case " << k;
    EXPECT_NEAR(bodies[k]->Position().y, expected.y, 1e-3f) << "case " << k;
    ASSERT_EQ(w.physics.OverlapCircle(expected, 0.05f, found), 1) << "case " << k;
    EXPECT_EQ(&found[0]->Object(), &bodies[k]->Object());
  }
  // The pool moves: its resting pellets are found at their new places.
  for (Rigidbody2D* b : bodies) b->velocity = {};
  pool.transform.localPosition += Vec2{0, 5};
  w.scene.Step(0.1f);
  // The move of {4.5, -9} plus the pool's {0, 5} gives {4.5, -4}. The pellet's own transform was
  // not written to, so its collider has to follow the parent's, and the next line checks that it
  // has left its old place.
  EXPECT_EQ(w.physics.OverlapCircle(starts[1] + Vec2{4.5f, -4.0f}, 0.05f, found), 1);
  EXPECT_EQ(w.physics.OverlapCircle(starts[1] + Vec2{4.5f, -9.0f}, 0.05f, found), 0);
}

// --- Trigger enters ----------------------------------------------------------

struct Contacts : Component {
  // Both pointers are borrowed and may stay null, in which case that record is not kept. A vector
  // set here must outlive the steps that can raise contacts.
  std::vector<const Collider2D*>* log = nullptr;
  std::vector<std::string>* order = nullptr;
  void OnTriggerEnter2D(Collider2D& other) override {
    if (log) log->push_back(&other);
    // The listener's name comes first, then the collider it met: "a>tail" means that a heard about
    // the tail.
    if (order) order->push_back(Object().Name() + ">" + other.Object().Name());
  }
};

struct Head {
  SceneObject* obj;
  CircleCollider2D* collider;
  Rigidbody2D* body;
  // The log is pointed at this vector by the tests once they hold the Head, not inside MakeHead,
  // because a returned object may live at another address than the local it came from.
  std::vector<const Collider2D*> heard;
};

Head MakeHead(World& w, const char* name, Vec2 at, std::vector<std::string>* order = nullptr) {
  Head h;
  h.obj = &w.Obj(name, at, 11);
  h.body = &h.obj->AddComponent<Rigidbody2D>();
  h.collider = &h.obj->AddComponent<CircleCollider2D>();
  h.collider->isTrigger = true;
  h.collider->radius = 0.5f;
  auto& c = h.obj->AddComponent<Contacts>();
  c.order = order;
  return h;
}

TEST(PhysicsContacts, EnterFiresOnceForBothSidesUntilThePairSeparates) {
  World w;
  Head a = MakeHead(w, "a", {0, 0});
  // The radii add up to 1, so centres 0.9 apart overlap, and no movement is needed for the first
  // enter.
  Head b = MakeHead(w, "b", {0.9f, 0});  // overlaps at creation
  a.obj->GetComponent<Contacts>()->log = &a.heard;
  b.obj->GetComponent<Contacts>()->log = &b.heard;
  w.Step();
  ASSERT_EQ(a.heard.size(), 1u);
  ASSERT_EQ(b.heard.size(), 1u);
  EXPECT_EQ(a.heard[0], b.collider);
  EXPECT_EQ(b.heard[0], a.collider);

  w.Step();
  EXPECT_EQ(a.heard.size(), 1u) << "staying in contact raises nothing";
  // The step after this is what lets the world see the pair apart. Without it the move back to a
  // distance of 1.0 would look like one unbroken contact and raise nothing.
  b.obj->transform.localPosition = {5, 0};
  w.Step();
  b.obj->transform.localPosition = {1.0f, 0};  // touching counts
  w.Step();
  EXPECT_EQ(a.heard.size(), 2u) << "re-entry after separation";
  EXPECT_EQ(b.heard.size(), 2u);

  // Neither head moves here. A step with the collider disabled is enough to end the contact, so
  // enabling it again counts as a new meeting.
  b.collider->SetEnabled(false);
  w.Step();
  b.collider->SetEnabled(true);
  w.Step();
  EXPECT_EQ(a.heard.size(), 3u) << "a collider that rejoins the world enters again";
}

TEST(PhysicsContacts, RulesDecideWhichPairsRaiseEnters) {
  struct Case {
    const char* name;
    std::function<void(World&, Head&, Collider2D&)> setup;
    bool enters;
  };
  const std::vector<Case> cases = {
      {"head trigger meets a static tail", [](World&, Head&, Collider2D&) {}, true},
      {"ignored pair", [](World& w, Head& h, Collider2D& t) { w.physics.IgnoreCollision(*h.collider, t); }, false},
      {"ignored, while other pairs of the head are made and undone",
       [](World& w, Head& h, Collider2D& t) {
         // The spare circle stays out of the head's reach and only serves to add and remove other
         // ignored pairs. Undoing those, even one that was not there, must leave the tail's entry
         // as it was.
         auto& spare = w.Circle({20, 20}, 0.5f);
         w.physics.IgnoreCollision(*h.collider, t);
         w.physics.IgnoreCollision(*h.collider, spare, false);  // never made
         w.physics.IgnoreCollision(*h.collider, spare);
         w.physics.IgnoreCollision(spare, *h.collider, false);
       },
       false},
      {"ignored, then no longer",
       [](World& w, Head& h, Collider2D& t) {
         w.physics.IgnoreCollision(*h.collider, t);
         // The colliders are named in the other order than when the pair was ignored: a pair is
         // the same from either side.
         w.physics.IgnoreCollision(t, *h.collider, false);
       },
       true},
      {"layers that do not collide", [](World& w, Head&, Collider2D&) { w.physics.SetLayerCollision(11, 8, false); },
       false},
      {"unsimulated body", [](World&, Head& h, Collider2D&) { h.body->simulated = false; }, false},
      {"disabled body", [](World&, Head& h, Collider2D&) { h.body->SetEnabled(false); }, false},
      {"neither is a trigger", [](World&, Head& h, Collider2D&) { h.collider->isTrigger = false; }, false},
      {"disabled head collider", [](World&, Head& h, Collider2D&) { h.collider->SetEnabled(false); }, false},
  };
  for (const Case& c : cases) {
    World w;
    Head h = MakeHead(w, "head", {0, 0});
    h.obj->GetComponent<Contacts>()->log = &h.heard;
    SceneObject& tailObj = w.Obj("tail", {}, 8);
    auto& tail = tailObj.AddComponent<EdgeCollider2D>();
    const std::array<Vec2, 3> pts{Vec2{-3, 0.7f}, Vec2{3, 0.7f}, Vec2{3, 4}};
    tail.SetPoints(pts);
    tail.edgeRadius = 0.25f;
    std::vector<const Collider2D*> tailHeard;
    tailObj.AddComponent<Contacts>().log = &tailHeard;
    w.Step();  // creation steps run here; the pair is judged at the next step
    // The head starts 0.7 from the tail's line, within 0.5 + 0.25 = 0.75, so the two already
    // touch. Whatever that first step raised is thrown away to leave only what the case itself
    // causes.
    h.heard.clear();
    tailHeard.clear();
    // The pair has to be apart before the rule is set, or coming back would be no new contact and
    // each case would count zero, whatever the rule.
    h.obj->transform.localPosition = {0, 5};
    w.Step();
    c.setup(w, h, tail);
    h.obj->transform.localPosition = {0, 0};
    w.Step();
    EXPECT_EQ(h.heard.size(), c.enters ? 1u : 0u) << c.name;
    // The tail has no body and is no trigger, but it hears the contact on the same terms as the
    // head does.
    EXPECT_EQ(tailHeard.size(), c.enters ? 1u : 0u) << c.name;
  }
}

TEST(PhysicsContacts, HeadOnPairsAreDispatchedBeforeTailContacts) {
  std::vector<std::string> order;
  World w;
  SceneObject& tailObj = w.Obj("tail", {}, 8);
  auto& tail = tailObj.AddComponent<EdgeCollider2D>();
  const std::array<Vec2, 2> pts{Vec2{-10, 0}, Vec2{10, 0}};
  tail.SetPoints(pts);
  tail.edgeRadius = 0.25f;
  MakeHead(w, "a", {0, 0.5f}, &order);  // joins first, touches the tail
  MakeHead(w, "b", {5, 5}, &order);
  MakeHead(w, "c", {5.8f, 5}, &order);  // b and c meet head-on
  // Head a touches the tail (0.5 is within 0.5 + 0.25), and b and c overlap at 0.8 apart, all in
  // this one step. The tail and a joined before the others, so joining order alone would put their
  // contact first; only its kind places it last.
  w.Step();
  const std::vector<std::string> expected = {"b>c", "c>b", "a>tail"};
  EXPECT_EQ(order, expected);
}

TEST(PhysicsContacts, ABodyOnAParentHearsItsChildCollidersContacts) {
  World w;
  SceneObject& snake = w.Obj("snake", {0, 0});
  // The snake has the body but no collider, and its child has the trigger but no body. A contact
  // of the child's collider must reach components on both objects.
  snake.AddComponent<Rigidbody2D>();
  std::vector<const Collider2D*> snakeHeard, headHeard;
  snake.AddComponent<Contacts>().log = &snakeHeard;
  SceneObject& head = w.scene.CreateObject("head", &snake);
  auto& trigger = head.AddComponent<CircleCollider2D>();
  trigger.isTrigger = true;
  head.AddComponent<Contacts>().log = &headHeard;
  // The wall spans x from 0 to 1, so the head at the origin touches it whatever radius the circle
  // starts with.
  auto& wall = w.Box({0.5f, 0}, {1, 1});
  w.Step();
  EXPECT_EQ(trigger.AttachedRigidbody(), snake.GetComponent<Rigidbody2D>());
  ASSERT_EQ(headHeard.size(), 1u);
  ASSERT_EQ(snakeHeard.size(), 1u);
  EXPECT_EQ(snakeHeard[0], &wall);
}

}  // namespace

namespace {

TEST(PhysicsLifetime, AWorldMadeAfterItsCollidersAdoptsThemAndLeavesThemCleanly) {
  Scene scene;
  SceneObject& o = scene.CreateObject("pellet");
  auto& c = o.AddComponent<CircleCollider2D>();
  o.AddComponent<Rigidbody2D>().velocity = {1, 0};
  scene.Step(0.5f);  // live, but there is no world yet: nothing moves
  EXPECT_EQ(o.Position(), Vec2(0, 0));
  {
    PhysicsWorld world(scene);
    EXPECT_EQ(PhysicsWorld::Of(scene), &world);
    // The count is checked before any step, so the constructor itself must take in the colliders
    // already in the scene.
    EXPECT_EQ(world.ColliderCount(), 1);
    scene.Step(0.5f);
    EXPECT_FLOAT_EQ(o.Position().x, 0.5f);
    std::array<Collider2D*, 2> out{};
    EXPECT_EQ(world.OverlapCircle({0.5f, 0}, 0.1f, out), 1);
  }
  EXPECT_EQ(PhysicsWorld::Of(scene), nullptr);
  scene.Step(0.5f);  // no physics phase any more
  EXPECT_FLOAT_EQ(o.Position().x, 0.5f);
  // The collider and its object outlive the world they had joined. Disabling and destroying them
  // now must not reach back into the world that is gone.
  c.SetEnabled(false);
  o.Destroy();
  scene.Step(0.5f);
}

TEST(PhysicsLifetime, DestroyedCollidersAndBodiesLeaveTheWorld) {
  World w;
  auto& a = w.Circle({0, 0}, 1.0f);
  auto& b = w.Circle({0, 0}, 1.0f);
  auto& body = b.Object().AddComponent<Rigidbody2D>();
  // The ignored pair gives the world a record naming a collider that is about to be destroyed. It
  // has no effect on queries, so both circles are still counted below.
  w.physics.IgnoreCollision(a, b);
  w.Step();
  ASSERT_EQ(w.Overlap({0, 0}, 0.5f), 2);
  a.Object().Destroy();
  w.Step();  // destroyed at the frame's end
  EXPECT_EQ(w.Overlap({0, 0}, 0.5f), 1);
  EXPECT_EQ(w.physics.ColliderCount(), 1);
  // The body is moving when it is destroyed, so a world that still held on to it would try to move
  // it in the following steps.
  body.velocity = {2, 0};
  b.Object().Destroy();
  w.Step();
  w.Step();
  // The wide radius covers anywhere the body could have drifted to, so a count of 0 means that it
  // is gone and not merely elsewhere.
  EXPECT_EQ(w.Overlap({0, 0}, 100.0f), 0);
}

}  // namespace
