// The on-screen d-pad, driven through the real event system: wedges, the
// sticky diagonal, one owning pointer, release to None, and the layouts.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Locator.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiFixture.h"
#include "match/DynamicJoystickDPad.h"
#include "match/GameManager.h"
#include "match/JoystickDPad.h"
#include "screens/GameScreen.h"

namespace vorple {
namespace {

using P = DPadDirection;

TEST(DPadWedges, DirectionFromThePointerAroundTheCentre) {
  struct Case {
    engine::Vec2 p;
    P current;
    P expected;
  };
  // Keeping what was pressed includes keeping None: a first touch exactly on a diagonal presses
  // nothing until the pointer leaves the band.
  const Case cases[] = {
      {{0, 10}, P::None, P::Up},       {{10, 0}, P::None, P::Right},   {{0, -10}, P::None, P::Down},
      {{-10, 0}, P::None, P::Left},    {{10, 6}, P::Up, P::Right},     {{-3, -10}, P::Right, P::Down},
      // the thin bands around the diagonals keep what was pressed
      {{10, 10}, P::Up, P::Up},        {{10, 10}, P::Right, P::Right}, {{-10, 9.9f}, P::Down, P::Down},
      {{10, 10}, P::None, P::None},
      // inside the dead radius nothing is pressed
      {{0.5f, 0.5f}, P::Up, P::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(JoystickDPad::DirectionAt({0, 0}, 1.0f, c.p, c.current), c.expected) << c.p.x << "," << c.p.y;
}

// Builds a pad in a UI scene and records what it announces. The direction event is static, shared
// by every pad and test, so the listener has to come and go with the fixture.
struct DPadScene : ::testing::Test {
  uitest::UiScene ui;
  JoystickDPad* pad = nullptr;
  // Every announcement in order, None included. Tests compare the whole list, so a repeated or
  // extra notification fails as surely as a missing one.
  std::vector<P> changes;
  engine::ui::UiEvent<P>::Token token;

  void SetUp() override {
    // Subscribed before a pad exists, so the first change cannot be missed.
    token = JoystickDPad::OnDPadDirectionChanged.AddListener([this](P d) { changes.push_back(d); });
  }
  // The listener captures this fixture. Left on the static event, it would be called by a later
  // test after the fixture is gone.
  void TearDown() override { JoystickDPad::OnDPadDirectionChanged.RemoveListener(token); }

  // A 300-unit pad on a holder at (70, 70) from the bottom-left corner.
  void BuildLeft() {
    // The pad fills its holder, so its centre is 70 + 150 = 220 on both axes. The pointer
    // positions in the tests are chosen around (220, 220).
    engine::SceneObject& holder = ui.Box("Holder", 70, 70, 300, 300, nullptr, false);
    engine::SceneObject& o = ui.Box("Pad", 0, 0, 300, 300, &holder);
    pad = &o.AddComponent<JoystickDPad>();
    pad->canvas = ui.root->GetComponent<engine::ui::RectTransform>();
    pad->image = o.GetComponent<engine::ui::Image>();
    pad->defaultSprite.texture = "idle";
    pad->upSprite.texture = "pressed";
    pad->rectTransform = o.GetComponent<engine::ui::RectTransform>();
    pad->parentRect = holder.GetComponent<engine::ui::RectTransform>();
    pad->dpadPosition = DPadPosition::Left;
    ui.Frame();
  }
  // Down, Move and Up each post one pointer event and then run a frame, so the checks that follow
  // see the answer to that event alone.
  void Down(int id, engine::Vec2 p) {
    ui.input.PointerDown(id, p);
    ui.Frame();
  }
  void Move(int id, engine::Vec2 p) {
    ui.input.PointerMove(id, p);
    ui.Frame();
  }
  void Up(int id, engine::Vec2 p) {
    ui.input.PointerUp(id, p);
    ui.Frame();
  }
};

// Seen from the centre (220, 220), the touch goes to (0, 110), which is Up, then to (80, 80),
// exactly on the diagonal, then to (110, 20), which is Right.
TEST_F(DPadScene, ATouchPressesSlidesAcrossTheDiagonalAndReleasesToNone) {
  BuildLeft();
  EXPECT_FLOAT_EQ(pad->CenterPos().x, 220.0f);
  EXPECT_FLOAT_EQ(pad->CenterPos().y, 220.0f);
  Down(1, {220, 330});
  EXPECT_EQ(pad->Direction(), P::Up);
  EXPECT_EQ(pad->image->sprite.texture, "pressed");
  EXPECT_FLOAT_EQ(pad->image->rotation, 0.0f);
  Move(1, {300, 300});  // across the diagonal band: still Up
  EXPECT_EQ(pad->Direction(), P::Up);
  Move(1, {330, 240});
  EXPECT_EQ(pad->Direction(), P::Right);
  EXPECT_FLOAT_EQ(pad->image->rotation, -90.0f);
  // Released at the last position, still inside the Right wedge, so None can only come from the
  // release.
  Up(1, {330, 240});
  EXPECT_EQ(pad->Direction(), P::None);
  EXPECT_EQ(pad->image->sprite.texture, "idle");
  // Three entries for four events: the move along the diagonal changed nothing and must not be
  // announced.
  EXPECT_EQ(changes, (std::vector<P>{P::Up, P::Right, P::None}));
}

TEST_F(DPadScene, ASecondFingerIsIgnoredWhileTheFirstOwnsThePad) {
  BuildLeft();
  Down(1, {220, 330});
  Down(2, {110, 220});  // would be Left
  // The ignored finger also moves, since a refused press must not steer the pad through a later
  // drag either.
  Move(2, {100, 215});
  EXPECT_EQ(pad->Direction(), P::Up);
  EXPECT_EQ(pad->PointerId(), 1);
  Up(2, {100, 215});
  EXPECT_EQ(pad->Direction(), P::Up) << "the second finger's release lets nothing go";
  EXPECT_EQ(changes, (std::vector<P>{P::Up}));
}

TEST_F(DPadScene, AMouseHoverIsNoPressButAClickIs) {
  BuildLeft();
  Move(0, {220, 330});  // the mouse hovers over Up
  EXPECT_EQ(pad->Direction(), P::None);
  // The click lands on the wedge opposite the hover, so a press wrongly taken from the hover could
  // not pass for this one.
  Down(0, {220, 110});
  EXPECT_EQ(pad->Direction(), P::Down);
  Up(0, {220, 110});
  EXPECT_EQ(pad->Direction(), P::None);
}

TEST_F(DPadScene, TheRightLayoutCentresFromTheScreensRightEdge) {
  engine::SceneObject& holder = ui.scene.CreateObject("Holder", ui.root);
  auto& rt = engine::ui::AddRectTransform(holder);
  rt.SetAnchor({1, 0});
  // With anchor and pivot both in the bottom-right corner, the offset of -70 places the holder's
  // right edge at 1850. Half its width further left, the centre is at 1700.
  rt.pivot = {1, 0};
  rt.anchoredPosition = {-70, 70};
  rt.sizeDelta = {300, 300};
  engine::SceneObject& o = ui.Box("Pad", 0, 0, 300, 300, &holder);
  pad = &o.AddComponent<JoystickDPad>();
  pad->canvas = ui.root->GetComponent<engine::ui::RectTransform>();
  pad->rectTransform = o.GetComponent<engine::ui::RectTransform>();
  pad->parentRect = &rt;
  pad->dpadPosition = DPadPosition::Right;
  ui.Frame();
  EXPECT_FLOAT_EQ(pad->CenterPos().x, 1920.0f - 220.0f);
  EXPECT_FLOAT_EQ(pad->CenterPos().y, 220.0f);
}

// The window is two thirds of the 1920 by 1080 layout, so a missed or doubled conversion would
// shift the centre far off: 900 would turn into 1350 or 600.
TEST(DynamicDPad, AppearsUnderTheThumbAndHidesOnRelease) {
  // A window smaller than the reference layout: canvas units are not pixels.
  uitest::UiScene ui({1280, 720});
  std::vector<P> changes;
  auto token = JoystickDPad::OnDPadDirectionChanged.AddListener([&](P d) { changes.push_back(d); });
  engine::SceneObject& surface = ui.Box("Surface", 0, 0, 1920, 1080);
  engine::SceneObject& holder = ui.scene.CreateObject("Holder", &surface);
  auto& rt = engine::ui::AddRectTransform(holder);
  rt.SetAnchor({0, 0});
  rt.sizeDelta = {300, 300};
  engine::SceneObject& o = ui.Box("Pad", 0, 0, 300, 300, &holder);
  auto* pad = &o.AddComponent<JoystickDPad>();
  pad->canvas = ui.root->GetComponent<engine::ui::RectTransform>();
  pad->rectTransform = o.GetComponent<engine::ui::RectTransform>();
  pad->parentRect = &rt;
  auto& dynamic = surface.AddComponent<DynamicJoystickDPad>();
  dynamic.dpad = pad;
  // The dynamic script sits on the surface, which stays active while the holder is hidden, so it
  // can still take the touch that shows the pad.
  holder.SetActive(false);
  ui.Frame();
  auto at = [&](auto feed, engine::Vec2 p) {
    feed(p);
    ui.Frame();
  };
  const auto down = [&](engine::Vec2 p) { ui.input.PointerDown(1, p); };
  const auto move = [&](engine::Vec2 p) { ui.input.PointerMove(1, p); };
  const auto up = [&](engine::Vec2 p) { ui.input.PointerUp(1, p); };

  at(down, {900, 500});
  EXPECT_TRUE(holder.ActiveSelf());
  EXPECT_NEAR(pad->CenterPos().x, 900.0f, 0.01f);
  EXPECT_NEAR(pad->CenterPos().y, 500.0f, 0.01f);
  at(move, {900, 560});
  EXPECT_EQ(pad->Direction(), P::Up);
  at(move, {980, 560});  // past the drag threshold, now mostly right
  at(move, {1000, 520});
  EXPECT_EQ(pad->Direction(), P::Right);
  at(up, {1000, 520});
  EXPECT_EQ(pad->Direction(), P::None);
  EXPECT_FALSE(holder.ActiveSelf());
  EXPECT_EQ(changes, (std::vector<P>{P::Up, P::Right, P::None}));
  // The listener refers to a local vector and the event outlives this test, so it must be removed
  // before returning.
  JoystickDPad::OnDPadDirectionChanged.RemoveListener(token);
}

TEST(GameScreenController, ShowsTheStoredLayout) {
  engine::MemoryPrefs prefs;
  engine::ScopedService<engine::Prefs> provide(&prefs);
  for (const auto& [type, expected] : {std::pair{ControllerType::Right, 1}, std::pair{ControllerType::Dynamic, 2},
                                      std::pair{ControllerType::Left, 0}}) {
    engine::Scene scene;
    engine::SceneObject* layouts[3] = {&scene.CreateObject("Left"), &scene.CreateObject("Right"),
                                       &scene.CreateObject("Dynamic")};
    // All layouts start hidden, so an active one was switched on by the screen.
    for (auto* o : layouts) o->SetActive(false);
    engine::SceneObject& screenObject = scene.CreateObject("GameScreen");
    screenObject.SetActive(false);
    auto& screen = screenObject.AddComponent<GameScreen>();
    screen.dpadLeft = layouts[0];
    screen.dpadRight = layouts[1];
    screen.dpadDynamic = layouts[2];
    GameManager::SetSelectedController(type);
    scene.Step(0.016f);
    // No step follows before the checks: the layout has to be chosen during activation itself.
    screenObject.SetActive(true);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(layouts[i]->ActiveSelf(), i == expected) << static_cast<int>(type);
    screenObject.SetActive(false);
    EXPECT_FALSE(layouts[expected]->ActiveSelf());
  }
}

}  // namespace
}  // namespace vorple
