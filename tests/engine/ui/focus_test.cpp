// Key focus: nearest control by arrow, held repeats, Tab cycling, clicks and
// back actions, overlays taking the keys, canvas-group rules, the ring and a
// text field that keeps every key while edited.
#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace {

using engine::Key;
using engine::ui::Button;
using engine::ui::FocusNavigator;
using engine::ui::FocusScope;

struct FocusScene : uitest::UiScene {
  FocusNavigator* nav = nullptr;
  FocusScope* scope = nullptr;
  engine::SceneObject* screen = nullptr;
  std::string clicked;
  int backs = 0;

  FocusScene() {
    nav = &engine::ui::CreateFocusNavigator(scene, &input);
    screen = &Box("Screen", 0, 0, 1920, 1080, nullptr, false);
    scope = &screen->AddComponent<FocusScope>();
    scope->onBack = [this] { ++backs; };
  }
  Button& Btn(const std::string& name, float x, float y, engine::SceneObject* parent = nullptr) {
    auto& o = Box(name, x, y, 100, 60, parent ? parent : screen);
    auto& b = o.AddComponent<Button>();
    b.onClick.AddListener([this, name] { clicked += name; });
    return b;
  }
  void Press(Key k) {
    input.KeyDown(k);
    Frame();
    input.KeyUp(k);
    Frame();
  }
  std::string FocusName() const { return nav->Focused() ? nav->Focused()->Object().Name() : "-"; }
};

// A plus of buttons around C, with one far off to the right and a little up
// (straight ahead wins over it), a disabled one and two behind canvas groups.
struct PlusScene : FocusScene {
  PlusScene() {
    Btn("C", 900, 500);
    Btn("N", 900, 700);
    Btn("S", 900, 300);
    Btn("W", 600, 500);
    Btn("E", 1200, 500);
    Btn("NE", 1300, 560);
    Btn("X", 900, 900).interactable = false;
    auto& locked = Box("Locked", 0, 0, 1920, 1080, screen, false);
    locked.AddComponent<engine::ui::CanvasGroup>().interactable = false;
    Btn("L", 300, 500, &locked);
    auto& glass = Box("Glass", 0, 0, 1920, 1080, screen, false);
    glass.AddComponent<engine::ui::CanvasGroup>().blocksRaycasts = false;
    Btn("G", 900, 100, &glass);
    scope->defaultControl = screen->Children()[0]->GetComponent<Button>();
    Frame();
  }
};

TEST(Focus, ArrowsGoToTheNearestUsableControlThatWay) {
  struct Case {
    const char* from;
    Key key;
    const char* to;
  } cases[] = {
      {"C", Key::Up, "N"},    {"C", Key::Down, "S"}, {"C", Key::Left, "W"},
      {"C", Key::Right, "E"},                         // not NE, which is off to the side
      {"N", Key::Up, "N"},                            // X is disabled: nothing further up
      {"W", Key::Left, "W"},                          // L is under a non-interactable group
      {"S", Key::Down, "S"},                          // G is under a group pointers pass through
      {"E", Key::Right, "NE"},
  };
  for (const Case& c : cases) {
    PlusScene s;
    for (engine::SceneObject* o : s.screen->Children())
      if (o->Name() == c.from) s.nav->SetFocus(o->GetComponent<Button>());
    s.Press(c.key);
    EXPECT_EQ(s.FocusName(), c.to) << c.from << " key " << static_cast<int>(c.key);
  }
}

TEST(Focus, AHeldArrowRepeatsAfterTheDelayEightTimesASecond) {
  FocusScene s;
  for (int i = 0; i < 20; ++i) s.Btn("b" + std::to_string(i), 10.0f + 95.0f * i, 500);
  s.Frame();
  EXPECT_EQ(s.FocusName(), "b0");
  s.input.KeyDown(Key::Right);
  s.Frame(0.1f);                       // pressed: one step
  EXPECT_EQ(s.FocusName(), "b1");
  s.Frame(0.1f);
  s.Frame(0.1f);
  EXPECT_EQ(s.FocusName(), "b1");      // 0.2 s held: still waiting
  s.Frame(0.1f);                       // 0.3
  s.Frame(0.1f);                       // 0.4: the first repeat
  EXPECT_EQ(s.FocusName(), "b2");
  for (int i = 0; i < 8; ++i) s.Frame(0.125f);  // one more second: eight more
  EXPECT_EQ(s.FocusName(), "b10");
}

TEST(Focus, ATapShorterThanAFrameStillSteps) {
  FocusScene s;
  s.Btn("a", 100, 100);
  s.Btn("b", 400, 100);
  s.Frame();
  s.input.KeyDown(Key::Right);
  s.input.KeyUp(Key::Right);
  s.Frame();
  EXPECT_EQ(s.FocusName(), "b");
}

TEST(Focus, TabCyclesInReadingOrderAndShiftTabGoesBack) {
  FocusScene s;
  s.Btn("two", 600, 500);
  s.Btn("one", 100, 500);
  s.Btn("three", 100, 100);
  s.Frame();
  EXPECT_EQ(s.FocusName(), "one");  // no default: the first in reading order
  s.Press(Key::Tab);
  EXPECT_EQ(s.FocusName(), "two");
  s.Press(Key::Tab);
  s.Press(Key::Tab);
  EXPECT_EQ(s.FocusName(), "one");  // wrapped
  s.input.KeyDown(Key::Shift);
  s.Press(Key::Tab);
  EXPECT_EQ(s.FocusName(), "three");
}

TEST(Focus, EnterSpaceAndAClickEscapeAndBGoBack) {
  FocusScene s;
  s.Btn("ok", 100, 100);
  s.Frame();
  s.Press(Key::Enter);
  s.Press(Key::Space);
  s.input.SetGamepadConnected(true);
  s.input.GamepadButtonChanged(engine::GamepadButton::A, true);
  s.Frame();
  s.input.GamepadButtonChanged(engine::GamepadButton::A, false);
  s.input.GamepadButtonChanged(engine::GamepadButton::B, true);
  s.Frame();
  s.Press(Key::Escape);
  EXPECT_EQ(s.clicked, "okokok");
  EXPECT_EQ(s.backs, 2);
}

TEST(Focus, AnOverlayAloneTakesTheKeysWhileItIsUp) {
  FocusScene s;
  s.scope->defaultControl = &s.Btn("under", 100, 100);
  auto& overlay = s.Box("Overlay", 0, 0, 1920, 1080, nullptr, false);
  overlay.SetActive(false);
  auto& modal = overlay.AddComponent<FocusScope>();
  modal.modal = true;
  int overlayBacks = 0;
  modal.onBack = [&] { overlay.SetActive(false); ++overlayBacks; };
  s.Btn("resume", 900, 500, &overlay);
  s.Frame();
  overlay.SetActive(true);
  s.Frame();
  s.Btn("later", 300, 300);  // a screen shown under it later does not take the keys back
  s.Frame();
  s.Press(Key::Enter);
  s.Press(Key::Escape);
  EXPECT_EQ(s.clicked, "resume");
  EXPECT_EQ(overlayBacks, 1);
  EXPECT_EQ(s.backs, 0);
  s.Press(Key::Enter);  // gone: the screen has the keys again, at its default
  EXPECT_EQ(s.clicked, "resumeunder");
}

TEST(Focus, AScopeThatTakesNoFocusLeavesArrowsAndEnterToTheGame) {
  FocusScene s;
  s.Btn("shot", 100, 100);
  s.scope->takesFocus = false;
  s.Frame();
  s.Press(Key::Enter);
  s.Press(Key::Right);
  s.Press(Key::Escape);
  EXPECT_EQ(s.clicked, "");
  EXPECT_EQ(s.nav->Focused(), nullptr);
  EXPECT_EQ(s.backs, 1);
}

TEST(Focus, AKeyShowsTheRingAndThePointerHidesIt) {
  FocusScene s;
  s.Btn("a", 100, 100);
  s.Btn("b", 400, 100);
  s.Frame();
  s.input.PointerMove(engine::kMousePointerId, {5, 5});
  s.Frame();
  EXPECT_FALSE(s.nav->ring->Object().ActiveSelf());
  s.Press(Key::Right);
  ASSERT_TRUE(s.nav->ring->Object().ActiveSelf());
  const engine::Rect ring = s.nav->ring->ScreenRect();
  EXPECT_TRUE(ring.Contains({450, 130}));
  EXPECT_LT(ring.x, 400.0f);
  EXPECT_GT(ring.x + ring.width, 500.0f);

  // An overlay holding the keys (an ad playing): no ring on what lies beneath.
  int overlay = 0;
  s.input.CaptureKeys(&overlay);
  s.Frame();
  EXPECT_FALSE(s.nav->ring->Object().ActiveSelf());
  s.input.ReleaseKeys(&overlay);
  s.Frame();
  EXPECT_TRUE(s.nav->ring->Object().ActiveSelf());
}

TEST(Focus, AnOverlayHoldingTheKeysHidesTheRingUntilItLetsThemGo) {
  FocusScene s;
  s.Btn("a", 100, 100);
  s.Frame();
  s.Press(Key::Right);
  ASSERT_TRUE(s.nav->ring->Object().ActiveSelf());
  const int overlay = 0;
  s.input.CaptureKeys(&overlay);
  s.Frame();
  EXPECT_FALSE(s.nav->ring->Object().ActiveSelf()) << "the ring is drawn above every canvas, the overlay's too";
  s.input.ReleaseKeys(&overlay);
  s.Frame();
  EXPECT_TRUE(s.nav->ring->Object().ActiveSelf());
}

TEST(Focus, AFieldBeingEditedKeepsEveryKeyAndEscapeRestoresIt) {
  FocusScene s;
  auto& o = s.Box("Name", 100, 500, 400, 60, s.screen);
  auto& field = o.AddComponent<engine::ui::InputField>();
  field.input = &s.input;
  field.SetText("Ada");
  s.Btn("below", 100, 100);
  s.Frame();
  ASSERT_EQ(s.FocusName(), "Name");
  s.Press(Key::Enter);
  ASSERT_TRUE(field.IsFocused());
  s.input.TextTyped("m");
  s.Press(Key::Down);
  EXPECT_EQ(s.FocusName(), "Name");
  EXPECT_EQ(field.GetText(), "Adam");
  s.Press(Key::Enter);  // keeps the text, clicks nothing
  EXPECT_FALSE(field.IsFocused());
  EXPECT_EQ(field.GetText(), "Adam");
  EXPECT_EQ(s.clicked, "");
  s.Press(Key::Enter);
  s.input.TextTyped("xyz");
  s.Frame();
  s.Press(Key::Escape);  // restores, and is no back action
  EXPECT_EQ(field.GetText(), "Adam");
  EXPECT_EQ(s.backs, 0);
}

}  // namespace
