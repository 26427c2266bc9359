// The software rasterizer: pixels on shared edges are drawn exactly once
// (no holes, no double blending), clips hold, and drawing in parallel bands
// gives the same picture as one pass.
#include <gtest/gtest.h>

#include <cmath>
#include <array>
#include <set>

#include "engine/render/DrawList.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/TextureStore.h"

using namespace engine;

namespace {

// A translucent fan of many thin triangles around a centre on a pixel
// corner, so spokes pass exactly through pixel centres.
void AddFan(DrawList& list, Vec2 c, float r, int spokes, Color32 color) {
  auto res = list.Reserve("", static_cast<uint32_t>(spokes + 1), static_cast<uint32_t>(spokes * 3));
  res.vertices[0] = {c, color, {}};
  for (int i = 0; i < spokes; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(spokes);
    res.vertices[i + 1] = {c + Vec2{std::cos(a), std::sin(a)} * r, color, {}};
    res.indices[i * 3] = res.baseVertex;
    res.indices[i * 3 + 1] = res.baseVertex + 1 + static_cast<uint32_t>(i);
    res.indices[i * 3 + 2] = res.baseVertex + 1 + static_cast<uint32_t>((i + 1) % spokes);
  }
}

}  // namespace

TEST(SoftwareRasterizer, SharedEdgesAreDrawnExactlyOnce) {
  TextureStore textures;
  SoftwareRasterizer raster(textures, 1);
  DrawList list;
  AddFan(list, {40, 40}, 30, 64, {255, 255, 255, 128});
  list.AddRect({80, 10, 40, 40}, {255, 255, 255, 128});  // two triangles along a 45-degree diagonal
  Image img(128, 80);
  raster.Clear(img, Color::Black());
  raster.Draw(list, img);
  std::set<int> values;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 128; ++x) {
      const Vec2 centre{x + 0.5f, y + 0.5f};
      const bool inFan = Distance(centre, {40, 40}) < 29.0f;  // well inside the polygon
      const bool inRect = centre.x > 80 && centre.x < 120 && centre.y > 10 && centre.y < 50;
      if (inFan || inRect) values.insert(img.At(x, y).r);
    }
  EXPECT_EQ(values, (std::set<int>{128})) << "a pixel was skipped (0) or blended twice (191)";
}

TEST(SoftwareRasterizer, BandsMatchOnePassAndClipsHold) {
  TextureStore textures;
  Image checker(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      checker.Set(x, y, ((x + y) & 1) ? Pixel{255, 40, 40, 200} : Pixel{40, 255, 40, 255});
  textures.Add("checker", checker);
  DrawList list;
  for (int i = 0; i < 40; ++i) {
    const float x = static_cast<float>((i * 37) % 180), y = static_cast<float>((i * 53) % 110);
    const Vec2 q[4] = {{x, y}, {x + 30, y + 5}, {x + 25, y + 35}, {x - 5, y + 28}};
    list.AddQuad("checker", q, {0, 0, 1, 1}, {255, 255, 255, static_cast<uint8_t>(100 + i * 3)});
  }
  list.PushClip({20, 20, 60, 50});
  AddFan(list, {50, 45}, 40, 24, {30, 30, 255, 180});
  list.PopClip();

  Image one(200, 140), many(200, 140);
  SoftwareRasterizer single(textures, 1), banded(textures, 5);
  single.Clear(one, Color::Black());
  single.Draw(list, one);
  banded.Clear(many, Color::Black());
  banded.Draw(list, many);
  EXPECT_EQ(one, many);
  // The clipped fan reaches past the clip on every side; nothing blue outside it.
  for (int y = 0; y < 140; ++y)
    for (int x = 0; x < 200; ++x) {
      const bool inClip = x >= 20 && x < 80 && y >= 20 && y < 70;
      const bool inFan = Distance({x + 0.5f, y + 0.5f}, {50, 45}) < 39.0f;
      if (!inClip && inFan) {
        const Pixel p = one.At(x, y);
        ASSERT_FALSE(p.b > 150 && p.r < 100 && p.g < 100) << x << "," << y;
      }
    }
  EXPECT_GT(one.At(50, 45).b, 150);
}

TEST(SoftwareRasterizer, TextureReplacedInTheStoreIsSampledAnew) {
  TextureStore textures;
  textures.Add("t", Image(2, 2, {255, 0, 0, 255}));
  SoftwareRasterizer raster(textures, 1);
  DrawList list;
  list.AddQuad("t", std::array<Vec2, 4>{Vec2{0, 0}, Vec2{10, 0}, Vec2{10, 10}, Vec2{0, 10}}.data(), {0, 0, 1, 1}, {});
  Image img(10, 10);
  raster.Draw(list, img);
  EXPECT_EQ(img.At(5, 5), (Pixel{255, 0, 0, 255}));
  textures.Add("t", Image(2, 2, {0, 0, 255, 255}));
  raster.Draw(list, img);
  EXPECT_EQ(img.At(5, 5), (Pixel{0, 0, 255, 255}));
}
