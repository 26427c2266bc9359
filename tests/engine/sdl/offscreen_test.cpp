// Pixel checks on the offscreen software renderer: where the camera puts a
// sprite, how wide a tail strip is, alpha blending, draw order, text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TextureStore.h"
#include "engine/render/WorldRenderer.h"
#include "engine/sdl/OffscreenRenderer.h"

using namespace engine;

namespace {

// With the view 10 units high and the camera at the origin, a world point (x, y) falls on pixel
// (100 + 20x, 100 - 20y), because world y runs up and pixel y runs down. The pixel numbers
// expected below follow from this.
constexpr int kW = 200, kH = 200;  // camera size 5: 20 pixels a unit

// A small world seen by one camera. Tests change the returned components first and call Render
// last, since a picture shows the scene as it stands at that call.
struct Fixture {
  Scene scene;
  TextureStore textures;
  Camera* camera = nullptr;

  Fixture() {
    camera = &scene.CreateObject("camera").AddComponent<Camera>();
    camera->orthographicSize = 5.0f;
    camera->pixelWidth = kW;
    camera->pixelHeight = kH;
    camera->backgroundColor = Color::Black();
    textures.Add("white", Image(4, 4, {255, 255, 255, 255}));
    Image halves(4, 4, {255, 0, 0, 255});
    for (int y = 0; y < 4; ++y)
      for (int x = 2; x < 4; ++x) halves.Set(x, y, {0, 0, 255, 255});
    textures.Add("halves", halves);  // left red, right blue
  }

  // Returns the component so that a test can still set pivot, colour, flip or order. Its object is
  // reached through Object(), for scale and rotation.
  SpriteRenderer& AddSprite(Vec2 at, std::string texture = "white") {
    auto& object = scene.CreateObject("sprite");
    object.SetPosition(at);
    auto& s = object.AddComponent<SpriteRenderer>();
    s.sprite.texture = std::move(texture);
    return s;
  }

  // Runs the whole path from scene to draw list to pixels. The renderer and list are new on each
  // call, so a second call after a change shows nothing of the first picture.
  Image Render() {
    sdl::OffscreenRenderer off(kW, kH, textures);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns an image.
    EXPECT_TRUE(off.Ok());
    DrawList list;
    WorldRenderer world;
    world.Render(scene, *camera, list);
    off.Renderer().Clear(camera->backgroundColor);
    off.Renderer().Draw(list);
    return off.ReadBack();
  }
};

// Compares each colour channel on its own and leaves alpha out.
bool Near(Pixel p, int r, int g, int b, int tolerance = 6) {
  return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

::testing::AssertionResult IsColor(const Image& img, int x, int y, int r, int g, int b, int tolerance = 6) {
  // Returning an AssertionResult instead of a bool lets a failed EXPECT_TRUE print the pixel and
  // both colours.
  const Pixel p = img.At(x, y);
  if (Near(p, r, g, b, tolerance)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << int(p.r) << "," << int(p.g)
                                       << "," << int(p.b) << " not " << r << "," << g << "," << b;
}

}  // namespace

// In the second case the sprite is (1, -1) from the camera, so its centre is pixel (120, 120) and
// its corner 10 px less. In the third the pivot is at pixel (40, 60) and the sprite rises 20 px
// from it, giving top 40.
TEST(Offscreen, SpriteLandsWhereTheCameraMapsIt) {
  struct Case {
    Vec2 camera, sprite, pivot;
    int left, top;  // expected pixel rectangle of a 1x1 sprite (20x20 px)
  } cases[] = {
      {{0, 0}, {0, 0}, {0.5f, 0.5f}, 90, 90},
      {{1, 0}, {2, -1}, {0.5f, 0.5f}, 110, 110},  // right of and below the camera
      {{0, 0}, {-3, 2}, {0.0f, 0.0f}, 40, 40},    // bottom-left pivot: the sprite sits up and right
  };
  for (const auto& c : cases) {
    // A new fixture for each case, or the sprites of earlier cases would still be in the picture.
    Fixture f;
    f.camera->Object().SetPosition(c.camera);
    f.AddSprite(c.sprite).sprite.pivot = c.pivot;
    const Image img = f.Render();
    // The probes stay a pixel or two off the edges, so rounding or smoothing there does not decide
    // the result.
    EXPECT_TRUE(IsColor(img, c.left + 1, c.top + 1, 255, 255, 255));
    EXPECT_TRUE(IsColor(img, c.left + 18, c.top + 18, 255, 255, 255));
    EXPECT_TRUE(IsColor(img, c.left - 2, c.top + 10, 0, 0, 0));
    EXPECT_TRUE(IsColor(img, c.left + 22, c.top + 10, 0, 0, 0));
    EXPECT_TRUE(IsColor(img, c.left + 10, c.top - 2, 0, 0, 0));
    EXPECT_TRUE(IsColor(img, c.left + 10, c.top + 22, 0, 0, 0));
  }
}

TEST(Offscreen, FlipScaleAndRotation) {
  Fixture f;
  auto& flipped = f.AddSprite({-2, 0}, "halves");
  flipped.flipX = true;
  auto& big = f.AddSprite({2, 0}, "halves");
  big.Object().transform.localScale = {2, 2};
  // A positive angle turns counter-clockwise: the left side goes to the bottom and the right, blue
  // side to the top.
  big.Object().transform.localRotation = 90;  // left half now at the bottom
  const Image img = f.Render();
  EXPECT_TRUE(IsColor(img, 55, 100, 0, 0, 255));   // flipped: blue on the left
  EXPECT_TRUE(IsColor(img, 65, 100, 255, 0, 0));
  EXPECT_TRUE(IsColor(img, 140, 85, 0, 0, 255));   // rotated 40x40 sprite: blue above
  EXPECT_TRUE(IsColor(img, 140, 115, 255, 0, 0));
  // Near the upper left corner of the big sprite, which would be red if it were not rotated.
  EXPECT_TRUE(IsColor(img, 125, 100 - 18, 0, 0, 255));
}

TEST(Offscreen, TailStripCoversItsPointsAtItsWidth) {
  Fixture f;
  auto& line = f.scene.CreateObject("tail").AddComponent<LineRenderer>();
  line.useWorldSpace = true;
  line.startWidth = line.endWidth = 1.0f;  // 20 px
  // A grid-style tail: straight runs and right-angle turns.
  const Vec2 points[] = {{-3, -3}, {-2, -3}, {-1, -3}, {-1, -2}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {1, 2}, {2, 2}};
  line.SetPositions(points);
  const Image img = f.Render();
  const CameraView view = CameraView::Of(*f.camera);
  for (Vec2 p : points) {
    // Every pixel within 0.4 widths of a point is covered, in every direction.
    for (int a = 0; a < 16; ++a) {
      // Sixteen directions 22.5 degrees apart. The probes lie 8 px out, inside the 10 px half
      // width, and the wide tolerance allows for softened edges.
      const float angle = a * kPi / 8;
      const Vec2 px = view.WorldToPixel(p + Vec2{std::cos(angle), std::sin(angle)} * 0.4f);
      EXPECT_TRUE(IsColor(img, static_cast<int>(px.x), static_cast<int>(px.y), 255, 255, 255, 40))
          << "around (" << p.x << ", " << p.y << ")";
    }
  }
  // Nothing beyond the half width: the end caps are round, not square.
  const Vec2 beyondStart = view.WorldToPixel({-3.0f - 0.62f, -3.0f});
  EXPECT_TRUE(IsColor(img, static_cast<int>(beyondStart.x), static_cast<int>(beyondStart.y), 0, 0, 0));
  // Each offset of 0.42 is within a square cap's 0.5, but the diagonal distance is about 0.59, so
  // only a round cap leaves this pixel black.
  const Vec2 cornerOfCap = view.WorldToPixel({-3.0f - 0.42f, -3.0f - 0.42f});
  EXPECT_TRUE(IsColor(img, static_cast<int>(cornerOfCap.x), static_cast<int>(cornerOfCap.y), 0, 0, 0));
  // The same reasoning at a turn: 0.45 each way is about 0.64 from the point, which a sharp corner
  // would cover and a round one does not.
  const Vec2 outsideTurn = view.WorldToPixel({-1.0f + 0.45f, -3.0f - 0.45f});  // outer corner of a turn: round
  EXPECT_TRUE(IsColor(img, static_cast<int>(outsideTurn.x), static_cast<int>(outsideTurn.y), 0, 0, 0));
  // The nearest points of the tail are a whole unit away, twice the half width.
  const Vec2 between = view.WorldToPixel({0, 0});  // in the bend's hollow
  EXPECT_TRUE(IsColor(img, static_cast<int>(between.x), static_cast<int>(between.y), 0, 0, 0));
}

TEST(Offscreen, WidthTapersFromStartToEnd) {
  Fixture f;
  auto& line = f.scene.CreateObject("tail").AddComponent<LineRenderer>();
  line.useWorldSpace = true;
  line.startWidth = 2.0f;
  line.endWidth = 0.5f;
  const Vec2 points[] = {{-4, 0}, {4, 0}};
  line.SetPositions(points);
  const Image img = f.Render();
  // Both columns are half a unit in from the ends. A linear taper gives half widths of about 19 px
  // here and 6 px at x = 170, so 17 px off the middle is inside at the start and outside at the
  // end.
  EXPECT_TRUE(IsColor(img, 30, 100 - 17, 255, 255, 255));  // start: 40 px wide
  EXPECT_TRUE(IsColor(img, 170, 100 - 17, 0, 0, 0));       // end: 10 px wide
  EXPECT_TRUE(IsColor(img, 170, 100 - 3, 255, 255, 255));
}

TEST(Offscreen, AlphaBlendsAndSortingOrderWins) {
  Fixture f;
  f.camera->backgroundColor = {1, 0, 0, 1};
  auto& half = f.AddSprite({-2, 0});
  half.color = {1, 1, 1, 0.5f};
  // Created first but sorted above: the later, lower sprite must not cover it.
  auto& top = f.AddSprite({2, 0}, "halves");
  top.sortingOrder = 5;
  top.Object().transform.localScale = {2, 2};
  auto& under = f.AddSprite({2, 0});
  under.sortingOrder = 1;
  const Image img = f.Render();
  // Half white over red keeps red at 255 and lifts green and blue from 0 to about 128.
  EXPECT_TRUE(IsColor(img, 60, 100, 255, 128, 128, 8));
  EXPECT_TRUE(IsColor(img, 125, 100, 255, 0, 0));
  EXPECT_TRUE(IsColor(img, 155, 100, 0, 0, 255));
}

TEST(Offscreen, TextLabelDrawsAtItsPosition) {
  Fixture f;
  auto& label = f.scene.CreateObject("name").AddComponent<TextLabel>();
  label.text = "HELLO";
  label.fontSize = 1.0f;  // 20 px
  label.Object().SetPosition({0, 2});
  // A tiny renderer made only to ask whether a font was found, so the test is skipped before
  // anything is measured.
  sdl::OffscreenRenderer probe(4, 4, f.textures);
  if (!probe.Renderer().Text().HasFont()) GTEST_SKIP() << "no font installed";
  const Image img = f.Render();
  // The bounds start inverted, so the first lit pixel sets all four. If nothing is lit, the count
  // check below fails.
  int lit = 0, minX = kW, maxX = 0, minY = kH, maxY = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (img.At(x, y).r > 128) {
        ++lit;
        minX = std::min(minX, x); maxX = std::max(maxX, x);
        minY = std::min(minY, y); maxY = std::max(maxY, y);
      }
  EXPECT_GT(lit, 60);
  EXPECT_NEAR((minX + maxX) / 2.0, 100, 4);  // centred on the label
  EXPECT_NEAR((minY + maxY) / 2.0, 60, 4);  // y = 2 is 40 px above the middle
  EXPECT_LE(maxY - minY, 20);
}

TEST(Offscreen, AWhiteLabelOverAWhiteBodyKeepsItsLettersByTheOutline) {
  Fixture f;
  auto& body = f.AddSprite({0, 0});
  body.Object().transform.localScale = {10, 10};  // the whole view
  auto& label = f.scene.CreateObject("name").AddComponent<TextLabel>();
  label.text = "HELLO";
  label.fontSize = 1.0f;
  label.sortingOrder = 4;
  sdl::OffscreenRenderer probe(4, 4, f.textures);
  if (!probe.Renderer().Text().HasFont()) GTEST_SKIP() << "no font installed";
  // Counts dark pixels in a 120x40 box around the view's centre, where the label sits. Body and
  // letters are both white, so only the outline can add to the count.
  auto dark = [](const Image& img) {
    int n = 0;
    for (int y = 80; y < 120; ++y)
      for (int x = 40; x < 160; ++x) n += img.At(x, y).r < 100;
    return n;
  };
  EXPECT_GT(dark(f.Render()), 60) << "the letters are edged in dark";
  // Only the outline changes between the two pictures, which ties the dark pixels to it.
  label.outline = Color{0, 0, 0, 0};
  EXPECT_EQ(dark(f.Render()), 0) << "white on white without it";
}

TEST(Offscreen, ClipCutsTriangles) {
  TextureStore textures;
  sdl::OffscreenRenderer off(kW, kH, textures);
  DrawList list;
  // The clip is x, y, width and height in pixels, covering 50 to 69 both ways. It is popped before
  // the list is drawn, so the list has to remember it for the rectangle.
  list.PushClip({50, 50, 20, 20});
  list.AddRect({0, 0, 200, 200}, {255, 255, 255, 255});
  list.PopClip();
  off.Renderer().Clear(Color::Black());
  off.Renderer().Draw(list);
  const Image img = off.ReadBack();
  EXPECT_TRUE(IsColor(img, 60, 60, 255, 255, 255));
  // The rectangle fills the whole image, so black here and at x = 75 can only come from the clip.
  EXPECT_TRUE(IsColor(img, 45, 60, 0, 0, 0));
  EXPECT_TRUE(IsColor(img, 75, 60, 0, 0, 0));
}
