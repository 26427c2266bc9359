#include <gtest/gtest.h>

#include <vector>

#include "ArenaFixture.h"
#include "arena/CollectibleDrop.h"

using namespace vorple;
using vorple::test::ArenaFixture;

namespace {

// Stands in for the dying snake: owns the tail points and the drop routine.
class Dying : public engine::Component {
 public:
  std::vector<engine::Vec2> tailPositions;
};

class Drop : public ArenaFixture {
 protected:
  // Drop points in placement order (nothing is eaten, so the in-area set
  // keeps the order pellets were filed in).
  std::vector<engine::Vec2> Placed() const {
    std::vector<engine::Vec2> out;
    for (Collectible* c : pool->collectiblesInArea) out.push_back(c->Object().Position());
    return out;
  }
};

void ExpectPoints(const std::vector<engine::Vec2>& got, const std::vector<engine::Vec2>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-4f) << "point " << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-4f) << "point " << i;
  }
}

}  // namespace

TEST_F(Drop, SegmentGetsAboutOneDropPointPerTwoUnits) {
  struct Case {
    float length;
    int points;
  };
  for (const Case& k : std::vector<Case>{{0.0f, 1}, {1.9f, 1}, {2.0f, 1}, {4.5f, 2}, {7.0f, 3}}) {
    SCOPED_TRACE(k.length);
    Build(40, 0);
    const int asked = CollectibleDrop::GenerateCollectibleBetweenPositions({1, 1}, {1 + k.length, 1}, 4, nullptr);
    EXPECT_EQ(asked, k.points * 4);
    EXPECT_EQ(pool->InAreaCount(), k.points * 4);
    // The last drop point is the segment's far end.
    EXPECT_NEAR(Placed().back().x, 1 + k.length, 1e-5f);
  }
}

TEST_F(Drop, ShortStockSkipsPelletsButReportsWhatWasAsked) {
  Build(3, 0);
  MoveCamera({0, 0});  // all placed pellets near the camera: no reclaim
  EXPECT_EQ(CollectibleDrop::GenerateCollectibleBetweenPositions({0, 0}, {4, 0}, 5, nullptr), 10);
  EXPECT_EQ(pool->InAreaCount(), 3);
  EXPECT_EQ(CollectibleDrop::SpawnCollectible({1, 1}, 4, nullptr), 0);
}

TEST_F(Drop, NearestTailPointEarliestOnATie) {
  const std::vector<engine::Vec2> tail{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  EXPECT_EQ(CollectibleDrop::NearestPointIndex(tail, {9, 1}), 1);
  EXPECT_EQ(CollectibleDrop::NearestPointIndex(tail, {5, 5}), 0);  // all four at the same distance
  EXPECT_EQ(CollectibleDrop::NearestPointIndex({}, {5, 5}), -1);
}

// A tail of three segments; the player stands by point 1.
TEST_F(Drop, WalkOrders) {
  const std::vector<engine::Vec2> tail{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  const std::vector<engine::Vec2> seg01{{2, 0}, {4, 0}}, seg12{{4, 2}, {4, 4}}, seg23{{2, 4}, {0, 4}};
  auto join = [](std::initializer_list<std::vector<engine::Vec2>> parts) {
    std::vector<engine::Vec2> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  {
    SCOPED_TRACE("AI snake: toward the head from the point nearest the player, then back to the oldest");
    Build(20, 0);
    auto& snake = scene->CreateObject("Snake").AddComponent<Dying>();
    snake.tailPositions = tail;
    snake.StartRoutine(CollectibleDrop::DropNearestFirst(snake.tailPositions, {4.5f, -0.5f}, 100, 1, nullptr));
    ExpectPoints(Placed(), join({seg12, seg23, seg01}));
  }
  {
    SCOPED_TRACE("player's snake: from the head end back");
    Build(20, 0);
    auto& snake = scene->CreateObject("Snake").AddComponent<Dying>();
    snake.tailPositions = tail;
    snake.StartRoutine(CollectibleDrop::DropFromHead(snake.tailPositions, 100, 1, nullptr));
    ExpectPoints(Placed(), join({seg23, seg12, seg01}));
  }
}

TEST_F(Drop, SpreadsOverFramesByTheBatchSize) {
  Build(400, 0);
  auto& snake = scene->CreateObject("Snake").AddComponent<Dying>();
  // Six segments of 8 units: 4 drop points of 3 pellets each, 12 a segment.
  snake.tailPositions = {{-4, -10}, {4, -10}, {4, -2}, {-4, -2}, {-4, 6}, {4, 6}, {4, 14}};
  // A batch of 20 is passed after every second segment.
  snake.StartRoutine(CollectibleDrop::DropFromHead(snake.tailPositions, 20, 3, nullptr));
  std::vector<int> perFrame{pool->InAreaCount()};
  for (int frame = 0; frame < 4; ++frame) {
    scene->Step(0.02f);
    perFrame.push_back(pool->InAreaCount());
  }
  EXPECT_EQ(perFrame, (std::vector<int>{24, 48, 72, 72, 72}));
}

TEST_F(Drop, EndsWithTheSnakesObject) {
  Build(400, 0);
  auto& snake = scene->CreateObject("Snake").AddComponent<Dying>();
  snake.tailPositions = {{-4, -10}, {4, -10}, {4, -2}, {-4, -2}, {-4, 6}, {4, 6}, {4, 14}};
  snake.StartRoutine(CollectibleDrop::DropNearestFirst(snake.tailPositions, {4, 14}, 20, 3, nullptr));
  const int first = pool->InAreaCount();
  // The fade ends: the tail is cleared and the snake's object goes inactive.
  snake.tailPositions.clear();
  snake.Object().SetActive(false);
  for (int frame = 0; frame < 3; ++frame) scene->Step(0.02f);
  EXPECT_EQ(pool->InAreaCount(), first);
  ExpectStockSound();
}
