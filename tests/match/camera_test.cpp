// The following camera: edge distance, easing toward the target size, the
// edge boxes on the view's borders, and following on the chosen axes.
#include <gtest/gtest.h>

#include <cmath>

#include "MatchTestScene.h"

namespace vorple {
namespace {

using testing::MatchTestScene;

TEST(FollowingCamera, EdgeDistanceIsTheViewCorner) {
  MatchTestScene m;
  m.camera->pixelWidth = 1920;
  m.camera->pixelHeight = 1080;
  m.Step();
  ASSERT_FLOAT_EQ(m.camera->orthographicSize, 12.0f);
  EXPECT_NEAR(m.following->GetEdgeDistance(), 24.48f, 0.01f);
}

TEST(FollowingCamera, EasesAFifthOfTheGapPerFrameAndLaysOutTheEdges) {
  MatchTestScene m;
  m.Step();
  // The first view: the boxes sit on its left, bottom, right and top borders.
  const auto& edges = m.following->CameraEdges();
  const float halfWidth = 12.0f * 16.0f / 9.0f;
  EXPECT_NEAR(edges[0]->Object().transform.localPosition.x, -halfWidth, 1e-3f);
  EXPECT_NEAR(edges[1]->Object().transform.localPosition.y, -12.0f, 1e-3f);
  EXPECT_NEAR(edges[2]->Object().transform.localPosition.x, halfWidth, 1e-3f);
  EXPECT_NEAR(edges[3]->Object().transform.localPosition.y, 12.0f, 1e-3f);
  EXPECT_NEAR(edges[0]->size.y, 24.0f, 1e-3f);
  EXPECT_NEAR(edges[1]->size.x, 2.0f * halfWidth, 1e-3f);
  EXPECT_EQ(edges[0]->Object().layer, GameLayers::CameraEdge.Value());
  EXPECT_TRUE(edges[0]->isTrigger);

  m.following->SetTargetSize(12.0f);  // already there: nothing moves
  m.Step();
  EXPECT_FLOAT_EQ(m.camera->orthographicSize, 12.0f);

  m.following->SetTargetSize(22.0f);
  m.Step();
  EXPECT_NEAR(m.camera->orthographicSize, 12.5f, 1e-4f);  // a twentieth of 10
  for (int i = 0; i < 40; ++i) m.Step();
  EXPECT_NEAR(m.camera->orthographicSize, 22.0f, 1e-4f);  // step stays fixed until set again
  EXPECT_NEAR(edges[3]->Object().transform.localPosition.y, 22.0f, 1e-3f);
}

TEST(FollowingCamera, FollowsTheTargetOnTheChosenAxes) {
  MatchTestScene m;
  m.Step();
  m.following->follow_y = false;
  m.following->offset = {1.0f, 1.0f};
  m.player->Object().SetPosition({10.0f, 5.0f});
  m.Step();
  EXPECT_EQ(m.following->Object().transform.localPosition, (engine::Vec2{11.0f, 0.0f}));
}

}  // namespace
}  // namespace vorple
