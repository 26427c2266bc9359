// The context-steering package seen from its caller: place an agent and some
// perceived objects in a scene, step it, read the decided direction.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "packages/steering/EvadeBehaviour.h"
#include "packages/steering/FollowBehaviour.h"
#include "packages/steering/SeekBehaviour.h"
#include "packages/steering/SteeringContext.h"

using engine::Vec2;
using namespace packages;

namespace {

constexpr float kFrame = 1.0f / 64.0f;  // exact in binary, so schedules count exactly

// The heading a four-heading snake takes from a decided vector: the larger
// component wins, ties go horizontal.
char Snap(Vec2 v) {
  if (v.SqrLength() <= 1e-6f) return '-';
  if (std::abs(v.x) >= std::abs(v.y)) return v.x >= 0 ? 'E' : 'W';
  return v.y >= 0 ? 'N' : 'S';
}

// Degrees between a decided direction and East.
float OffEast(Vec2 d) { return std::abs(std::atan2(d.y, d.x)) * engine::kRad2Deg; }

struct SteeringScene : ::testing::Test {
  engine::Scene scene;
  engine::SceneObject& agent = scene.CreateObject("agent");
  SteeringContext& context = agent.AddComponent<SteeringContext>();
  SeekBehaviour& interest = agent.AddComponent<SeekBehaviour>(SeekObjective::Interest);
  SeekBehaviour& danger = agent.AddComponent<SeekBehaviour>(SeekObjective::Danger);
  FollowBehaviour& follow = agent.AddComponent<FollowBehaviour>();
  EvadeBehaviour& evade = agent.AddComponent<EvadeBehaviour>();
  int made = 0;

  SteeringScene() {
    interest.outerRadius = 10;
    danger.outerRadius = 8;
    interest.perceivedObjects.Resize(20);  // fixed length, overwritten in place
    follow.SetEnabled(false);
    evade.SetEnabled(false);
  }

  engine::SceneObject& Thing(Vec2 at) {
    auto& o = scene.CreateObject("thing" + std::to_string(made++));
    o.transform.localPosition = at;
    return o;
  }
  void Food(Vec2 at) {
    for (size_t i = 0; i < 20; ++i)
      if (interest.perceivedObjects[i] == nullptr) return interest.perceivedObjects.Set(i, &Thing(at));
  }
  void Tail(Vec2 at) { danger.perceivedObjects.Add(&Thing(at)); }

  Vec2 Decide(SteeringMode mode) {
    context.mode = mode;
    context.ResetDecision();
    context.Evaluate();
    return context.DecidedDirection();
  }
};

}  // namespace

TEST_F(SteeringScene, FoodEastWithNoDangerGoesEast) {
  Food({5, 0});
  for (SteeringMode mode : {SteeringMode::Interpolated, SteeringMode::FourWay}) {
    const Vec2 d = Decide(mode);
    EXPECT_NEAR(d.x, 1.0f, 1e-4f);
    EXPECT_NEAR(d.y, 0.0f, 1e-4f);
  }
}

TEST_F(SteeringScene, DangerEastMasksFoodEast) {
  Food({5, 0});
  Food({3, 0.5f});
  Tail({2, 0});
  // Any heading clear of the tail will do, but not East itself; a snake's
  // four headings leave it North or South (see the four-way test below for
  // why the free heading needs that mode).
  const Vec2 free = Decide(SteeringMode::Interpolated);
  EXPECT_GT(OffEast(free), 20.0f) << "decided (" << free.x << ", " << free.y << ")";
  EXPECT_NEAR(free.Length(), 1.0f, 1e-4f);
  const char fourWay = Snap(Decide(SteeringMode::FourWay));
  EXPECT_TRUE(fourWay == 'N' || fourWay == 'S') << fourWay;
}

TEST_F(SteeringScene, NothingPerceivedDecidesNothing) {
  // Empty entries, objects beyond the radius, inactive objects and the agent
  // itself are all nothing to perceive.
  Food({15, 0});
  auto& hidden = Thing({3, 0});
  hidden.SetActive(false);
  interest.perceivedObjects.Set(5, &hidden);
  danger.perceivedObjects.Add(&agent);
  danger.perceivedObjects.Add(nullptr);
  for (SteeringMode mode : {SteeringMode::Interpolated, SteeringMode::FourWay}) EXPECT_EQ(Decide(mode), Vec2{});
  EXPECT_TRUE(context.Map().Empty());
}

TEST_F(SteeringScene, NearerAndDenserFoodWins) {
  struct Case {
    const char* name;
    std::initializer_list<Vec2> food;
    char expected;
  };
  const Case cases[] = {
      {"nearer pellet", {{0, 8}, {-3, 0}}, 'W'},
      {"cluster beats a lone nearer pellet", {{0, -4}, {6, 0}, {6, 1}, {6, -1}}, 'E'},
      {"pellet behind", {{-2, -0.1f}}, 'W'},
  };
  for (const Case& c : cases) {
    interest.perceivedObjects.Clear();
    interest.perceivedObjects.Resize(20);
    for (Vec2 f : c.food) Food(f);
    for (SteeringMode mode : {SteeringMode::Interpolated, SteeringMode::FourWay})
      EXPECT_EQ(Snap(Decide(mode)), c.expected) << c.name;
  }
}

TEST_F(SteeringScene, SurroundedTakesTheLeastDangerousWay) {
  Tail({1, 0});
  Tail({0, 1});
  Tail({-1, 0});
  Tail({0, -6});  // the far one: least danger
  for (SteeringMode mode : {SteeringMode::Interpolated, SteeringMode::FourWay})
    EXPECT_EQ(Snap(Decide(mode)), 'S');
}

TEST_F(SteeringScene, WithoutFoodKeepsGoingAndTurnsAwayFromATailAhead) {
  context.SetUpdateFrequency(64);
  Tail({-5, 5});  // perceived, but nowhere near the way ahead
  scene.Step(kFrame);
  agent.transform.localPosition = {0.5f, 0};  // travelling East
  scene.Step(kFrame);
  EXPECT_EQ(Snap(context.DecidedDirection()), 'E');

  Tail({3, 0});
  context.mode = SteeringMode::FourWay;
  scene.Step(kFrame);
  const char turned = Snap(context.DecidedDirection());
  EXPECT_TRUE(turned == 'N' || turned == 'S') << turned;
}

TEST_F(SteeringScene, FollowPullsBackFromBeyondItsRadius) {
  follow.SetEnabled(true);
  follow.targetPoint = {0, 0};
  follow.radius = 20;
  agent.transform.localPosition = {26, 3};
  Food({30, 3});  // food farther out does not outbid the way back
  for (SteeringMode mode : {SteeringMode::Interpolated, SteeringMode::FourWay})
    EXPECT_EQ(Snap(Decide(mode)), 'W');

  // Within the radius the follow behaviour is silent and food leads again.
  agent.transform.localPosition = {18, 3};
  interest.perceivedObjects.Set(0, &Thing({22, 3}));
  EXPECT_EQ(Snap(Decide(SteeringMode::Interpolated)), 'E');

  // A target object overrides the point while it is active.
  auto& centre = Thing({18, 40});
  follow.target = &centre;
  EXPECT_EQ(Snap(Decide(SteeringMode::FourWay)), 'N');
  centre.SetActive(false);
  EXPECT_EQ(Snap(Decide(SteeringMode::FourWay)), 'E');
}

TEST_F(SteeringScene, FollowTurnsInAnAgentRunningAlongTheEdge) {
  // Beyond the edge and going North along it, toward food; the way back is
  // mostly West. Commitment to North must not keep it outside.
  agent.transform.localPosition = {33, -15};
  Food({33, -9});
  EXPECT_EQ(Decide(SteeringMode::FourWay), (Vec2{0, 1}));
  follow.SetEnabled(true);
  follow.radius = 20;
  context.Evaluate();  // the last decision (North) is still the way it goes
  EXPECT_EQ(context.DecidedDirection(), (Vec2{-1, 0}));
}

TEST_F(SteeringScene, EvadeFleesTheFirstPerceivedObjectOnly) {
  auto& pursuer = Thing({3, 0});
  evade.perceivedObjects.Add(&pursuer);
  evade.perceivedObjects.Add(&Thing({-3, 0}));  // never looked at
  EXPECT_TRUE(evade.FirstPerceivedActive());
  EXPECT_EQ(Decide(SteeringMode::Interpolated), Vec2{}) << "switched off";

  evade.SetEnabled(true);
  for (SteeringMode mode : {SteeringMode::Interpolated, SteeringMode::FourWay})
    EXPECT_EQ(Snap(Decide(mode)), 'W');

  pursuer.SetActive(false);
  EXPECT_FALSE(evade.FirstPerceivedActive());
  EXPECT_EQ(Decide(SteeringMode::Interpolated), Vec2{});
}

TEST_F(SteeringScene, SwitchedOffBehavioursPaintNothing) {
  Food({5, 0});
  Tail({2, 0});
  danger.SetEnabled(false);
  EXPECT_EQ(Snap(Decide(SteeringMode::FourWay)), 'E');
  interest.SetEnabled(false);
  EXPECT_EQ(Decide(SteeringMode::FourWay), Vec2{});
}

// A tail point right on East closes the East slot only (the next slot's
// heading passes it clear), and food lies just north of East: the refined
// heading lands between East and the next open slot and snaps back onto the
// closed East; the four-way decision never offers East at all.
TEST_F(SteeringScene, FourWayModeNeverSnapsOntoAMaskedCardinal) {
  Tail({2, 0});
  Food({6, 1});
  const Vec2 interpolated = Decide(SteeringMode::Interpolated);
  EXPECT_GT(interpolated.y, 0.0f);
  EXPECT_EQ(Snap(interpolated), 'E') << "the fault the four-way mode exists for";

  EXPECT_EQ(Decide(SteeringMode::FourWay), (Vec2{0, 1}));
}

TEST_F(SteeringScene, FourWayModePicksTheCardinalWithInterestAndNoDanger) {
  struct Case {
    const char* name;
    std::initializer_list<Vec2> food, tails;
    Vec2 expected;
  };
  const Case cases[] = {
      {"food 40 degrees off East counts for East", {{4, 3.3f}}, {}, {1, 0}},
      {"same food, East blocked: North", {{4, 3.3f}}, {{2, 0}}, {0, 1}},
      {"East and North blocked: the food is out of reach, keep clear", {{4, 3.3f}}, {{2, 0}, {0, 2}}, {0, -1}},
      {"food due South", {{0.2f, -5}}, {{-2, 0}}, {0, -1}},
  };
  for (const Case& c : cases) {
    interest.perceivedObjects.Clear();
    interest.perceivedObjects.Resize(20);
    danger.perceivedObjects.Clear();
    for (Vec2 f : c.food) Food(f);
    for (Vec2 t : c.tails) Tail(t);
    EXPECT_EQ(Decide(SteeringMode::FourWay), c.expected) << c.name;
  }
}

TEST_F(SteeringScene, RunsAlongsideATailButNotIntoIt) {
  Food({7, 0});
  for (float x = -3; x <= 3; x += 1) Tail({x, 1.2f});  // a tail beside the way East
  EXPECT_EQ(Decide(SteeringMode::FourWay), (Vec2{1, 0}));

  for (float y = -3; y <= 3; y += 1) Tail({3, y});  // and one across it
  const char turned = Snap(Decide(SteeringMode::FourWay));
  EXPECT_TRUE(turned == 'S' || turned == 'W') << turned << ": North is the side tail";
}

TEST_F(SteeringScene, FoodBehindATailDoesNotDrawTheAgent) {
  for (float y = -2; y <= 2; y += 1) Tail({2, y});
  Food({4, 0.3f});    // nearer and richer, but behind the tail
  Food({4, 0.6f});
  Food({0.5f, -7});   // reachable
  EXPECT_EQ(Decide(SteeringMode::FourWay), (Vec2{0, -1}));
  const float hidden = context.Map().Interest(0);  // only the edge of the reachable food's lobe

  interest.ignoreUnreachable = false;
  Decide(SteeringMode::FourWay);
  EXPECT_GT(context.Map().Interest(0), hidden + 0.5f) << "what the hidden food would have painted";
}

TEST(ContextMap, ClosedSlotsReopenOnlyWellBelowTheThreshold) {
  // Danger on East falls from above the threshold (0.5) to just below it:
  // East stays closed until the danger is under 0.75 of the threshold.
  struct Step {
    float danger;
    bool eastOpen;
  };
  ContextMap map(16);
  for (const Step& step : {Step{0.55f, false}, {0.45f, false}, {0.40f, false}, {0.35f, true}, {0.45f, true}}) {
    map.Clear();
    map.AddInterest({1, 0}, 1, 90);
    map.AddInterest({0, 1}, 0.5f, 90);
    map.AddDanger({1, 0}, step.danger, 10);
    EXPECT_EQ(map.Decide(SteeringMode::FourWay, {}) == (Vec2{1, 0}), step.eastOpen) << step.danger;
  }
}

TEST(ContextMap, CommitsToTheWayItGoesUntilAnotherIsClearlyBetter) {
  struct Case {
    float north, east;
    Vec2 preferred, expected;
  };
  for (const Case& c : {Case{1.0f, 1.2f, {0, 1}, {0, 1}}, Case{1.0f, 1.4f, {0, 1}, {1, 0}},
                        Case{1.0f, 1.2f, {}, {1, 0}}}) {
    ContextMap map(16);
    map.AddInterest({0, 1}, c.north, 10);
    map.AddInterest({1, 0}, c.east, 10);
    EXPECT_EQ(map.Decide(SteeringMode::FourWay, c.preferred), c.expected) << c.north << " vs " << c.east;
  }
}

TEST_F(SteeringScene, EvaluatesAtTheSetRateInGameTime) {
  Food({5, 0});
  context.SetUpdateFrequency(4);
  for (int i = 0; i < 192; ++i) scene.Step(kFrame);  // 3 s
  EXPECT_EQ(context.EvaluationCount(), 12) << "first frame, then every 0.25 s";

  // Setting the frequency every frame (as the shared budget does) keeps the
  // time already waited.
  for (int i = 0; i < 192; ++i) {
    context.SetUpdateFrequency(1);
    context.SetUpdateFrequency(4);
    scene.Step(kFrame);
  }
  EXPECT_EQ(context.EvaluationCount(), 24);

  // Game time, not frames: frozen time evaluates nothing, a faster clock more.
  scene.GetTime().SetTimeScale(0);
  for (int i = 0; i < 64; ++i) scene.Step(kFrame);
  EXPECT_EQ(context.EvaluationCount(), 24);
  scene.GetTime().SetTimeScale(2);
  for (int i = 0; i < 64; ++i) scene.Step(kFrame);
  EXPECT_EQ(context.EvaluationCount(), 32);

  // A long frame is one evaluation, not a burst.
  scene.GetTime().SetTimeScale(1);
  scene.Step(5.0f);
  EXPECT_EQ(context.EvaluationCount(), 33);

  context.SetUpdateFrequency(0);
  for (int i = 0; i < 64; ++i) scene.Step(kFrame);
  EXPECT_EQ(context.EvaluationCount(), 33);
}

TEST_F(SteeringScene, BetweenEvaluationsTheLastDecisionIsRead) {
  auto& pellet = Thing({5, 0});
  interest.perceivedObjects.Set(0, &pellet);
  context.SetUpdateFrequency(2);
  scene.Step(kFrame);
  EXPECT_EQ(Snap(context.DecidedDirection()), 'E');

  pellet.transform.localPosition = {0, 5};
  for (int i = 0; i < 31; ++i) {
    scene.Step(kFrame);
    ASSERT_EQ(Snap(context.DecidedDirection()), 'E') << "frame " << i;
  }
  scene.Step(kFrame);  // 0.5 s after the first evaluation
  EXPECT_EQ(Snap(context.DecidedDirection()), 'N');

  // A respawned agent (its object deactivated and activated again) forgets
  // the old decision and decides on its next frame, not half a second later.
  agent.SetActive(false);
  agent.SetActive(true);
  EXPECT_EQ(context.DecidedDirection(), Vec2{});
  const int64_t before = context.EvaluationCount();
  scene.Step(kFrame);
  EXPECT_EQ(context.EvaluationCount(), before + 1);
  EXPECT_EQ(Snap(context.DecidedDirection()), 'N');

  // An owner that switched a behaviour asks for a decision at once; the
  // schedule then carries on from there.
  pellet.transform.localPosition = {-5, 0};
  context.RequestEvaluation();
  scene.Step(kFrame);
  EXPECT_EQ(Snap(context.DecidedDirection()), 'W');
  EXPECT_EQ(context.EvaluationCount(), before + 2);
  for (int i = 0; i < 29; ++i) scene.Step(kFrame);
  EXPECT_EQ(context.EvaluationCount(), before + 2) << "the next one half a second later";
}

TEST(ContextMap, SlotCountsAreMultiplesOfEightWithExactCardinals) {
  for (auto [asked, got] : {std::pair{16, 16}, {32, 32}, {18, 24}, {3, 8}, {12, 16}, {64, 32}}) {
    ContextMap map(asked);
    ASSERT_EQ(map.SlotCount(), got) << asked;
    EXPECT_EQ(map.SlotDirection(got / 4), (Vec2{0, 1}));
    EXPECT_EQ(map.SlotDirection(got / 2), (Vec2{-1, 0}));
  }
}

TEST(ContextMap, InterpolationFindsHeadingsBetweenSlots) {
  ContextMap map(16);
  const Vec2 dir = engine::Rotate({1, 0}, 30);  // between the 22.5 and 45 degree slots
  map.AddInterest(dir, 1, 90);
  const Vec2 d = map.Decide(SteeringMode::Interpolated, {});
  EXPECT_NEAR(std::atan2(d.y, d.x) * engine::kRad2Deg, 30.0f, 2.5f);
}
