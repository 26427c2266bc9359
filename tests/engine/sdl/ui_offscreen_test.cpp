// The UI drawn by the real software renderer: the layout's y-up rectangles
// land on the right pixels, sprite halves keep their sides, a raw image's uv
// rectangle picks its part, and a canvas group's alpha blends.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextMeasure.h"
#include "engine/render/TextureStore.h"
#include "engine/sdl/OffscreenRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"

using namespace engine;

namespace {

constexpr int kW = 200, kH = 200;

struct Fixture {
  Scene scene;
  TextureStore textures;
  SceneObject* root = nullptr;

  Fixture() {
    // Large enough that filtering blurs only a pixel or two at the seam.
    Image halves(64, 64, {255, 0, 0, 255});
    for (int y = 0; y < 64; ++y)
      for (int x = 32; x < 64; ++x) halves.Set(x, y, {0, 0, 255, 255});
    textures.Add("halves", halves);  // left red, right blue
    root = &scene.CreateObject("canvas");
    ui::AddRectTransform(*root);
    auto& canvas = root->AddComponent<ui::Canvas>();
    canvas.scaleMode = ui::Canvas::ScaleMode::ConstantPixelSize;
  }

  SceneObject& Box(float x, float y, float w, float h, SceneObject* parent = nullptr) {
    auto& o = scene.CreateObject("box", parent ? parent : root);
    auto& rt = ui::AddRectTransform(o);
    rt.SetAnchor({0, 0});
    rt.pivot = {0, 0};
    rt.anchoredPosition = {x, y};
    rt.sizeDelta = {w, h};
    return o;
  }

  engine::Image Render() {
    scene.Step(0.0f);
    sdl::OffscreenRenderer off(kW, kH, textures);
    EXPECT_TRUE(off.Ok());
    DrawList list;
    ui::UiRenderer ui;
    FixedTextMeasure measure;
    ui.Render(scene, {kW, kH}, measure, list);
    off.Renderer().Clear(Color::Black());
    off.Renderer().Draw(list);
    return off.ReadBack();
  }
};

bool Near(Pixel p, int r, int g, int b) {
  return std::abs(p.r - r) <= 3 && std::abs(p.g - g) <= 3 && std::abs(p.b - b) <= 3;
}

}  // namespace

TEST(UiOffscreen, RectanglesLandOnTheirPixelsWithUpBeingUp) {
  Fixture f;
  f.Box(0, 0, 100, 50).AddComponent<ui::Image>().sprite.texture = "halves";  // bottom-left strip
  const engine::Image shot = f.Render();
  EXPECT_TRUE(Near(shot.At(10, 190), 255, 0, 0)) << "bottom left is red";
  EXPECT_TRUE(Near(shot.At(90, 190), 0, 0, 255)) << "its right half is blue";
  EXPECT_TRUE(Near(shot.At(10, 140), 0, 0, 0)) << "nothing above 50 units";
  EXPECT_TRUE(Near(shot.At(150, 190), 0, 0, 0)) << "nothing right of 100 units";
}

TEST(UiOffscreen, RawImageUvPicksItsPartAndGroupsBlend) {
  Fixture f;
  auto& raw = f.Box(0, 100, 100, 100).AddComponent<ui::RawImage>();
  raw.texture = "halves";
  raw.uvRect = {0.5f, 0.0f, 0.5f, 1.0f};  // the right half only
  auto& faded = f.Box(100, 0, 100, 100);
  faded.AddComponent<ui::Image>();  // plain white
  faded.AddComponent<ui::CanvasGroup>().alpha = 0.5f;
  const engine::Image shot = f.Render();
  EXPECT_TRUE(Near(shot.At(10, 10), 0, 0, 255)) << "only blue shows";
  EXPECT_TRUE(Near(shot.At(90, 10), 0, 0, 255));
  const Pixel grey = shot.At(150, 150);
  EXPECT_NEAR(grey.r, 128, 4) << "half-transparent white over black";
  EXPECT_NEAR(grey.g, 128, 4);
}
