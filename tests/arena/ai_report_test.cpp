// The AI report's own player: the patrol steps round a tail across its road,
// and each player death is judged by what lay before its head.
#include "arena/AIReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../match/MatchTestScene.h"
#include "engine/physics/Collider2D.h"
#include "match/TailCollider.h"

namespace vorple {
namespace {

using testing::BornAt;
using testing::MatchTestScene;

// A tail of `owner` (none: a tail of nobody, which kills no one) along the
// given points.
engine::EdgeCollider2D& LayTail(MatchTestScene& m, std::vector<engine::Vec2> points, Character* owner = nullptr) {
  engine::SceneObject& o = m.scene.CreateObject("Tail");
  o.layer = GameLayers::Tail.Value();
  o.tag = Tags::Tail;
  o.AddComponent<TailCollider>().owner = owner;
  auto& edge = o.AddComponent<engine::EdgeCollider2D>();
  edge.isTrigger = true;
  edge.SetPoints(points);
  return edge;
}

float DistanceToSegment(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
  const engine::Vec2 ab = b - a;
  const float t = std::clamp(engine::Dot(p - a, ab) / engine::Dot(ab, ab), 0.0f, 1.0f);
  return engine::Distance(p, a + ab * t);
}

// The report steps after every frame, as the headless run does.
void StepWithReport(MatchTestScene& m, AIReport& report, int frames) {
  for (int i = 0; i < frames; ++i) {
    m.Step();
    report.AfterFrame();
  }
}

TEST(AIReportPatrol, StepsRoundATailAcrossItsRoadAndGoesOnPatrolling) {
  MatchTestScene m(0);
  m.Step();
  AIReport report(m.scene, PlayerRule::Patrol);
  m.gm->StartGame(-1);
  for (int i = 0; i < 600 && !(m.player->Alive() && m.player->Position().y <= -AIReport::kPatrolHalfSide &&
                               m.player->GetUnitDirection() == UnitDirection::Right);
       ++i)
    StepWithReport(m, report, 1);
  ASSERT_TRUE(m.player->Alive());
  ASSERT_EQ(m.player->GetUnitDirection(), UnitDirection::Right) << "on the bottom side of its round";
  // A wall across the road, well ahead of the head.
  const engine::Vec2 p = m.player->Position();
  const engine::Vec2 a = p + engine::Vec2{8.0f, -3.0f}, b = p + engine::Vec2{8.0f, 3.0f};
  LayTail(m, {a, b});
  float nearest = 1e9f;
  engine::Vec2 start = m.player->Position();
  for (int i = 0; i < 600; ++i) {
    StepWithReport(m, report, 1);
    nearest = std::min(nearest, DistanceToSegment(m.player->Position(), a, b));
  }
  EXPECT_GT(nearest, m.player->Width()) << "the head never ran over the wall";
  EXPECT_TRUE(m.player->Alive());
  EXPECT_GT(engine::Distance(m.player->Position(), start), 40.0f) << "and it went on with its round";
}

TEST(AIReportDeaths, AreJudgedByWhatLayBeforeTheHead) {
  struct Case {
    const char* name;
    std::function<void(MatchTestScene&, Character& other)> kill;
    const char* judged;
  };
  const Case cases[] = {
      // A tail turns up across the head of a player standing still: nothing
      // lay ahead a moment before.
      {"tail dropped across the head",
       [](MatchTestScene& m, Character& other) {
         const engine::Vec2 p = m.player->Position();
         LayTail(m, {p + engine::Vec2{-2.0f, 0.0f}, p + engine::Vec2{2.0f, 0.0f}}, &other);
       },
       "cut_off=1 turned_into=0 ran_into_seen=0 head_on=0"},
      // A longer snake's head meets the player's.
      {"longer head",
       [](MatchTestScene& m, Character& other) {
         BornAt(&other, m.player->Position() + engine::Vec2{4.0f, 0.0f}, UnitDirection::Left, 40);
       },
       "cut_off=0 turned_into=0 ran_into_seen=0 head_on=1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MatchTestScene m(0);
    m.Step();
    Character* other = m.AddLooseSnake(1);
    BornAt(other, {60.0f, 60.0f}, UnitDirection::Up, 10);
    AIReport report(m.scene, PlayerRule::Still);
    m.gm->StartGame(-1);
    StepWithReport(m, report, 30);
    ASSERT_TRUE(m.player->Alive());
    c.kill(m, *other);
    StepWithReport(m, report, 60);
    EXPECT_FALSE(m.player->Alive());
    const std::string summary = report.Summary();
    EXPECT_NE(summary.find(c.judged), std::string::npos) << summary;
  }
}

}  // namespace
}  // namespace vorple
