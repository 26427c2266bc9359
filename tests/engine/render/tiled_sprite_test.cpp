// A tiled sprite (an arena floor many screens wide) repeats its picture at
// the tile size and draws only the tiles in view, cut at its own edges.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"

namespace {

struct Floor {
  engine::Scene scene;
  engine::Camera* camera = nullptr;
  engine::SpriteRenderer* floor = nullptr;

  Floor() {
    engine::SceneObject& cam = scene.CreateObject("Camera");
    camera = &cam.AddComponent<engine::Camera>();
    camera->orthographicSize = 5.0f;  // 10 units high
    camera->pixelWidth = 200;
    camera->pixelHeight = 100;  // 10 pixels a unit, 20 x 10 units in view
    engine::SceneObject& o = scene.CreateObject("Floor");
    floor = &o.AddComponent<engine::SpriteRenderer>();
    floor->sprite.texture = "tile";
    floor->tileSize = {2.0f, 2.0f};
  }
  engine::DrawList Draw() {
    engine::DrawList list;
    engine::WorldRenderer renderer;
    renderer.Render(scene, *camera, list);
    return list;
  }
};

TEST(TiledSprite, DrawsOnlyTheTilesInView) {
  Floor f;
  f.floor->sprite.size = {1000.0f, 1000.0f};  // far larger than the view
  const engine::DrawList list = f.Draw();
  // 20 x 10 units of view (x -10..10, y -5..5) over 2-unit tiles aligned on
  // the floor's corner (-500, -500): ten whole columns, and six rows of which
  // the first and last are cut by the screen.
  EXPECT_EQ(list.TriangleCount(), 10u * 6u * 2u);
}

TEST(TiledSprite, EdgeTilesAreCutWithTheirPicture) {
  Floor f;
  f.floor->sprite.size = {3.0f, 2.0f};  // one whole tile and half of the next
  const engine::DrawList list = f.Draw();
  ASSERT_EQ(list.TriangleCount(), 4u);
  float maxU = 0.0f, minX = 1e9f, maxX = -1e9f;
  for (const engine::DrawVertex& v : list.Vertices()) {
    maxU = std::max(maxU, v.uv.x);
    minX = std::min(minX, v.position.x);
    maxX = std::max(maxX, v.position.x);
  }
  EXPECT_FLOAT_EQ(maxU, 1.0f);
  EXPECT_FLOAT_EQ(maxX - minX, 30.0f) << "3 units at 10 pixels a unit";
  bool halfTile = false;
  for (const engine::DrawVertex& v : list.Vertices()) halfTile |= std::fabs(v.uv.x - 0.5f) < 1e-4f;
  EXPECT_TRUE(halfTile) << "the cut tile shows half its picture";
}

}  // namespace
