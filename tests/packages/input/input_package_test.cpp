// The swipe detector and the touch pad read pointers into directions.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "packages/input/SwipeDetector.h"
#include "packages/input/TouchPad.h"

namespace packages {
namespace {

using S = SwipeDirection;

TEST(Swipe, MovementsReadAsAxesOrNarrowDiagonals) {
  struct Case {
    engine::Vec2 d;
    S expected;
  };
  // Y grows upwards, so a positive y reads as Up. The diagonal band is narrow: (100, 80) lies
  // about 39 degrees off the axis and is UpRight, while (100, 60) at about 31 degrees is still
  // Right. No movement at all gives None.
  const Case cases[] = {{{0, 100}, S::Up},        {{0, -100}, S::Down},     {{-100, 0}, S::Left},
                        {{100, 0}, S::Right},     {{100, 80}, S::UpRight},  {{-100, 100}, S::UpLeft},
                        {{-90, -100}, S::DownLeft}, {{100, -100}, S::DownRight},
                        {{100, 60}, S::Right},    {{60, 100}, S::Up},       {{0, 0}, S::None}};
  for (const Case& c : cases) EXPECT_EQ(SwipeDetector::Classify(c.d, 10.0f), c.expected) << c.d.x << "," << c.d.y;
}

TEST(Swipe, OneEventPerQuickLongEnoughPress) {
  engine::Scene scene;
  engine::Input input;
  auto& detector = scene.CreateObject("Swipe").AddComponent<SwipeDetector>();
  detector.input = &input;
  std::vector<S> seen;
  // The event is static and outlives this test, and the listener holds seen by reference, so it
  // has to be removed before the function returns.
  auto token = SwipeDetector::OnSwipeDetected.AddListener([&](S s) { seen.push_back(s); });
  auto frame = [&] {
    input.BeginFrame();
    scene.Step(1.0f / 60.0f);
  };
  input.PointerDown(1, {500, 500});
  input.PointerMove(1, {500, 530});  // short so far
  frame();
  EXPECT_TRUE(seen.empty());
  // The whole movement from the press is now (5, 120), long enough and nearly straight up.
  input.PointerMove(1, {505, 620});
  frame();
  input.PointerMove(1, {700, 620});  // the same press goes on: no second swipe
  input.PointerUp(1, {700, 620});
  frame();
  EXPECT_EQ(seen, (std::vector<S>{S::Up}));

  input.PointerDown(1, {500, 500});  // a slow drag is no swipe
  frame();
  // Sixty frames hold the pointer still for a second, so the 200 units that follow are long enough
  // but too late.
  for (int i = 0; i < 60; ++i) frame();
  input.PointerMove(1, {300, 500});
  input.PointerUp(1, {300, 500});
  frame();
  EXPECT_EQ(seen.size(), 1u);
  SwipeDetector::OnSwipeDetected.RemoveListener(token);
}

// Offsets are measured from the first point. (10, 10) is about 14 long and falls in the dead zone
// of 20. Fifty of a radius of 100 gives 0.5, so the dead zone is not subtracted from what lies
// beyond it, and 400 is capped at 1.
TEST(TouchPadValue, DeadZoneThenDirectionUpToUnitLength) {
  TouchPad pad;
  pad.radius = 100.0f;
  pad.deadZone = 20.0f;
  const engine::Vec2 small = pad.ValueFor({0, 0}, {10, 10});
  EXPECT_EQ(small.x, 0.0f);
  EXPECT_EQ(small.y, 0.0f);
  const engine::Vec2 half = pad.ValueFor({0, 0}, {50, 0});
  EXPECT_FLOAT_EQ(half.x, 0.5f);
  const engine::Vec2 far = pad.ValueFor({10, 10}, {10, 410});
  EXPECT_FLOAT_EQ(far.y, 1.0f);
  EXPECT_FLOAT_EQ(far.x, 0.0f);
}

}  // namespace
}  // namespace packages
