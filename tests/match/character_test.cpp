// The snake body: speed bands, head and width curves, growth from score,
// tail trimming, queued turns and the death drop.
#include <gtest/gtest.h>

#include "MatchTestScene.h"
#include "engine/render/TextLabel.h"

namespace vorple {
namespace {

using testing::BornAt;
using testing::MatchTestScene;

// Built-in tuning: speeds 8 / 10 / 12, bands at 50 and 200, head 1 -> 3 by
// 300, width 0.6 -> 2 at 30 (tail length / 10), 10 points per length.
class CharacterTest : public ::testing::Test {
 protected:
  void SetUp() override { m.Step(); }
  Character* Snake(engine::Vec2 at = {0, 0}, UnitDirection heading = UnitDirection::Right, int length = 10) {
    Character* c = m.AddLooseSnake(1);
    BornAt(c, at, heading, length);
    return c;
  }
  MatchTestScene m;
};

TEST_F(CharacterTest, SpeedBands) {
  struct Case {
    int length;
    float speed;
  };
  const Case cases[] = {
      {0, 8.0f},
      {25, 8.0f + (2.0f / 50.0f) * 25.0f},
      {49, 8.0f + (2.0f / 50.0f) * 49.0f},             // just below the middle band: close to 10
      {50, 10.0f + (2.0f / 200.0f) * 50.0f},           // the step up where the middle band begins
      {199, 10.0f + (2.0f / 200.0f) * 199.0f},
      {200, 12.0f},
      {1000, 12.0f},
  };
  Character* c = Snake();
  for (const Case& k : cases) {
    c->AddTailLength(k.length - c->TailLength());
    EXPECT_NEAR(c->CurrentSpeed(), k.speed, 1e-4f) << "length " << k.length;
  }
}

TEST_F(CharacterTest, HeadSizeAndWidthCurves) {
  struct Case {
    int length;
    float head;
    float width;
  };
  const Case cases[] = {
      {0, 1.0f, 0.6f},
      {150, 2.0f, 0.6f + 1.4f * 15.0f / 30.0f},
      {299, 1.0f + 2.0f / 300.0f * 299.0f, 0.6f + 1.4f * 29.9f / 30.0f},  // width caps at n = 30, length 300
      {300, 3.0f, 2.0f},
      {900, 3.0f, 2.0f},
  };
  Character* c = Snake();
  for (const Case& k : cases) {
    c->AddTailLength(k.length - c->TailLength());
    c->ChangeTailScale(c->TailLength());
    EXPECT_NEAR(c->HeadScale(), k.head, 1e-4f) << "length " << k.length;
    EXPECT_NEAR(c->Width(), k.width, 1e-4f) << "length " << k.length;
    EXPECT_NEAR(c->Object().transform.localScale.x, k.head, 1e-4f);
  }
}

TEST_F(CharacterTest, AddPointGrowsTheTailOnlyAcrossMultiplesOfPointPerLength) {
  struct Case {
    int scoreBefore;
    int add;
    int lengthAfter;
  };
  const Case cases[] = {{59, 2, 6}, {61, 5, 6}, {60, 0, 6}, {99, 1, 10}, {100, -41, 5}};
  Character* c = Snake({0, 0}, UnitDirection::Right, 0);
  for (const Case& k : cases) {
    c->SetScore(0);
    c->AddTailLength(-c->TailLength());
    c->AddPoint(k.scoreBefore);
    c->AddPoint(k.add);
    EXPECT_EQ(c->TailLength(), k.lengthAfter) << k.scoreBefore << " + " << k.add;
    EXPECT_EQ(c->Score(), k.scoreBefore + k.add);
    EXPECT_EQ(m.scene.Find("Loose")->Child(0)->Child(2)->GetComponent<engine::TextLabel>()->text,
              std::to_string(k.scoreBefore + k.add));
  }
}

TEST_F(CharacterTest, ManageTailLengthCutsFromTheOldestEnd) {
  struct Case {
    std::vector<engine::Vec2> points;
    int length;
    std::vector<engine::Vec2> expected;
  };
  const Case cases[] = {
      // Straight and too long: the oldest point moves in.
      {{{0, 0}, {10, 0}}, 4, {{6, 0}, {10, 0}}},
      // Straight and short: unchanged.
      {{{0, 0}, {0, 3}}, 10, {{0, 0}, {0, 3}}},
      // A corner: the first segment goes, the second is cut.
      {{{0, 0}, {0, 5}, {5, 5}, {5, 0}}, 7, {{3, 5}, {5, 5}, {5, 0}}},
      {{{0, 0}, {0, 5}, {5, 5}, {5, 0}}, 8, {{2, 5}, {5, 5}, {5, 0}}},
      // Exactly as long as allowed: nothing to cut.
      {{{0, 0}, {0, 5}, {5, 5}}, 10, {{0, 0}, {0, 5}, {5, 5}}},
      // A lone point: nothing to do.
      {{{1, 1}}, 3, {{1, 1}}},
  };
  Character* c = Snake();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& k = cases[i];
    auto& tail = const_cast<std::vector<engine::Vec2>&>(c->TailPositions());
    tail = k.points;
    c->ManageTailLength(k.length);
    ASSERT_EQ(c->TailPositions().size(), k.expected.size()) << "case " << i;
    for (size_t p = 0; p < k.expected.size(); ++p) {
      EXPECT_NEAR(c->TailPositions()[p].x, k.expected[p].x, 1e-4f) << "case " << i << " point " << p;
      EXPECT_NEAR(c->TailPositions()[p].y, k.expected[p].y, 1e-4f) << "case " << i << " point " << p;
    }
  }
}

TEST_F(CharacterTest, TurnsWaitForTheTailWidthAndApplyOnePerFrame) {
  Character* c = Snake({0, 0}, UnitDirection::Right, 10);
  m.Step();  // the born heading applies at once
  EXPECT_EQ(c->GetUnitDirection(), UnitDirection::Right);
  ASSERT_EQ(c->TailPositions().size(), 2u);  // a straight snake: two points
  c->AddDirection(UnitDirection::Up);
  c->AddDirection(UnitDirection::Up);  // a repeat is ignored
  c->AddDirection(UnitDirection::Left);
  // The head has moved about 8/60 since the first turn: too close for the next.
  m.Step();
  EXPECT_EQ(c->GetUnitDirection(), UnitDirection::Right);
  int framesToUp = 1;
  while (c->GetUnitDirection() != UnitDirection::Up && framesToUp < 60) {
    m.Step();
    ++framesToUp;
  }
  ASSERT_EQ(c->GetUnitDirection(), UnitDirection::Up);
  // 0.6 width at 8 units/s: the turn waits about 5 frames.
  EXPECT_GE(framesToUp, 4);
  m.Step();
  EXPECT_EQ(c->GetUnitDirection(), UnitDirection::Up) << "the second queued turn is applied on a later frame";
  for (int i = 0; i < 20 && c->GetUnitDirection() != UnitDirection::Left; ++i) m.Step();
  EXPECT_EQ(c->GetUnitDirection(), UnitDirection::Left);
  EXPECT_GE(c->TailPositions().size(), 3u);
}

TEST_F(CharacterTest, ASnakeBornStandingStillTurnsAtOnceEvenNearItsOldTurnPoint) {
  Character* c = Snake({0, 0}, UnitDirection::Right, 10);
  m.Step(30);
  c->FinalizeImmediate();
  // Reborn standing still right where it last turned.
  BornAt(c, {0, 0}, UnitDirection::None, 10);
  m.Step();
  EXPECT_EQ(c->MoveDirection(), engine::Vec2{});
  c->AddDirection(UnitDirection::Down);
  m.Step();
  EXPECT_EQ(c->GetUnitDirection(), UnitDirection::Down);
  EXPECT_EQ(c->MoveDirection(), (engine::Vec2{0, -1}));
}

TEST_F(CharacterTest, BoostNeedsMoreThanTheStartingLength) {
  Character* c = Snake({0, 0}, UnitDirection::Right, 10);  // CharacterLength is 10
  c->SetBoost(true);
  EXPECT_NEAR(c->CurrentSpeed(), 8.0f + 0.04f * 10.0f, 1e-4f);
  c->AddTailLength(1);
  c->SetBoost(true);
  EXPECT_NEAR(c->CurrentSpeed(), 8.0f + 1.5f * 0.04f * 11.0f, 1e-4f);
}

TEST_F(CharacterTest, FinalizeDropsTheTailAndImmediateLeavesNothing) {
  m.Step(10);  // the pool has made its stock and placed its first pellets
  Character* a = Snake({0, 0}, UnitDirection::Right, 20);
  m.Step(120);
  const int placedBefore = m.pool->PlacedTotal();
  a->FinalizeImmediate();
  m.Step();
  EXPECT_FALSE(a->Alive());
  EXPECT_FALSE(a->Object().Parent()->ActiveSelf());
  EXPECT_LT(m.pool->PlacedTotal() - placedBefore, 80) << "only the keep-minimum routine placed pellets";

  BornAt(a, {0, 0}, UnitDirection::Right, 20);
  m.Step(120);
  const int beforeDrop = m.pool->PlacedTotal();
  a->Finalize();
  m.Step(30);
  // 20 units of tail at one drop point per 2 units, 10 pellets each.
  EXPECT_GE(m.pool->PlacedTotal() - beforeDrop, 80);
  EXPECT_TRUE(a->Object().Parent()->ActiveSelf()) << "the fade lasts a second";
  m.Step(40);
  EXPECT_FALSE(a->Object().Parent()->ActiveSelf());
  EXPECT_TRUE(a->TailPositions().empty());
  EXPECT_EQ(m.pool->CheckStock(), "");
}

}  // namespace
}  // namespace vorple
