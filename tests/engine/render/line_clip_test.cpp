// A long line mostly off screen is cut to the parts that show: those parts
// are drawn exactly as the whole line would draw them (width, colour and
// texture still run along the whole line), and nothing else is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/WorldRenderer.h"

namespace {

using engine::Vec2;

struct Tail {
  engine::Scene scene;
  engine::LineRenderer* line = nullptr;
  explicit Tail(const std::vector<Vec2>& points) {
    line = &scene.CreateObject("Tail").AddComponent<engine::LineRenderer>();
    line->useWorldSpace = true;
    line->startWidth = 1.0f;
    line->endWidth = 0.4f;
    line->startColor = {1, 0, 0, 1};
    line->endColor = {0, 0, 1, 1};
    line->outline = 0.1f;
    line->texture = "tail";
    line->SetPositions(points);
  }
  // Drawn in a 200 x 100 pixel view of (0, 0) at 10 pixels a unit; grown by
  // `margin` pixels on every side, the view sees everything the same pixels
  // further in.
  std::vector<engine::DrawVertex> Draw(float margin) {
    engine::CameraView view;
    view.pixelsPerUnit = 10.0f;
    view.screen = {200.0f + 2 * margin, 100.0f + 2 * margin};
    engine::DrawList list;
    engine::WorldRenderer renderer;
    renderer.AddLine(*line, view, list);
    std::vector<engine::DrawVertex> v(list.Vertices().begin(), list.Vertices().end());
    for (auto& x : v) x.position = x.position - Vec2{margin, margin};
    return v;
  }
};

bool Same(const engine::DrawVertex& a, const engine::DrawVertex& b) {
  return std::abs(a.position.x - b.position.x) < 1e-3f && std::abs(a.position.y - b.position.y) < 1e-3f &&
         a.color == b.color && a.uv.x == b.uv.x && a.uv.y == b.uv.y;
}

// A zigzag from far left to far right through the view, leaving it above
// and coming back (two parts on screen).
std::vector<Vec2> Zigzag() {
  std::vector<Vec2> p;
  for (int i = 0; i <= 400; ++i) {
    const float x = -200.0f + static_cast<float>(i);
    const float y = (i % 2 ? 0.5f : -0.5f) + (x > -3.0f && x < 3.0f ? 20.0f : 0.0f);
    p.push_back({x, y});
  }
  return p;
}

TEST(LineClip, ThePartsOnScreenAreDrawnAsTheWholeLineDrawsThem) {
  Tail tail(Zigzag());
  const auto clipped = tail.Draw(0.0f);
  const auto whole = tail.Draw(5000.0f);  // every point on screen
  ASSERT_FALSE(clipped.empty());
  EXPECT_LT(clipped.size() * 10, whole.size());
  // Off screen, a cut end is drawn as an end; on screen, nothing differs.
  for (const auto& v : clipped) {
    if (v.position.x < 0 || v.position.y < 0 || v.position.x > 200 || v.position.y > 100) continue;
    ASSERT_TRUE(std::any_of(whole.begin(), whole.end(), [&](const auto& w) { return Same(v, w); }))
        << "a vertex the whole line does not have at " << v.position.x << ", " << v.position.y;
  }
  // Both parts, left and right of the detour above the view, are drawn.
  const auto left = std::count_if(clipped.begin(), clipped.end(), [](const auto& v) { return v.position.x < 60; });
  const auto right = std::count_if(clipped.begin(), clipped.end(), [](const auto& v) { return v.position.x > 140; });
  EXPECT_GT(left, 0);
  EXPECT_GT(right, 0);
}

TEST(LineClip, ALineWhollyOffScreenDrawsNothing) {
  std::vector<Vec2> p;
  for (int i = 0; i < 50; ++i) p.push_back({300.0f + static_cast<float>(i), 0.0f});
  Tail tail(p);
  EXPECT_TRUE(tail.Draw(0.0f).empty());
  EXPECT_FALSE(tail.Draw(5000.0f).empty());
}

}  // namespace
