/*
 * Drives buttons, toggles, sliders and text fields the way a user would, by feeding pointer, key
 * and text events into Input and stepping the scene. Most of the setup comes from UiScene, whose
 * canvas units equal screen pixels, so tap positions can be read straight off the box coordinates.
 * Events are queued first and take effect at the next Frame, which is why results are checked
 * after it. Listeners record what they hear, so the tests cover the notifications as well as the
 * final state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;
using namespace engine::ui;
using uitest::UiScene;

TEST(Button, ClickListenersCanChangeTheListWhileItRuns) {
  UiScene ui;
  auto& b = ui.Box("b", 0, 0, 100, 100).AddComponent<Button>();
  std::vector<std::string> heard;
  b.onClick.AddListener([&] {
    heard.push_back("first");
    // "second" must not run even in this same click, and "later" must wait for the next one. The
    // running callback also has to outlive its own removal, since it uses its captures again on
    // the next line.
    b.onClick.RemoveAllListeners();  // a screen that unsubscribes itself on click
    b.onClick.AddListener([&] { heard.push_back("later"); });
  });
  b.onClick.AddListener([&] { heard.push_back("second"); });
  ui.Frame();
  ui.Tap(0, {50, 50});
  ui.Tap(0, {50, 50});
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "later"}));

  b.interactable = false;
  ui.Tap(0, {50, 50});
  EXPECT_EQ(heard.size(), 2u);
}

TEST(ToggleGroup, AtMostOneOnAndTheOnlyOneStaysOn) {
  UiScene ui;
  auto& group = ui.scene.CreateObject("group", ui.root).AddComponent<ToggleGroup>();
  std::vector<Toggle*> t;
  std::vector<int> changes(3, 0);
  for (int i = 0; i < 3; ++i) {
    // The boxes start at x = 0, 200 and 400 and are 100 wide, so x = 50 hits the first and x = 250
    // the second.
    auto& tg = ui.Box("t" + std::to_string(i), 200.0f * i, 0, 100, 100).AddComponent<Toggle>();
    tg.SetGroup(&group);
    // `i` is captured by value because each listener outlives its loop pass.
    tg.onValueChanged.AddListener([&, i](bool) { ++changes[static_cast<size_t>(i)]; });
    t.push_back(&tg);
  }
  ui.Frame();
  ui.Tap(0, {50, 50});
  EXPECT_TRUE(t[0]->IsOn());
  ui.Tap(0, {250, 50});
  EXPECT_FALSE(t[0]->IsOn());
  EXPECT_TRUE(t[1]->IsOn());
  // The first toggle went on and then off, two changes; the second went on once; the third was not
  // touched.
  EXPECT_EQ(changes, (std::vector<int>{2, 1, 0})) << "the one switched off hears it too";

  ui.Tap(0, {250, 50});
  EXPECT_TRUE(t[1]->IsOn()) << "the only one on cannot be clicked off";

  group.allowSwitchOff = true;
  ui.Tap(0, {250, 50});
  EXPECT_FALSE(group.AnyTogglesOn());

  // Setting toggles from code obeys the group as well: turning on the first switches off the
  // third.
  t[2]->SetIsOn(true);
  t[0]->SetIsOn(true);
  EXPECT_EQ(group.ActiveToggle(), t[0]);
  EXPECT_FALSE(t[2]->IsOn());
}

TEST(Slider, PressAndDragSetTheValueAndItsFill) {
  UiScene ui;
  auto& o = ui.Box("slider", 100, 0, 400, 40);
  auto& fill = ui.Box("fill", 0, 0, 0, 0, &o);
  auto& frt = *fill.GetComponent<RectTransform>();
  frt.Stretch();
  auto& s = o.AddComponent<Slider>();
  s.fillRect = &frt;
  s.minValue = 0;
  s.maxValue = 10;
  s.wholeNumbers = true;
  std::vector<float> heard;
  s.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  ui.Frame();
  // The slider spans x = 100 to 500, so 200 is (200 - 100) / 400 = 0.25 of the range 0 to 10,
  // which is 2.5.
  ui.input.PointerDown(0, {200, 20});  // a quarter along
  ui.Frame();
  EXPECT_EQ(s.Value(), 3.0f) << "2.5 rounds to a whole number";
  ui.input.PointerMove(0, {900, 20});  // dragged past the end
  ui.input.PointerUp(0, {900, 20});
  ui.Frame();
  EXPECT_EQ(s.Value(), 10.0f);
  EXPECT_NEAR(frt.ScreenRect().width, 400.0f, 1e-3f);
  // One notification for the press and one for the drag; the release at the same spot adds none.
  EXPECT_EQ(heard, (std::vector<float>{3, 10}));
  // NaN fails every ordered comparison, so clamping by comparisons alone could let it through. It
  // ends up as 0, the minimum here.
  s.SetValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(s.Value(), 0.0f) << "a NaN from a bad division does not poison the slider";
}

TEST(InputField, TypingANameWithLimitBackspaceAndEnter) {
  UiScene ui;
  auto& o = ui.Box("name", 0, 0, 400, 60);
  auto& label = ui.Box("label", 0, 0, 400, 60, &o, false).AddComponent<Text>();
  auto& field = o.AddComponent<InputField>();
  field.input = &ui.input;
  field.textComponent = &label;
  field.characterLimit = 5;
  std::string ended;
  field.onEndEdit.AddListener([&](const std::string& s) { ended = s; });
  field.SetText("Guest");
  ui.Frame();

  ui.input.TextTyped("x");
  ui.Frame();
  EXPECT_EQ(field.GetText(), "Guest") << "typing before focus goes nowhere";

  ui.Tap(0, {100, 30});
  ASSERT_TRUE(field.IsFocused());
  // Five presses with no release between them within one frame each erase a letter, which empties
  // "Guest" before the new text arrives.
  for (int i = 0; i < 5; ++i) ui.input.KeyDown(Key::Backspace);
  ui.input.KeyUp(Key::Backspace);
  // The limit counts letters, not bytes: Z, o, the two-byte letter and two exclamation marks make
  // five letters in six bytes, and the third mark is dropped.
  ui.input.TextTyped("Zo\xC3\xAB\t!!!");  // é-like letter, a tab, more than fits
  ui.Frame();
  EXPECT_EQ(field.GetText(), "Zo\xC3\xAB!!") << "five letters, the tab refused";
  ui.input.KeyDown(Key::Backspace);
  ui.Frame();
  EXPECT_EQ(field.GetText(), "Zo\xC3\xAB!");
  ui.input.KeyUp(Key::Backspace);
  // Two presses in one frame: the first removes the "!", the second both bytes of the accented
  // letter.
  ui.input.KeyDown(Key::Backspace);
  ui.input.KeyUp(Key::Backspace);
  ui.input.KeyDown(Key::Backspace);
  ui.Frame();
  EXPECT_EQ(field.GetText(), "Zo") << "a whole letter goes, not half of it";

  ui.input.KeyDown(Key::Enter);
  ui.Frame();
  EXPECT_FALSE(field.IsFocused());
  EXPECT_EQ(ended, "Zo");
  EXPECT_EQ(label.text, "Zo");

  ui.Tap(0, {100, 30});
  EXPECT_TRUE(field.IsFocused());
  ui.Tap(0, {1000, 800});  // a press elsewhere ends the edit
  EXPECT_FALSE(field.IsFocused());
}

TEST(UiFactory, ABuiltButtonIsPlacedWiredAndClickable) {
  Scene scene;
  Input input;
  input.SetScreenSize(1920, 1080);
  CreateEventSystem(scene, &input);
  Canvas& canvas = CreateCanvas(scene, "Canvas");
  // Inset by 40 on a 1920x1080 screen, the panel runs from x = 40 to 1880 and from y = 40 to 1040.
  RectTransform& panel = CreateRect(scene, "Panel", &canvas.Object(), RectLayout::Fill(40));
  // Anchored to the panel's bottom-right corner and shifted by (-10, 10), the button has its right
  // edge at 1870, its left at 1570 and its bottom at 50.
  Button& play = CreateButton(scene, "Play", &panel.Object(), RectLayout::At({1, 0}, {-10, 10}, {300, 100}), {}, "Play");
  int clicks = 0;
  play.onClick.AddListener([&] { ++clicks; });
  input.BeginFrame();
  scene.Step(0.016f);

  const Rect r = play.Object().GetComponent<RectTransform>()->ScreenRect();
  EXPECT_FLOAT_EQ(r.x, 1920 - 40 - 10 - 300) << "bottom-right corner of the inset panel";
  EXPECT_FLOAT_EQ(r.y, 40 + 10);
  auto* label = play.Object().Child(0)->GetComponent<Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "Play");
  EXPECT_FALSE(label->raycastTarget) << "the label never steals the button's taps";

  // Half of 300x100 added to the corner is the button's centre, where the label also lies, so the
  // click count shows that the label lets the tap through.
  input.PointerDown(1, {r.x + 150, r.y + 50});
  input.PointerUp(1, {r.x + 150, r.y + 50});
  input.BeginFrame();
  scene.Step(0.016f);
  EXPECT_EQ(clicks, 1);
}
