// The player's snake takes headings from every control through one rule:
// repeats are ignored and a reversal of the last queued heading is refused.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"
#include "match/ControllerInfoPanelScript.h"
#include "engine/ui/CanvasGroup.h"
#include "match/BoostButton.h"
#include "match/DesktopControls.h"
#include "match/DpadFader.h"
#include "match/MatchTestScene.h"
#include "engine/render/SpriteRenderer.h"
#include "packages/input/SwipeDetector.h"
#include "packages/input/TouchPad.h"
#include "engine/ui/Text.h"

namespace vorple {
namespace {

using D = UnitDirection;

// A started match with the player's snake alive but still without a heading, and a touch pad
// attached. The asserts in SetUp are fatal, so a test body does not run if that starting state is
// not reached.
struct PlayerFixture : ::testing::Test {
  testing::MatchTestScene m;
  packages::TouchPad* pad = nullptr;

  void SetUp() override {
    m.Step();
    pad = &m.scene.CreateObject("TouchPad").AddComponent<packages::TouchPad>();
    m.player->touchPad = pad;  // set before the snake's object is activated, as the scene does
    m.gm->StartGame(-1);
    m.Step(2);
    ASSERT_TRUE(m.player->Alive());
    ASSERT_EQ(m.player->LastAddedDirection(), D::None) << "the player's snake is born standing";
  }
  // Lets queued turns apply.
  void Settle() { m.Step(30); }
  // Turns to `d` the legal way (through a side heading when it is behind).
  void Face(D d) {
    // A direct reversal would be refused, so the turn takes two steps: Face(Down) on a snake going
    // Up first turns Left, then Down. If the snake already heads for `d`, the call is an ignored
    // repeat and only time passes.
    if (m.player->GetUnitDirection() == Reverse(d)) {
      m.player->ChooseDirection(d == D::Up || d == D::Down ? D::Left : D::Up);
      Settle();
    }
    m.player->ChooseDirection(d);
    Settle();
  }
};

// Each new heading is compared with the last one queued, not with the way the snake is moving now.
// From Up, a quick Right then Down is accepted because Down is checked against Right. From Left,
// Down then Up stops at Down, although Up alone would have been a legal turn.
TEST_F(PlayerFixture, ChooseDirectionChecksAgainstTheLastQueuedHeading) {
  struct Case {
    const char* name;
    D start;
    std::vector<D> inputs;
    D last;       // last queued heading afterwards
    int queued;   // headings added by the inputs
  };
  const Case cases[] = {
      {"reversal refused", D::Up, {D::Down}, D::Up, 0},
      {"quick right then down is two turns", D::Up, {D::Right, D::Down}, D::Down, 2},
      {"repeat ignored", D::Up, {D::Up, D::Up}, D::Up, 0},
      {"none refused", D::Up, {D::None}, D::Up, 0},
      {"left after right refused", D::Right, {D::Left}, D::Right, 0},
      {"up after down refused", D::Down, {D::Up}, D::Down, 0},
      {"down, then the reversal of it refused", D::Left, {D::Down, D::Up}, D::Down, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows steer the same snake, so each one must first bring it to its own starting heading.
    Face(c.start);
    ASSERT_EQ(m.player->GetUnitDirection(), c.start);
    // No step runs between this count and the checks, so no queued turn is used up and the
    // difference is exactly what the inputs added.
    const size_t before = m.player->QueuedDirections().size();
    for (D d : c.inputs) m.player->ChooseDirection(d);
    EXPECT_EQ(m.player->LastAddedDirection(), c.last);
    EXPECT_EQ(static_cast<int>(m.player->QueuedDirections().size() - before), c.queued);
    // Queued turns are applied before the next row turns the snake again.
    Settle();
  }
}

TEST_F(PlayerFixture, TheFirstHeadingStopsTheIdleHeadAndStartsTheSnake) {
  const engine::Vec2 at = m.player->Position();
  m.Step(10);
  EXPECT_EQ(m.player->Position().x, at.x);
  EXPECT_EQ(m.player->Position().y, at.y);
  m.player->HeadSpriteRenderer()->Object().transform.localScale = {0.57f, 0.57f};  // mid-breath
  m.player->ChooseDirection(D::Right);
  // Read without a step in between: ChooseDirection itself must put the head back to its resting
  // scale, whatever point the idle animation had reached.
  EXPECT_FLOAT_EQ(m.player->HeadSpriteRenderer()->Object().transform.localScale.x, 0.5f);
  m.Step(10);
  EXPECT_GT(m.player->Position().x, at.x);
}

// The swipe event is called directly, without real touches, so only the mapping and the heading
// rule are tested here.
TEST_F(PlayerFixture, SwipesMapToHeadingsAndDiagonalsToUp) {
  using S = packages::SwipeDirection;
  struct Case {
    S swipe;
    D heading;
  };
  // From Left every one of these is allowed except Right, so each case is seen.
  const Case cases[] = {{S::Up, D::Up},         {S::Down, D::Down},     {S::Left, D::Left},
                        {S::None, D::Up},       {S::UpLeft, D::Up},     {S::UpRight, D::Up},
                        {S::DownLeft, D::Up},   {S::DownRight, D::Up}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.swipe));
    // The start must differ from the expected heading and not oppose it, or the swipe would be
    // ignored and prove nothing. Left serves all rows but the Left swipe itself, which starts from
    // Up.
    Face(c.heading == D::Left ? D::Up : D::Left);
    packages::SwipeDetector::OnSwipeDetected.Invoke(c.swipe);
    EXPECT_EQ(m.player->LastAddedDirection(), c.heading);
    Settle();
  }
  // Right is kept out of the table because it is the reversal of Left, the start used there.
  Face(D::Left);
  packages::SwipeDetector::OnSwipeDetected.Invoke(S::Right);
  EXPECT_EQ(m.player->LastAddedDirection(), D::Left) << "a swipe obeys the reversal rule too";
}

// One event object is reused through two presses. SwipeEnabled tells whether the current press may
// still give a heading: it stays true until one is given.
TEST_F(PlayerFixture, OneTouchPadPressGivesAtMostOneHeading) {
  engine::ui::PointerEventData e;
  e.pointerId = 1;
  e.position = {500, 500};
  pad->OnPointerDown(e);
  e.position = {560, 510};  // right, past the dead zone
  pad->OnDrag(e);
  EXPECT_EQ(m.player->LastAddedDirection(), D::Right);
  // The offset from the press is now (60, 100). Up would be a legal turn from Right, so only the
  // one-heading limit can hold it back.
  e.position = {560, 600};  // now mostly up: the same press gives nothing more
  pad->OnDrag(e);
  EXPECT_EQ(m.player->LastAddedDirection(), D::Right);
  pad->OnPointerUp(e);
  pad->OnDrag(e);  // a change after the release is no press at all
  EXPECT_EQ(m.player->LastAddedDirection(), D::Right);

  e.position = {100, 100};
  pad->OnPointerDown(e);
  // An offset of (4, 3) is 5 units long, too short to count, so the same press can still give Up
  // at (10, 60).
  e.position = {104, 103};  // inside the dead zone: (0, 0) is no heading and keeps the press
  pad->OnDrag(e);
  EXPECT_TRUE(m.player->SwipeEnabled());
  e.position = {110, 160};
  pad->OnDrag(e);
  EXPECT_EQ(m.player->LastAddedDirection(), D::Up);
  EXPECT_FALSE(m.player->SwipeEnabled());
}

TEST_F(PlayerFixture, ControlsAreLetGoWhenTheSnakeGoesInactive) {
  // The parent is switched off, not the snake's own object, so being inactive through the
  // hierarchy must be enough to unsubscribe.
  m.player->Object().Parent()->SetActive(false);
  packages::SwipeDetector::OnSwipeDetected.Invoke(packages::SwipeDirection::Left);
  JoystickDPad::OnDPadDirectionChanged.Invoke(DPadDirection::Left);
  EXPECT_EQ(m.player->LastAddedDirection(), D::None);
  // The count of zero matters beyond this test: the event is static, and a listener left behind
  // would carry over into the next one.
  EXPECT_EQ(JoystickDPad::OnDPadDirectionChanged.ListenerCount(), 0u);
  EXPECT_EQ(pad->ValueChangedEvent.ListenerCount(), 0u);
}

TEST_F(PlayerFixture, DPadNoneIsIgnored) {
  JoystickDPad::OnDPadDirectionChanged.Invoke(DPadDirection::Right);
  // None is what the pad announces on release. It must not stop the snake or replace its heading.
  JoystickDPad::OnDPadDirectionChanged.Invoke(DPadDirection::None);
  EXPECT_EQ(m.player->LastAddedDirection(), D::Right);
}

TEST_F(PlayerFixture, KeysAndGamepadSteerThroughTheSameRule) {
  engine::Input input;
  auto& keys = m.scene.CreateObject("Keys").AddComponent<DesktopControls>();
  keys.player = m.player;
  keys.input = &input;
  // A full tap: one frame with the key down, then the release and 20 more steps, so the turn has
  // time to apply before the next key.
  auto press = [&](engine::Key k) {
    input.KeyDown(k);
    input.BeginFrame();
    m.Step();
    input.KeyUp(k);
    input.BeginFrame();
    m.Step(20);
  };
  press(engine::Key::W);
  EXPECT_EQ(m.player->LastAddedDirection(), D::Up);
  press(engine::Key::Down);
  EXPECT_EQ(m.player->LastAddedDirection(), D::Up) << "reversal refused";
  press(engine::Key::D);
  EXPECT_EQ(m.player->LastAddedDirection(), D::Right);
  input.SetGamepadConnected(true);
  input.GamepadButtonChanged(engine::GamepadButton::DpadDown, true);
  input.BeginFrame();
  m.Step();
  EXPECT_EQ(m.player->LastAddedDirection(), D::Down);
  // The d-pad is let go before the stick moves, so that Left can only come from the stick.
  input.GamepadButtonChanged(engine::GamepadButton::DpadDown, false);
  input.GamepadAxisChanged(engine::GamepadAxis::LeftX, -0.9f);  // stick left
  input.BeginFrame();
  m.Step();
  EXPECT_EQ(m.player->LastAddedDirection(), D::Left);
  input.GamepadAxisChanged(engine::GamepadAxis::LeftX, -0.2f);
  // A vertical heading would be legal from Left, so a stick value that slipped through here would
  // show in the last check.
  input.GamepadAxisChanged(engine::GamepadAxis::LeftY, 0.3f);  // under the dead zone: nothing
  input.BeginFrame();
  m.Step();
  EXPECT_EQ(m.player->LastAddedDirection(), D::Left);
}

// Runs each control through press and release twice: first at the starting length, where the speed
// must not change, then on a longer snake, where it must rise and fall back.
TEST_F(PlayerFixture, BoostIsHeldByEachOfItsControlsAndRefusedAtTheStartingLength) {
  engine::Input input;
  input.SetGamepadConnected(true);
  auto& desktop = m.scene.CreateObject("Keys").AddComponent<DesktopControls>();
  desktop.player = m.player;
  desktop.input = &input;
  // The match screen's own button (open since the match started).
  BoostButton* found = BoostButton::Instance(m.scene);
  ASSERT_NE(found, nullptr);
  BoostButton& button = *found;
  engine::ui::PointerEventData at;
  struct Case {
    const char* name;
    std::function<void(bool)> hold;
  };
  const Case cases[] = {
      {"space", [&](bool on) { on ? input.KeyDown(engine::Key::Space) : input.KeyUp(engine::Key::Space); }},
      {"shift", [&](bool on) { on ? input.KeyDown(engine::Key::Shift) : input.KeyUp(engine::Key::Shift); }},
      {"pad A", [&](bool on) { input.GamepadButtonChanged(engine::GamepadButton::A, on); }},
      {"right trigger", [&](bool on) { input.GamepadAxisChanged(engine::GamepadAxis::TriggerRight, on ? 0.8f : 0.1f); }},
      {"button pressed",
       [&](bool on) {
         // The button needs two things at once: the pointer held down in the input and the pointer
         // inside the button. Both are set and cleared together here.
         on ? input.PointerDown(engine::kMousePointer, {10, 10}) : input.PointerUp(engine::kMousePointer, {10, 10});
         on ? button.OnPointerEnter(at) : button.OnPointerExit(at);
       }},
  };
  // Sets one control, runs a single frame and returns the speed, so boost has to begin and end
  // within that frame.
  auto speedWith = [&](const Case& c, bool on) {
    c.hold(on);
    input.BeginFrame();
    m.Step();
    return m.player->CurrentSpeed();
  };
  // At the starting length every control is refused.
  const float start = m.player->CurrentSpeed();
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(speedWith(c, true), start) << c.name;
    // Let go even though it was refused, so that the next control is tried alone.
    speedWith(c, false);
  }
  m.player->AddPoint(10 * m.values->PointPerLength());
  // Measured again after the growth, so the second round does not rely on speed being the same at
  // both lengths.
  const float plain = m.player->CurrentSpeed();
  for (const Case& c : cases) {
    EXPECT_GT(speedWith(c, true), plain) << c.name;
    EXPECT_FLOAT_EQ(speedWith(c, false), plain) << c.name << " let go";
  }
  // A mouse resting on the button without a press is no boost.
  button.OnPointerEnter(at);
  input.BeginFrame();
  m.Step();
  EXPECT_FLOAT_EQ(m.player->CurrentSpeed(), plain);
}

TEST_F(PlayerFixture, TheOnScreenControlsFadeForKeysAndComeBackOnAPress) {
  engine::Input input;
  auto& desktop = m.scene.CreateObject("Keys").AddComponent<DesktopControls>();
  desktop.player = m.player;
  desktop.input = &input;
  auto& groupObject = m.scene.CreateObject("Pad");
  auto& group = groupObject.AddComponent<engine::ui::CanvasGroup>();
  auto& fader = m.scene.CreateObject("Fader").AddComponent<DpadFader>();
  fader.controls = &desktop;
  fader.input = &input;
  fader.groups[0] = &group;
  // Input frames and scene steps advance together, so a key press is seen as new in one step only.
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      input.BeginFrame();
      m.Step();
    }
  };
  frames(30);
  EXPECT_FLOAT_EQ(group.alpha, 1.0f) << "shown until the player steers by keys";
  input.KeyDown(engine::Key::Right);
  // One frame of steering is enough to start the fade. It runs to zero after the key is already
  // up.
  frames(1);
  input.KeyUp(engine::Key::Right);
  frames(30);
  EXPECT_FLOAT_EQ(group.alpha, 0.0f);
  // The press goes to the input alone, at a point tied to no control, so a press anywhere brings
  // the group back.
  input.PointerDown(engine::kMousePointer, {5, 5});
  frames(2);
  EXPECT_GT(group.alpha, 0.0f) << "a press brings them back at once";
  input.PointerUp(engine::kMousePointer, {5, 5});
  frames(30);
  EXPECT_FLOAT_EQ(group.alpha, 1.0f);
}

TEST(CameraBands, TargetSizeFollowsTailLength) {
  struct Case {
    int length;
    float size;
  };
  // Rows come in pairs around each limit, the last length of one band and the first of the next:
  // 29 gives 12.5 and 30 gives 14. A limit thus belongs to the band above it, and the last band
  // has no upper end.
  const Case cases[] = {{0, 12.5f},  {29, 12.5f}, {30, 14.0f},  {59, 14.0f},  {60, 15.0f},  {99, 15.0f},
                        {100, 17.5f}, {149, 17.5f}, {150, 20.0f}, {209, 20.0f}, {210, 22.5f}, {5000, 22.5f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(PlayerCharacter::CameraSizeFor(c.length), c.size) << c.length;
}

TEST(CameraBands, ThePlayerSetsTheCameraFromItsLengthEveryFrame) {
  testing::MatchTestScene m;
  m.Step();
  // Two lengths on either side of one limit, played as two matches in the same scene.
  for (const auto& [length, size] : {std::pair{59, 14.0f}, std::pair{60, 15.0f}}) {
    m.gm->StartGame(length);
    m.Step(2);
    ASSERT_EQ(m.player->TailLength(), length);
    EXPECT_FLOAT_EQ(m.following->TargetSize(), size);
    m.gm->DieProgress(m.player);
    // The death needs time to run its course before StartGame is called again for the second
    // length.
    m.Step(200);
  }
}

TEST(ControllerHint, AsksForTheFirstHeadingInTheWordsOfTheLayout) {
  for (const auto& [type, text] : {std::pair{ControllerType::Left, "CHOOSE A DIRECTION\nTO START"},
                                  std::pair{ControllerType::Right, "CHOOSE A DIRECTION\nTO START"},
                                  std::pair{ControllerType::Dynamic, "SWIPE ANY DIRECTION\nTO START"}}) {
    testing::MatchTestScene m;
    GameManager::SetSelectedController(type);
    engine::SceneObject& label = m.scene.CreateObject("Hint");
    auto& info = label.AddComponent<engine::ui::Text>();
    // The label starts hidden and the script sits on another object, so the script can run and
    // show the label itself.
    label.SetActive(false);
    m.scene.CreateObject("HintScript").AddComponent<ControllerInfoPanelScript>().InfoText = &info;
    m.Step();
    m.gm->StartGame(-1);
    m.Step(2);
    EXPECT_TRUE(label.ActiveSelf());
    EXPECT_EQ(info.text, text);
    m.player->ChooseDirection(UnitDirection::Up);
    // The hint is given one step to notice the heading. It is not required to vanish inside
    // ChooseDirection.
    m.Step();
    EXPECT_FALSE(label.ActiveSelf()) << "hidden at the first heading";
  }
}

}  // namespace
}  // namespace vorple
