#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ArenaFixture.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

using namespace vorple;
using vorple::test::ArenaFixture;

namespace {

class Pool : public ArenaFixture {};

bool Contains(const std::vector<Collectible*>& v, const Collectible* c) {
  return std::find(v.begin(), v.end(), c) != v.end();
}

}  // namespace

TEST_F(Pool, MakesTheWholeStockIdleAndParked) {
  Build(50, 0);
  EXPECT_EQ(pool->colCount, 50);
  EXPECT_EQ(pool->IdleCount(), 50);
  EXPECT_EQ(pool->InAreaCount() + pool->OutsideAreaCount(), 0);
  for (Collectible* c : pool->Stock()) {
    EXPECT_EQ(c->Object().Position(), (engine::Vec2{-1000, -1000}));
    EXPECT_EQ(c->Point(), 3);
    EXPECT_EQ(c->Object().Parent(), &pool->Object());
    EXPECT_FALSE(c->collider->Enabled()) << "a parked pellet takes no part in physics";
    EXPECT_EQ(c->Object().layer, GameLayers::Collectible.Value());
    const float s = c->Object().transform.localScale.x;
    EXPECT_GE(s, 0.75f);
    EXPECT_LE(s, 1.1f);
    EXPECT_EQ(c->Object().transform.localScale.y, s);
  }
  ExpectStockSound();
}

TEST_F(Pool, HandsOutTheOldestIdlePelletAndTouchesNoPlacedOne) {
  Build(5, 0);
  MoveCamera({500, 500});  // every placed pellet far away: a reclaim would take it
  Collectible* placed = Place({1, 1});
  Collectible* second = pool->Stock()[1];
  EXPECT_EQ(placed, pool->Stock()[0]);
  EXPECT_EQ(pool->GetCollectible(), second);
  EXPECT_EQ(placed->GetPlace(), Collectible::Place::InArea);
  EXPECT_EQ(placed->Object().Position(), (engine::Vec2{1, 1}));
  second->Initialize({2, 2}, nullptr);
  // An eaten pellet queues behind those that were idle before it.
  pool->ReturnCollectible(placed);
  EXPECT_EQ(pool->GetCollectible(), pool->Stock()[2]);
}

TEST_F(Pool, PlacementFilesByTheArenaEdgeAndKeepsTheFiling) {
  Build(4, 0);
  Collectible* in = Place({19.9f, -19.9f});
  Collectible* onEdge = Place({20.0f, 0.0f});  // the edge itself is outside
  Collectible* out = Place({25.0f, 3.0f});
  EXPECT_TRUE(in->InsideOfArea());
  EXPECT_FALSE(onEdge->InsideOfArea());
  EXPECT_TRUE(Contains(pool->collectiblesInArea, in));
  EXPECT_EQ(pool->collectiblesOutsideOfArea, (std::vector<Collectible*>{onEdge, out}));
  // Drifting back inside does not re-file it; it leaves the outside list
  // only when eaten or reclaimed.
  out->Object().SetPosition({0, 0});
  EXPECT_EQ(pool->OutsideAreaCount(), 2);
  pool->ReturnCollectible(out);
  EXPECT_EQ(pool->collectiblesOutsideOfArea, (std::vector<Collectible*>{onEdge}));
  EXPECT_EQ(out->Object().Position(), (engine::Vec2{-1000, -1000}));
  EXPECT_EQ(out->rigid->velocity, (engine::Vec2{}));
  EXPECT_FALSE(out->collider->Enabled());
  EXPECT_TRUE(in->collider->Enabled());
  ExpectStockSound();
}

TEST_F(Pool, InitializeScattersAndGotoPositionPulls) {
  Build(2, 0);
  engine::Sprite red;
  red.texture = "Red";
  Collectible* c = Place({5, 5}, &red);
  EXPECT_EQ(c->rigid->linearDrag, 1.0f);
  EXPECT_EQ(c->spriteRenderer->sprite, red);
  const engine::Vec2 push = c->rigid->PendingForce();
  EXPECT_GT(push.Length(), 0.0f);
  EXPECT_LE(push.Length(), 250.0f + 1e-3f);

  c->GotoPosition({5, 9}, 6.0f);  // eater straight above, moving at 6
  EXPECT_EQ(c->rigid->linearDrag, 3.0f);
  EXPECT_NEAR(c->rigid->velocity.x, 0.0f, 1e-5f);
  EXPECT_NEAR(c->rigid->velocity.y, 12.0f, 1e-5f);
}

// With nothing idle a hand-out takes back far pellets: outside-filed ones
// first, in placement order, then in-area ones, at most 100 in one go, none
// within 50 of the camera (exactly 50 counts as near).
TEST_F(Pool, ReclaimWhenNothingIsIdle) {
  struct Case {
    const char* what;
    int farOutside, nearOutside, farInside, nearInside;
    int reclaimedOutside, reclaimedInside;  // taken back by one hand-out
  };
  const std::vector<Case> cases = {
      {"everything near: nothing comes back", 0, 3, 0, 4, 0, 0},
      {"150 far outside: the first 100, none inside", 150, 0, 0, 5, 100, 0},
      {"30 far outside, 200 far inside: 30 and 70", 30, 0, 200, 0, 30, 70},
      {"near ones are skipped, not counted", 10, 20, 5, 20, 10, 5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const int total = k.farOutside + k.nearOutside + k.farInside + k.nearInside;
    Build(total, 0);
    // The camera sits off the arena's top-right corner; "near" pellets lie
    // within 50 of it (one exactly at 50), "far" ones beyond.
    const engine::Vec2 cam{40, 40};
    MoveCamera(cam);
    std::vector<Collectible*> farOut, farIn, nearOnes;
    for (int i = 0; i < k.nearOutside; ++i) nearOnes.push_back(Place(cam + engine::Vec2{i == 0 ? 50.0f : 10.0f, 0}));
    for (int i = 0; i < k.farOutside; ++i) farOut.push_back(Place({-60.0f - static_cast<float>(i) * 0.1f, 0}));
    for (int i = 0; i < k.nearInside; ++i) nearOnes.push_back(Place({18.0f, 18.0f - static_cast<float>(i) * 0.1f}));
    for (int i = 0; i < k.farInside; ++i) farIn.push_back(Place({-19.0f, -19.0f + static_cast<float>(i) * 0.01f}));
    ASSERT_EQ(pool->IdleCount(), 0);
    for (Collectible* c : farOut) ASSERT_FALSE(c->InsideOfArea());
    for (Collectible* c : farIn) ASSERT_TRUE(c->InsideOfArea());

    Collectible* got = pool->GetCollectible();
    const int reclaimed = k.reclaimedOutside + k.reclaimedInside;
    if (reclaimed == 0) {
      EXPECT_EQ(got, nullptr);
    } else {
      // The oldest of the reclaimed comes out; the rest wait idle.
      EXPECT_EQ(got, k.reclaimedOutside > 0 ? farOut[0] : nullptr) << "first reclaimed is handed out";
      EXPECT_EQ(pool->IdleCount(), reclaimed - 1);
    }
    int outBack = 0, inBack = 0;
    for (size_t i = 0; i < farOut.size(); ++i) {
      const bool back = farOut[i]->GetPlace() != Collectible::Place::OutsideArea;
      EXPECT_EQ(back, static_cast<int>(i) < k.reclaimedOutside) << "outside pellet " << i;
      outBack += back;
    }
    for (Collectible* c : farIn) inBack += c->GetPlace() != Collectible::Place::InArea;
    EXPECT_EQ(outBack, k.reclaimedOutside);
    EXPECT_EQ(inBack, k.reclaimedInside);
    for (Collectible* c : nearOnes) EXPECT_NE(c->Object().Position(), pool->initialPos) << "a near pellet moved";
    EXPECT_TRUE(pool->returningTemp.empty());
    if (got) got->Initialize({0, 0}, nullptr);
    ExpectStockSound();
  }
}

TEST_F(Pool, KeepMinimumTopsUpInBurstsOfTwenty) {
  Build(100, 21);
  // The first tick finds the field empty and places one burst; 20 is one
  // short of the minimum, so the next tick places another, then it rests.
  std::vector<int> seen;
  for (int frame = 0; frame < 12; ++frame) {
    scene->Step(0.02f);
    if (seen.empty() || seen.back() != pool->InAreaCount()) seen.push_back(pool->InAreaCount());
  }
  EXPECT_EQ(seen, (std::vector<int>{20, 40}));
  EXPECT_EQ(pool->IdleCount(), 60);
  // Every spawn lands inside the arena, at least 5 units in from the edge.
  for (Collectible* c : pool->collectiblesInArea) {
    EXPECT_LE(std::abs(c->Object().Position().x), 15.0f);
    EXPECT_LE(std::abs(c->Object().Position().y), 15.0f);
  }
  ExpectStockSound();
}

TEST_F(Pool, KeepMinimumBurstCountsAttemptsWhenTheStockRunsShort) {
  Build(7, 50);
  MoveCamera({0, 0});  // everything placed is near: nothing can be reclaimed
  for (int frame = 0; frame < 10; ++frame) scene->Step(0.02f);
  EXPECT_EQ(pool->InAreaCount(), 7);
  EXPECT_EQ(pool->spwncounter, 20);
  ExpectStockSound();
}

TEST_F(Pool, SpawnerKeepsWhateverSpriteAPelletShowedLast) {
  Build(1, 0);
  engine::Sprite skin;
  skin.texture = "Skin3_Collectible";
  Collectible* c = Place({3, 3}, &skin);
  pool->ReturnCollectible(c);
  pool->SpawnCollectible();
  EXPECT_EQ(c->GetPlace(), Collectible::Place::InArea);
  EXPECT_EQ(c->spriteRenderer->sprite, skin);
}

TEST_F(Pool, APelletEatenTwiceInOneFrameIsQueuedOnce) {
  Build(3, 0);
  Collectible* c = Place({1, 1});
  pool->ReturnCollectible(c);
  pool->ReturnCollectible(c);  // a second snake found it before it moved
  EXPECT_EQ(pool->IdleCount(), 3);
  ExpectStockSound();
  // Placed twice without an eat in between: filed once.
  Collectible* d = Place({2, 2});
  d->Initialize({30, 30}, nullptr);
  EXPECT_EQ(pool->InAreaCount(), 0);
  EXPECT_EQ(pool->OutsideAreaCount(), 1);
  ExpectStockSound();
}

// Hand-outs, placements, eats and reclaims in a seeded random order, with the
// keep-minimum routine running between them: after every operation each
// pellet is in exactly one of idle, in area, outside.
TEST_F(Pool, EveryPelletIsAlwaysInExactlyOnePlace) {
  Build(120, 40, 99);
  engine::Random rng(1234);
  for (int step = 0; step < 3000; ++step) {
    switch (rng.Range(0, 6)) {
      case 0:
      case 1: {  // a drop somewhere, maybe outside the arena
        const engine::Vec2 at{rng.Range(-30.0f, 30.0f), rng.Range(-30.0f, 30.0f)};
        if (Collectible* c = pool->GetCollectible()) c->Initialize(at, nullptr);
        break;
      }
      case 2:
      case 3: {  // an eat
        const auto& stock = pool->Stock();
        pool->ReturnCollectible(stock[static_cast<size_t>(rng.Range(0, static_cast<int>(stock.size())))]);
        break;
      }
      case 4: MoveCamera({rng.Range(-80.0f, 80.0f), rng.Range(-80.0f, 80.0f)}); break;
      default: scene->Step(0.02f); break;
    }
    const std::string why = pool->CheckStock();
    ASSERT_EQ(why, "") << "after step " << step;
  }
  EXPECT_EQ(pool->IdleCount() + pool->InAreaCount() + pool->OutsideAreaCount(), 120);
}

TEST_F(Pool, ASecondPoolRemovesItselfAndMakesNothing) {
  Build(10, 0);
  scene->CreateObject("CollectiblePool2").AddComponent<CollectiblePool>();
  scene->Step(0.02f);
  scene->Step(0.02f);
  EXPECT_EQ(CollectiblePool::Instance(), pool);
  EXPECT_EQ(scene->Find("CollectiblePool2"), nullptr);
  int pellets = 0;
  for (const auto& o : scene->Objects()) pellets += o->GetComponent<Collectible>() != nullptr;
  EXPECT_EQ(pellets, 10);
}
