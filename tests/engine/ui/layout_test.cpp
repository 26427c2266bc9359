/*
 * Checks the arithmetic of the UI layout: the canvas scale factor, the screen rectangles that
 * anchors, pivots and scales lead to, the combined state of nested canvas groups, and the list of
 * graphics an object keeps. Values are set on components and read back at once; no test here runs
 * a frame, so results must follow a change without one. Screen coordinates have their origin at
 * the bottom left with y pointing up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;
using namespace engine::ui;
using uitest::UiScene;

namespace {

// x and y are the lower left corner. Each edge value may be off by 0.01 px to absorb float
// rounding, and the label tells which row of a table failed.
void ExpectRect(const Rect& r, float x, float y, float w, float h, const std::string& what) {
  constexpr float eps = 0.01f;
  EXPECT_NEAR(r.x, x, eps) << what;
  EXPECT_NEAR(r.y, y, eps) << what;
  EXPECT_NEAR(r.width, w, eps) << what;
  EXPECT_NEAR(r.height, h, eps) << what;
}

}  // namespace

TEST(CanvasScale, FactorBlendsWidthAndHeightGeometrically) {
  struct Case { Vec2 screen; float match; float factor; };
  const Case cases[] = {
      {{1920, 1080}, 0.5f, 1.0f},
      {{3840, 2160}, 0.5f, 2.0f},
      {{1280, 720}, 0.5f, 2.0f / 3.0f},
      {{2560, 1080}, 0.5f, std::sqrt(4.0f / 3.0f)},  // wider only: half the width ratio, geometrically
      {{1080, 1920}, 0.5f, 1.0f},                     // portrait: the ratios cancel
      {{1080, 1920}, 0.0f, 0.5625f},                  // match width
      {{1080, 1920}, 1.0f, 1920.0f / 1080.0f},        // match height
      {{0, 0}, 0.5f, 1.0f},                           // a minimised window keeps a usable factor
  };
  // The tolerance of 1e-4 is tight enough to tell a geometric blend from an arithmetic one in the
  // rows above.
  for (const auto& c : cases)
    EXPECT_NEAR(Canvas::ScaleFactorFor(c.screen, {1920, 1080}, c.match), c.factor, 1e-4f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

// Each case places one rectangle under the canvas and states where it must
// land on screen, as edges in canvas units times the scale factor s.
TEST(RectLayout, AnchorsAndPivotsUnderSeveralScreens) {
  struct Placement {
    const char* name;
    // The size is added to the span between the anchors, so it is the full size when they coincide
    // and an inset when they differ. The position offsets the pivot from the anchor, and the scale
    // works about the pivot.
    Vec2 anchorMin, anchorMax, pivot, position, size, scale;
    // Expected screen rect from the screen size W x H and scale factor s.
    Rect (*expected)(float W, float H, float s);
  };
  // Top-right corner: the pivot sits at (W - 10s, H - 20s), and taking off 200x100 leaves the
  // lower left at (W - 210s, H - 120s). Stretched: -20 leaves W - 20s, which the centred pivot
  // splits into 10s on each side. Scaled 0.5: the centre is at W/2 + 100s, and half of the 100s
  // width puts the left edge at W/2 + 50s.
  const Placement placements[] = {
      {"centred 200x100", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, {1, 1},
       [](float W, float H, float s) { return Rect{W / 2 - 100 * s, H / 2 - 50 * s, 200 * s, 100 * s}; }},
      {"top-right corner, inset 10/20", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {200, 100}, {1, 1},
       [](float W, float H, float s) { return Rect{W - 210 * s, H - 120 * s, 200 * s, 100 * s}; }},
      {"stretched, inset 10", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}, {1, 1},
       [](float W, float H, float s) { return Rect{10 * s, 10 * s, W - 20 * s, H - 20 * s}; }},
      {"bottom-left, scaled 2 about its corner", {0, 0}, {0, 0}, {0, 0}, {30, 40}, {50, 60}, {2, 2},
       [](float, float, float s) { return Rect{30 * s, 40 * s, 100 * s, 120 * s}; }},
      {"top bar 80 high", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 80}, {1, 1},
       [](float W, float H, float s) { return Rect{0, H - 80 * s, W, 80 * s}; }},
      {"centred, scaled 0.5 about its centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 0}, {200, 100}, {.5f, .5f},
       [](float W, float H, float s) { return Rect{W / 2 + 50 * s, H / 2 - 25 * s, 100 * s, 50 * s}; }},
  };
  const Vec2 screens[] = {{1920, 1080}, {3840, 2160}, {1280, 720}, {2560, 1080}, {1080, 1920}};
  for (const Vec2 screen : screens) {
    UiScene ui(screen);
    // Taken from the canvas itself, so this test judges placement alone; the value of the factor
    // is covered by the CanvasScale test.
    const float s = ui.canvas->ScaleFactor();
    for (const auto& p : placements) {
      auto& o = ui.scene.CreateObject(p.name, ui.root);
      auto& rt = AddRectTransform(o);
      rt.anchorMin = p.anchorMin;
      rt.anchorMax = p.anchorMax;
      rt.pivot = p.pivot;
      rt.anchoredPosition = p.position;
      rt.sizeDelta = p.size;
      rt.SetLocalScale(p.scale);
      const Rect want = p.expected(screen.x, screen.y, s);
      ExpectRect(rt.ScreenRect(), want.x, want.y, want.width, want.height,
                 std::string(p.name) + " on " + std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
    }
  }
}

// Follows one small tree through successive changes, each step building on the state the last one
// left, so the order of the blocks matters.
TEST(RectLayout, ChildrenFollowTheirParentsRectAndScale) {
  UiScene ui;
  auto& panel = ui.scene.CreateObject("panel", ui.root);
  auto& prt = AddRectTransform(panel);
  prt.sizeDelta = {400, 300};  // centred
  auto& child = ui.Box("child", 10, 10, 20, 20, &panel);
  auto& crt = *child.GetComponent<RectTransform>();
  auto& fill = ui.scene.CreateObject("fill", &panel);
  auto& frt = AddRectTransform(fill);
  frt.Stretch(50);

  // 1920/2 - 200 = 760 and 1080/2 - 150 = 390. The child adds its 10 to each, and the fill loses
  // 50 on every side: 400 - 100 = 300 by 300 - 100 = 200.
  ExpectRect(prt.ScreenRect(), 760, 390, 400, 300, "panel");
  ExpectRect(crt.ScreenRect(), 770, 400, 20, 20, "child at the panel's corner");
  ExpectRect(frt.ScreenRect(), 810, 440, 300, 200, "stretched child");

  prt.SetLocalScale({0.5f, 0.5f});  // about the panel's centre
  ExpectRect(prt.ScreenRect(), 860, 465, 200, 150, "scaled panel");
  // The child's offset shrinks along with its size: 860 + 10 * 0.5 = 865, and 20 * 0.5 = 10 wide.
  ExpectRect(crt.ScreenRect(), 865, 470, 10, 10, "child scales with it");

  ui.canvas->SetScreenSize({3840, 2160});  // everything doubles
  ExpectRect(crt.ScreenRect(), 1730, 940, 20, 20, "child on a doubled screen");
  // The point is 10 px right of the child's left edge at 1730. Canvas factor 2 times panel scale
  // 0.5 is 1, so those 10 px are 10 local units.
  EXPECT_NEAR(crt.ScreenToLocal({1740, 950}).x, 10.0f, 1e-3f) << "screen to local inverts the mapping";

  // The setter has to undo the canvas factor and the panel's scale and offset to find a local
  // position; reading the screen position back shows that both directions agree.
  crt.SetScreenPosition({2000, 1000});  // moved under a finger, through the scaled panel
  EXPECT_NEAR(crt.ScreenPosition().x, 2000.0f, 1e-3f);
  EXPECT_NEAR(crt.ScreenPosition().y, 1000.0f, 1e-3f);
}

TEST(CanvasGroups, NestedGroupsCombine) {
  // Components are not copyable: each row's groups are built in place.
  struct Row { const char* name; float oa; bool oi, ob; float ia; bool ii, ib, ignore, disabled; GroupState want; };
  // The columns are outer alpha, interactable and blocksRaycasts, the same three for the inner
  // group, then ignore and disabled. Alphas multiply (0.5 * 0.5 = 0.25), while a flag holds only
  // if both groups set it. An inner group that ignores its parents keeps its own 0.8 and flags,
  // and a disabled one leaves the outer 0.5 alone.
  const Row rows[] = {
      {"alphas multiply", 0.5f, true, true, 0.5f, true, true, false, false, {0.25f, true, true}},
      {"outer non-interactable gates inner", 1, false, true, 1, true, true, false, false, {1, false, true}},
      {"outer pass-through gates inner", 1, true, false, 1, true, true, false, false, {1, true, false}},
      {"inner ignores its parents", 0.2f, false, false, 0.8f, true, true, true, false, {0.8f, true, true}},
      {"a disabled inner group counts for nothing", 0.5f, true, true, 0.1f, false, false, false, true, {0.5f, true, true}},
  };
  for (const auto& r : rows) {
    UiScene ui;
    auto& outer = ui.scene.CreateObject("outer", ui.root);
    auto& og = outer.AddComponent<CanvasGroup>();
    og.alpha = r.oa; og.interactable = r.oi; og.blocksRaycasts = r.ob;
    auto& inner = ui.scene.CreateObject("inner", &outer);
    auto& ig = inner.AddComponent<CanvasGroup>();
    ig.alpha = r.ia; ig.interactable = r.ii; ig.blocksRaycasts = r.ib; ig.ignoreParentGroups = r.ignore;
    // Disables the component, not the object, so the leaf still reaches the outer group through an
    // active parent.
    if (r.disabled) ig.SetEnabled(false);
    auto& leaf = ui.scene.CreateObject("leaf", &inner);
    // The leaf has no group of its own, so all of its state comes from walking up its ancestors.
    const GroupState got = GroupState::Of(leaf);
    EXPECT_NEAR(got.alpha, r.want.alpha, 1e-6f) << r.name;
    EXPECT_EQ(got.interactable, r.want.interactable) << r.name;
    EXPECT_EQ(got.blocksRaycasts, r.want.blocksRaycasts) << r.name;
  }
}

TEST(UiParts, AnObjectListsEveryGraphicInOrderWhateverItsCount) {
  // Up to two are kept in place, more spill over; a component added after a
  // first look is listed too.
  for (int count : {1, 2, 3, 5}) {
    UiScene ui;
    // The last argument keeps Box from adding an image of its own, which would put the list one
    // ahead of the vector.
    auto& o = ui.Box("box", 0, 0, 10, 10, nullptr, false);
    const auto& rt = *o.GetComponent<RectTransform>();
    std::vector<const Graphic*> added;
    for (int k = 0; k < count; ++k) {
      added.push_back(&o.AddComponent<Image>());
      // Fetched again after each addition, because looking once and then adding is the very case
      // that must not leave an outdated list.
      const auto& g = rt.Parts().graphics;
      // Has to stop the test on a mismatch: the comparison below reads as many elements of the
      // vector as the list has.
      ASSERT_EQ(g.size(), added.size()) << count << " images";
      EXPECT_TRUE(std::equal(g.begin(), g.end(), added.begin())) << count << " images, after " << k + 1;
    }
  }
}
