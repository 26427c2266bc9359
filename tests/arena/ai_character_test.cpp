// The AI snake around its decision: turning a decided direction into grid
// headings, the marker rays, the shared decision budget, simulated growth,
// tail stretches and the death drop nearest the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../match/MatchTestScene.h"
#include "arena/HitBox.h"
#include "packages/steering/EvadeBehaviour.h"
#include "packages/steering/FollowBehaviour.h"
#include "packages/steering/SteeringContext.h"

namespace vorple {
namespace {

using testing::BornAt;
using testing::MatchTestScene;

class AITest : public ::testing::Test {
 protected:
  void SetUp() override { m.Step(); }
  AICharacter* Loose(int index, engine::Vec2 at, UnitDirection heading, int length = 10) {
    AICharacter* c = m.AddLooseSnake<AICharacter>(index);
    BornAt(c, at, heading, length);
    return c;
  }
  MatchTestScene m{2};
};

// A bare enemy tail: what the sensing rays and the stretch rays see.
void AddBareTail(MatchTestScene& m, std::vector<engine::Vec2> points) {
  engine::SceneObject& o = m.scene.CreateObject("EnemyTail");
  o.layer = GameLayers::Tail.Value();
  o.tag = Tags::Tail;
  auto& edge = o.AddComponent<engine::EdgeCollider2D>();
  edge.isTrigger = true;
  edge.SetPoints(points);
}

TEST_F(AITest, DecidedDirectionsBecomeQuarterTurns) {
  struct Case {
    UnitDirection last;
    engine::Vec2 decided;
    std::vector<UnitDirection> queued;
  };
  const Case cases[] = {
      {UnitDirection::Left, {1, 0.2f}, {UnitDirection::Up, UnitDirection::Right}},
      {UnitDirection::Left, {1, -0.2f}, {UnitDirection::Down, UnitDirection::Right}},
      {UnitDirection::Up, {0, -1}, {UnitDirection::Right, UnitDirection::Down}},
      {UnitDirection::Up, {0.0005f, 0.0005f}, {}},
      {UnitDirection::Up, {1, 1}, {UnitDirection::Right}},
      {UnitDirection::Right, {1, 0}, {}},
      {UnitDirection::Down, {-3, 1}, {UnitDirection::Left}},
  };
  AICharacter* c = Loose(3, {0, 0}, UnitDirection::Up);
  for (const Case& k : cases) {
    c->AddTail(0.0f, k.last);  // leaves exactly [last] queued
    c->SetDirection(k.decided);
    const auto& q = c->QueuedDirections();
    ASSERT_FALSE(q.empty());
    const std::vector<UnitDirection> added(q.begin() + 1, q.end());
    EXPECT_EQ(added, k.queued) << static_cast<int>(k.last) << " " << k.decided.x << "," << k.decided.y;
  }
}

TEST_F(AITest, ChooseDirectionRefusesReversals) {
  struct Case {
    UnitDirection requested, last, queued;
  };
  const Case cases[] = {{UnitDirection::Up, UnitDirection::Down, UnitDirection::Right},
                        {UnitDirection::Right, UnitDirection::Left, UnitDirection::Up},
                        {UnitDirection::Down, UnitDirection::Up, UnitDirection::Left},
                        {UnitDirection::Left, UnitDirection::Right, UnitDirection::Down},
                        {UnitDirection::Left, UnitDirection::Up, UnitDirection::Left}};
  AICharacter* c = Loose(3, {0, 0}, UnitDirection::Up);
  for (const Case& k : cases) {
    c->AddTail(0.0f, k.last);
    c->ChooseDirection(k.requested);
    EXPECT_EQ(c->LastAddedDirection(), k.queued);
  }
}

TEST(AIInit, MarkerRayAnglesStepByWholeDegrees) {
  for (int count : {7, 8}) {
    MatchTestScene m(1, [count](ValuesSettings& s) { s.aiHitBoxCount = count; });
    m.Step();
    const auto& degs = m.ai[0]->Degs();
    ASSERT_EQ(degs.size(), static_cast<size_t>(count));
    const float step = static_cast<float>(360 / count);
    for (size_t i = 0; i < degs.size(); ++i) {
      EXPECT_NEAR(degs[i].x, std::cos(step * i * engine::kDeg2Rad), 1e-5f);
      EXPECT_NEAR(degs[i].y, std::sin(step * i * engine::kDeg2Rad), 1e-5f);
    }
    EXPECT_EQ(m.ai[0]->HitBoxes().size(), static_cast<size_t>(count));
    EXPECT_EQ(m.ai[0]->HitBoxes()[0]->OwnerIndex, 1);
  }
}

TEST_F(AITest, MarkersLandWhereRaysCrossAnEnemyTail) {
  AICharacter* c = m.ai[0];
  m.Step(10);
  ASSERT_TRUE(c->Alive());
  const engine::Vec2 p = c->Position();
  AddBareTail(m, {p + engine::Vec2{5.0f, -4.0f}, p + engine::Vec2{5.0f, 4.0f}});
  m.Step();  // the physics step files the new tail
  const engine::Vec2 q = c->Position();
  c->SetEnemyHitBoxes();
  const engine::Vec2 marker = c->HitBoxes()[0]->Object().transform.localPosition;  // the ray at 0 degrees
  EXPECT_NEAR(marker.x, p.x + 5.0f, 0.5f);
  EXPECT_NEAR(marker.y, q.y, 0.5f);
}

TEST(AIMarkers, SkipTheOwnTailAndIgnoreOlderRaysHits) {
  MatchTestScene m{0};  // the marker pool is left to the loose snake
  m.Step();
  HitBoxPool::Instance()->Initialize(1);
  AICharacter* c = m.AddLooseSnake<AICharacter>(3);
  BornAt(c, {30, 30}, UnitDirection::Up, 10);
  m.Step();
  c->isPause = true;  // holds the body still, and its tail collider as set here
  const engine::Vec2 p = c->Position();
  // Ray 0 (east) crosses the snake's own tail first, then a short enemy tail
  // that no other ray reaches.
  const std::vector<engine::Vec2> own{p + engine::Vec2{2.0f, -1.0f}, p + engine::Vec2{2.0f, 1.0f}};
  c->edgeCollider->SetPoints(own);
  AddBareTail(m, {p + engine::Vec2{5.0f, -1.0f}, p + engine::Vec2{5.0f, 1.0f}});
  m.Step();
  c->SetEnemyHitBoxes();
  const auto& markers = c->HitBoxes();
  ASSERT_EQ(markers.size(), 8u);
  const engine::Vec2 first = markers[0]->Object().transform.localPosition;
  EXPECT_NEAR(first.x, p.x + 5.0f, 0.2f) << "the enemy tail behind the own tail is marked";
  EXPECT_NEAR(first.y, p.y, 0.2f);
  // The later rays hit nothing: the shared buffer still holds ray 0's hits,
  // but only what a ray's own cast filled counts, so they are parked.
  for (size_t i = 1; i < markers.size(); ++i)
    EXPECT_EQ(markers[i]->Object().transform.localPosition, (engine::Vec2{-5000.0f, -5000.0f})) << "marker " << i;
}

TEST_F(AITest, FollowCallsASnakeBackFromBeyondTheWarningEdge) {
  const float warning = m.gm->WarninigEdge();
  ASSERT_GT(warning, 0.0f);
  AICharacter* c = Loose(3, {0.0f, warning + 3.0f}, UnitDirection::Up);
  bool followed = false;
  for (int i = 0; i < 8 * 60 && c->Alive(); ++i) {
    m.Step();
    followed = followed || c->aimFollow->Enabled();
  }
  EXPECT_TRUE(followed) << "switched on in the danger band";
  ASSERT_TRUE(c->Alive()) << "back inside before the countdown ran out";
  EXPECT_EQ(c->AreaStatus(), Character::UnitAreaStatus::Inside);
  EXPECT_FALSE(c->aimFollow->Enabled()) << "switched off again inside";
}

TEST(AIEvasion, EvadesThePlayerWhileTheDirectorSaysSo) {
  // Evasion runs for the first two seconds of each match.
  MatchTestScene m(0, [](ValuesSettings& s) { s.difficultySettings = {{1000000, 0, 2}}; });
  m.Step();
  AICharacter* c = m.AddLooseSnake<AICharacter>(3);
  BornAt(c, {40, 40}, UnitDirection::Up, 10);
  ASSERT_EQ(c->EvadeFromPlayer->PerceivedList()[0], &m.player->Object()) << "the evaded object is the player";
  m.Step(10);
  EXPECT_FALSE(c->EvadeFromPlayer->Enabled()) << "no player in the arena yet";

  m.gm->StartGame(-1);
  bool evaded = false;
  for (int i = 0; i < 60 && !evaded; ++i) {
    m.Step();
    evaded = c->EvadeFromPlayer->Enabled();
  }
  EXPECT_TRUE(m.gm->IsEvade());
  EXPECT_TRUE(evaded) << "switched on once the player is in the arena";
  m.Step(3 * 60);
  EXPECT_FALSE(m.gm->IsEvade());
  EXPECT_FALSE(c->EvadeFromPlayer->Enabled()) << "and off when the director ends evasion";
}

TEST(AIBudget, TheDecisionBudgetIsShared) {
  MatchTestScene big(4, [](ValuesSettings& s) { s.aiTotalUpdateFreq = 10; });
  big.Step(30);
  for (AICharacter* ai : big.ai) ai->Object().Parent()->SetActive(true);
  // Put all four next to the resting player so the pass resumes them.
  for (size_t i = 0; i < big.ai.size(); ++i)
    big.ai[i]->Born("N", 0, {static_cast<float>(i) * 3.0f, 5.0f}, UnitDirection::Up, 5, 0);
  big.Step();
  big.gm->MoveAIInView({0, 0}, false);
  ASSERT_EQ(big.gm->ActiveEnemies().size(), 4u);
  std::vector<int> freqs;
  for (AICharacter* ai : big.gm->ActiveEnemies()) freqs.push_back(static_cast<int>(ai->Context->UpdateFrequency()));
  EXPECT_EQ(freqs, (std::vector<int>{2, 2, 2, 4}));

  // Ranked second while paused: resumed with a third of the budget.
  AICharacter* second = big.ai[3];
  second->rank = 1;
  second->CharacterPause(true, true);
  EXPECT_FALSE(second->isPause);
  EXPECT_EQ(second->Context->UpdateFrequency(), 10 / 3);
}

TEST(AIGrowth, SimulatedGrowthCyclesItsFiveValues) {
  MatchTestScene m(1, [](ValuesSettings& s) {
    s.aiAutoStretchTailMin = 1;
    s.aiAutoStretchTailMax = 2;  // b is always 1
  });
  m.Step(20);
  AICharacter* c = m.ai[0];
  ASSERT_TRUE(c->Alive());
  auto values = c->AutoScoreValues();
  std::sort(values.begin(), values.end());
  EXPECT_EQ(values, (std::array<int, 5>{0, 0, 1, 2, 3}));

  c->CharacterPause(true, false);
  const int before = c->TailLength();
  const engine::Vec2 p = c->Position();
  for (int i = 0; i < 6 * 60; ++i) {
    c->isPause = true;  // keep it paused whatever the visibility pass says
    m.Step();
  }
  EXPECT_EQ(c->body2D->velocity, engine::Vec2{}) << "a paused snake stands still (the director may stretch it)";
  (void)p;
  EXPECT_GE(c->TailLength() - before, 6) << "about one value a second: 0 + 0 + 1 + 2 + 3";
}

TEST_F(AITest, StretchLaysOutMissingLengthAwayFromThePlayerAndGivesUpWhenBlocked) {
  AICharacter* c = Loose(4, {60, 60}, UnitDirection::Up, 30);
  m.Step();
  c->CharacterPause(true, false);
  const int laid = c->GetTailLength();
  EXPECT_TRUE(c->DistributeScore(10));
  EXPECT_GE(c->GetTailLength(), laid + 9);

  // Tails on every side: three failures, then false.
  const engine::Vec2 p = c->Position();
  AddBareTail(m, {p + engine::Vec2{-3, -3}, p + engine::Vec2{-3, 3}, p + engine::Vec2{3, 3},
                  p + engine::Vec2{3, -3}, p + engine::Vec2{-3, -3}});
  m.Step();
  EXPECT_FALSE(c->DistributeScore(10));
}

TEST_F(AITest, DeathDropStartsNearestThePlayer) {
  m.gm->StartGame(-1);
  m.Step(3);
  ASSERT_TRUE(m.player->Alive());
  const engine::Vec2 pp = m.player->Position();
  AICharacter* c = Loose(5, pp + engine::Vec2{0, 20}, UnitDirection::Up, 100);
  auto& t = const_cast<std::vector<engine::Vec2>&>(c->TailPositions());
  // Three points; the middle one is nearest the player.
  t = {pp + engine::Vec2{-30, 2}, pp + engine::Vec2{0, 2}, pp + engine::Vec2{30, 2}};
  c->Finalize();
  // The first batch, placed at once, is the segment toward the newest point.
  int onTheLine = 0;
  for (const Collectible* pellet : m.pool->Stock()) {
    if (pellet->GetPlace() == Collectible::Place::Idle) continue;
    const engine::Vec2 q = pellet->Object().Position();
    if (std::fabs(q.y - (pp.y + 2)) > 1e-3f) continue;
    ++onTheLine;
    EXPECT_GE(q.x, pp.x - 1e-3f);
    EXPECT_LE(q.x, pp.x + 30.0f + 1e-3f);
  }
  EXPECT_EQ(onTheLine, 150);
  m.Step();
  onTheLine = 0;
  for (const Collectible* pellet : m.pool->Stock())
    if (pellet->GetPlace() != Collectible::Place::Idle && pellet->Object().Position().x < pp.x) ++onTheLine;
  EXPECT_GT(onTheLine, 0) << "the next frame drops the segment toward the oldest point";
}

}  // namespace
}  // namespace vorple
