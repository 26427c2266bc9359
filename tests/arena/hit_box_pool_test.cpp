/*
 * Checks that a pool makes its whole stock of markers in Initialize, snakes times markers per
 * snake, and hands each out once in making order. Both tests set aiHitBoxCount first, because
 * Initialize works out the stock from it.
 */
#include <gtest/gtest.h>

#include <set>

#include "ArenaFixture.h"

using namespace vorple;
using vorple::test::ArenaFixture;

namespace {
class Markers : public ArenaFixture {};
}  // namespace

TEST_F(Markers, StockIsExactlyWhatTheAiSnakesTake) {
  Build(0, 0);
  values->settings.aiHitBoxCount = 4;
  auto& poolObject = scene->CreateObject("HitBoxPool");
  HitBoxPool& markers = poolObject.AddComponent<HitBoxPool>();
  markers.Initialize(9);
  EXPECT_EQ(markers.maxHitBoxCount, 36);
  EXPECT_EQ(markers.count, 36);
  EXPECT_EQ(markers.CreateHitBox(), nullptr) << "a 37th marker";
  EXPECT_EQ(markers.tempHitBox, nullptr);
  EXPECT_EQ(markers.count, 36);

  std::set<HitBox*> handed;
  for (int i = 0; i < 36; ++i) {
    HitBox* h = markers.GetHitBox();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->Object().Position(), (engine::Vec2{-5000, -5000}));
    EXPECT_EQ(h->Object().Parent(), &poolObject);
    EXPECT_EQ(h->Object().layer, GameLayers::HitBox.Value());
    handed.insert(h);
  }
  // The set drops repeated pointers, so 36 entries after 36 calls mean that no marker came out
  // twice.
  EXPECT_EQ(handed.size(), 36u);
  EXPECT_EQ(markers.GetHitBox(), nullptr) << "markers are never given back, so the queue ends empty";
}

TEST_F(Markers, HandsOutInMakingOrder) {
  Build(0, 0);
  values->settings.aiHitBoxCount = 2;
  HitBoxPool& markers = scene->CreateObject("HitBoxPool").AddComponent<HitBoxPool>();
  markers.Initialize(1);
  HitBox* first = markers.GetHitBox();
  HitBox* second = markers.GetHitBox();
  // One snake at 2 markers makes a stock of two, so the second one handed out is also the last
  // made.
  EXPECT_EQ(markers.tempHitBox, second) << "the marker made last";
  EXPECT_LT(first->Object().SiblingIndex(), second->Object().SiblingIndex());
}
