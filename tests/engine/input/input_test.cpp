/*
 * Feeds an Input by hand, as a window backend would, and reads back what one frame sees of it.
 * Calls such as PointerMove, KeyDown and TextTyped gather changes; BeginFrame then makes them
 * readable and replaces what the previous frame showed, so the tests call it between feeding and
 * checking. A gamepad disconnect is checked without it and takes effect at once. The last test
 * goes through InputFeed, which turns the backend's pixels into the engine's coordinates before
 * passing them on.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"

using namespace engine;

TEST(Input, PointerChangesKeepTheirOrderWithinAFrame) {
  Input in;
  in.PointerMove(kMousePointerId, {5, 5});  // the mouse appears: that is a move too
  in.PointerDown(0, {10, 10});
  in.PointerMove(0, {12, 10});
  in.PointerMove(0, {12, 10});  // no movement: no event
  in.PointerUp(0, {14, 10});
  in.PointerMove(7, {1, 1});  // a touch that was never pressed does not exist
  in.BeginFrame();
  const auto& ev = in.PointerEvents();
  // Six calls leave four events: the repeated move to {12, 10} and the move of the unpressed
  // pointer 7 add none.
  ASSERT_EQ(ev.size(), 4u);
  EXPECT_EQ(ev[0].id, kMousePointerId);
  EXPECT_EQ(ev[1].kind, PointerEventKind::Down);
  EXPECT_EQ(ev[2].kind, PointerEventKind::Move);
  EXPECT_EQ(ev[3].kind, PointerEventKind::Up);
  EXPECT_EQ(ev[3].position, (Vec2{14, 10}));
  ASSERT_EQ(in.Pointers().size(), 1u) << "the released touch is gone; the mouse stays";
  EXPECT_EQ(in.Pointers()[0].id, kMousePointerId);

  in.BeginFrame();
  EXPECT_TRUE(in.PointerEvents().empty()) << "a frame's events are seen in that frame only";
}

TEST(Input, AFloodOfMovesKeepsEveryPressAndRelease) {
  Input in;
  in.PointerDown(0, {0, 0});
  for (int i = 1; i <= 500; ++i) in.PointerMove(0, {static_cast<float>(i), 0});
  in.PointerUp(0, {500, 0});
  in.BeginFrame();
  const auto& ev = in.PointerEvents();
  // Only moves may give way to keep within the bound: the press must stay first and the release
  // last, with the final move just before it.
  ASSERT_LE(ev.size(), Input::kMaxEventsPerFrame);
  EXPECT_EQ(ev.front().kind, PointerEventKind::Down);
  EXPECT_EQ(ev.back().kind, PointerEventKind::Up);
  EXPECT_EQ(ev[ev.size() - 2].position, (Vec2{500, 0})) << "the last move lands where the pointer really is";
}

TEST(Input, KeysHeldPressedAndReleasedWithinAFrame) {
  Input in;
  in.KeyDown(Key::F11);
  in.KeyUp(Key::F11);  // pressed and released between two frames
  in.KeyDown(Key::Left);
  in.BeginFrame();
  EXPECT_TRUE(in.GetKeyDown(Key::F11));
  EXPECT_TRUE(in.GetKeyUp(Key::F11));
  EXPECT_FALSE(in.GetKey(Key::F11));
  EXPECT_TRUE(in.GetKey(Key::Left));
  in.BeginFrame();
  EXPECT_FALSE(in.GetKeyDown(Key::Left)) << "down only in the frame it happened";
  EXPECT_TRUE(in.GetKey(Key::Left));
  in.Clear();  // focus lost
  in.BeginFrame();
  EXPECT_FALSE(in.GetKey(Key::Left));
  EXPECT_TRUE(in.GetKeyUp(Key::Left));
}

TEST(Input, TypedTextIsBoundedAtALetterBoundary) {
  Input in;
  std::string many;
  for (int i = 0; i < 40; ++i) many += "\xC3\xA9";  // 40 x 'é', 80 bytes
  in.TextTyped(many);
  in.BeginFrame();
  const std::string& t = in.TypedText();
  EXPECT_LE(t.size(), Input::kMaxTextPerFrame);
  EXPECT_EQ(t.size() % 2, 0u) << "no half letter at the end";
}

TEST(Input, APressThatEndsAnOverlaysHoldIsNotSeenBeneathIt) {
  Input in;
  int overlay = 0;
  in.CaptureKeys(&overlay);
  in.KeyDown(Key::Enter);
  in.GamepadButtonChanged(GamepadButton::A, true);
  in.BeginFrame();
  EXPECT_FALSE(in.GetKeyDown(Key::Enter));
  ASSERT_TRUE(in.GetKeyDownAs(&overlay, Key::Enter));
  in.ReleaseKeys(&overlay);  // the overlay closes on that press
  // No BeginFrame has run since the press, so it still belongs to this frame; letting go of the
  // keys must not hand it to the game underneath.
  EXPECT_FALSE(in.GetKeyDown(Key::Enter));
  EXPECT_FALSE(in.GetGamepadButtonDown(GamepadButton::A));
  in.KeyUp(Key::Enter);
  in.KeyDown(Key::Enter);
  in.BeginFrame();
  EXPECT_TRUE(in.GetKeyDown(Key::Enter)) << "the next press is everyone's";
}

TEST(Input, GamepadAxesAreClampedAndForgottenOnDisconnect) {
  Input in;
  in.SetGamepadConnected(true);
  in.GamepadAxisChanged(GamepadAxis::LeftX, -3.0f);
  in.GamepadAxisChanged(GamepadAxis::TriggerLeft, -0.5f);
  in.GamepadButtonChanged(GamepadButton::A, true);
  in.BeginFrame();
  // A stick axis stops at -1, so -3 reads as -1, while a trigger has no negative side, so -0.5
  // reads as 0.
  EXPECT_EQ(in.GetGamepadAxis(GamepadAxis::LeftX), -1.0f);
  EXPECT_EQ(in.GetGamepadAxis(GamepadAxis::TriggerLeft), 0.0f);
  EXPECT_TRUE(in.GetGamepadButtonDown(GamepadButton::A));
  in.SetGamepadConnected(false);
  EXPECT_FALSE(in.GetGamepadButton(GamepadButton::A));
  EXPECT_EQ(in.GetGamepadAxis(GamepadAxis::LeftX), 0.0f);
}

TEST(InputFeed, BackendPixelsAreFlippedToYUpAndRepeatsDeleteAgain) {
  Input in;
  in.SetScreenSize(800, 600);
  InputFeed feed(in);
  InputSink& sink = feed;  // what the window sees
  sink.PointerDown(2, {10, 0});  // top left of the window, in the backend's terms
  sink.PointerUp(2, {10, 600});
  sink.KeyDown(Key::Backspace, false);
  sink.KeyDown(Key::Backspace, true);  // held: the platform repeats it
  sink.TextInput("ok");
  in.BeginFrame();
  ASSERT_EQ(in.PointerEvents().size(), 2u);
  EXPECT_EQ(in.PointerEvents()[0].position, (Vec2{10, 600})) << "the top of the window is y = height";
  EXPECT_EQ(in.PointerEvents()[1].position, (Vec2{10, 0}));
  // The first press counts one and the platform's repeat counts another, so a held key goes on
  // deleting.
  EXPECT_EQ(in.BackspaceCount(), 2);
  EXPECT_EQ(in.TypedText(), "ok");
}
