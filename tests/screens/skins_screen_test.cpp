// The skins screen: what the detail panel offers for each kind of tile, the
// colour sets, the page shown on opening, and the screen driven by keys
// alone and by the mouse.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "match/GameManager.h"
#include "match/PlayerCharacter.h"
#include "progression/DataManager.h"
#include "progression/ScoreManager.h"
#include "screens/SkinShotCanvas.h"
#include "screens/SkinsTestScene.h"

namespace vorple {
namespace {

using engine::Key;
using testing::SkinsTestScene;

// A null pointer counts as not shown, so a panel or button that was never wired up fails an
// EXPECT_TRUE.
bool Shown(engine::SceneObject* o) { return o && o->ActiveInHierarchy(); }
bool Shown(engine::Component* c) { return c && c->Object().ActiveInHierarchy(); }

// Each row taps one tile and checks three things together: the mode, the panel that belongs to it,
// and the lock panel, which goes with the three locked modes only.
TEST(SkinsScreen, PanelModeFollowsTheTileKindAndState) {
  SkinsTestScene t;
  t.Start();
  ScoreManager::SetTotalKillCount(123);
  t.Collection().OpenSkinItem(&t.Item(2));  // Survive60 unlocked, now selected
  // Opening tile 2 also selected it; going back to tile 0 leaves 2 unlocked but not selected,
  // which is the SelectItem row below.
  t.Collection().SelectItem(0, 0);
  t.OpenSkins();
  SkinSelector& s = t.Selector();
  struct Case {
    int item;
    SelectorMode mode;
    engine::SceneObject* panel;
  } const cases[] = {
      {0, SelectorMode::ChooseColor, s.chooseColorPanel},  // the selected set
      {2, SelectorMode::SelectItem, s.selectItemPanel},    // unlocked, not selected
      {1, SelectorMode::Try, s.tryPanel},                  // a locked condition
      {6, SelectorMode::WatchAd, s.watchAdPanel},
      {7, SelectorMode::Platform, s.platformPanel},
      {10, SelectorMode::ChooseColor, s.chooseColorPanel},  // another set
  };
  // The order of the rows matters: the checks after the loop rely on tile 10, the last row, still
  // being the one shown.
  for (const auto& c : cases) {
    t.Tap(c.item);
    EXPECT_EQ(s.selectorMode, c.mode) << "item " << c.item;
    EXPECT_TRUE(Shown(c.panel)) << "item " << c.item;
    EXPECT_EQ(Shown(s.lockPanel), c.mode == SelectorMode::Try || c.mode == SelectorMode::WatchAd ||
                                      c.mode == SelectorMode::Platform)
        << "item " << c.item;
    EXPECT_TRUE(t.Item(c.item).hoverPanel->ActiveSelf());
  }
  // The row for tile 1 opened this panel earlier in the loop, so it must have been hidden again
  // since.
  EXPECT_FALSE(Shown(s.tryPanel)) << "one mode panel at a time";
  EXPECT_TRUE(Shown(s.selectChooseColorButton)) << "another set can be selected";
  t.Tap(0);
  // Tile 0 holds the selected skin, so the button gives way to the selected mark.
  EXPECT_FALSE(Shown(s.selectChooseColorButton));
  EXPECT_TRUE(s.chooseColorSelected->Enabled());
  t.Tap(2);
  s.selectItemButton->onClick.Invoke();
  EXPECT_EQ(s.selectorMode, SelectorMode::SelectedItem);
  // Tiles and skins are numbered apart: tile 0 holds skins 0 to 2 as its colours, and tile 2 is
  // skin 4.
  EXPECT_EQ(SkinCollection::SelectedSkinIndex(), 4);
}

// Only the total of kills and the run of days show progress as "have/need"; the other conditions
// leave a single space, not an empty string.
TEST(SkinsScreen, ConditionTextsAndProgressOnlyForCountedConditions) {
  SkinsTestScene t;
  t.Start();
  ScoreManager::SetTotalKillCount(123);
  // Tile 1 asks for 5 kills and the best is 2, yet its row expects no "2/5".
  ScoreManager::SetBestKill(2);
  DataManager::SetConsecutiveDailyPlay(2);
  t.OpenSkins();
  SkinSelector& s = t.Selector();
  struct Case {
    int item;
    const char* condition;
    const char* remaining;
  } const cases[] = {
      {3, "Get a total of 500 Kills!", "123/500"},
      {4, "Play 3 consecutive days!", "2/3"},
      {1, "Make 5 Kills!", " "},
      {2, "Survive for 60 seconds!", " "},
      {8, "Make 40 Length!", " "},
      {5, "Come back tomorrow!", " "},
  };
  for (const auto& c : cases) {
    t.Tap(c.item);
    EXPECT_EQ(s.tryCondition->text, c.condition);
    EXPECT_EQ(s.tryConditionRemaining->text, c.remaining) << c.condition;
  }
  t.Tap(6);
  EXPECT_EQ(s.watchAdLabel->text, "Watch Videos");
  EXPECT_EQ(s.watchAdRemaining->text, " ");
  t.Tap(7);
  EXPECT_EQ(s.platformButtonText->text, "Subscribe");
  EXPECT_EQ(s.platformText->text, "Subscribe our channel");
  EXPECT_EQ(s.platformButtonText->fontSize, 56.0f);
}

// The condition text has two layouts, chosen by whether the Try button is there. The offset is (0,
// 15) in both, so the size, anchor and pivot are what tell them apart.
TEST(SkinsScreen, TryButtonNeedsANetworkAndTheConditionMovesToMakeRoom) {
  SkinsTestScene t;
  t.app.SetInternetReachability(engine::NetworkReachability::NotReachable);
  t.Start();
  t.OpenSkins();
  SkinSelector& s = t.Selector();
  t.Tap(1);
  // A reference, not a copy: the checks after the second tap read the new layout through it.
  const engine::ui::RectTransform& rt = *s.tryCondition->GetRectTransform();
  EXPECT_FALSE(Shown(s.tryButton));
  // With no button the text takes a tall box about the centre, 720 by 160; with one it becomes a
  // 1200 by 80 strip at the bottom edge.
  EXPECT_EQ(rt.sizeDelta, (engine::Vec2{720, 160}));
  EXPECT_EQ(rt.pivot, (engine::Vec2{0.5f, 0.5f}));
  EXPECT_EQ(rt.anchoredPosition, (engine::Vec2{0, 15}));
  s.actionButton->onClick.Invoke();
  EXPECT_FALSE(Shown(t.Screen().trySkinPopup)) << "the centre action waits for the button";

  // Mobile data is enough for the button. The change comes while the screen is open, and the tap
  // on another tile shows its effect.
  t.app.SetInternetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
  t.Tap(2);
  EXPECT_TRUE(Shown(s.tryButton));
  EXPECT_EQ(rt.sizeDelta, (engine::Vec2{1200, 80}));
  EXPECT_EQ(rt.anchorMin, (engine::Vec2{0.5f, 0.0f}));
  EXPECT_EQ(rt.pivot, (engine::Vec2{0.5f, 0.0f}));
  EXPECT_EQ(rt.anchoredPosition, (engine::Vec2{0, 15}));
  s.actionButton->onClick.Invoke();
  EXPECT_TRUE(Shown(t.Screen().trySkinPopup));
}

// Stepping through colours always changes the tile's own skinIndex; whether the player's selected
// skin follows depends on whether that tile is the selected one.
TEST(SkinsScreen, ColoursWrapBothWaysAndOnlyTheSelectedSetChangesTheSkinAtOnce) {
  SkinsTestScene t;
  t.Start();
  t.OpenSkins();
  SkinSelector& s = t.Selector();
  t.Tap(0);
  // Tile 0 starts on skin 0, so one step back wraps to 2 and the next step forward wraps to 0
  // again.
  s.chooseColorPrevButton->onClick.Invoke();
  EXPECT_EQ(t.Item(0).skinIndex, 2) << "before the first colour comes the last";
  EXPECT_EQ(SkinCollection::SelectedSkinIndex(), 2) << "the selected set takes the colour at once";
  EXPECT_EQ(s.skinName->text, "C2");
  s.chooseColorNextButton->onClick.Invoke();
  EXPECT_EQ(t.Item(0).skinIndex, 0) << "after the last colour comes the first";
  EXPECT_EQ(s.skinHead->sprite.texture, "head_0");

  t.Tap(10);
  s.chooseColorNextButton->onClick.Invoke();
  EXPECT_EQ(t.Item(10).skinIndex, 13);
  EXPECT_EQ(SkinCollection::SelectedSkinIndex(), 0) << "another set only shows the colour";
  // The button commits the colour on show: the selected skin goes from 0 to 13, and the selected
  // tile becomes 10 with it.
  s.selectChooseColorButton->onClick.Invoke();
  EXPECT_EQ(SkinCollection::SelectedSkinIndex(), 13);
  EXPECT_EQ(SkinCollection::SelectedItemIndex(), 10);
}

TEST(SkinsScreen, NewPageShowsOncePerVersionThenTheSelectedSkinsPage) {
  SkinsTestScene t;
  t.Start();
  auto onPage = [&](size_t page) { return t.Collection().skinPages[page].toggle->IsOn(); };
  // Nothing has set newSkinAddedTag here, unlike in the key and mouse tests, so page 1 still
  // counts as new.
  t.OpenSkins();
  EXPECT_TRUE(onPage(1)) << "the new page first";
  EXPECT_FALSE(t.Collection().skinPages[1].newFlagImage->ActiveSelf());
  // The screen's lines take the colour of the open page, so they change along with the tab.
  EXPECT_EQ(t.Screen().lines.front()->color, t.Collection().skinPages[1].pageColor);
  t.Ui().OpenMenu();
  // With both tabs off, the next opening has to choose a page afresh, which is what the checks
  // below look at.
  EXPECT_FALSE(onPage(0) || onPage(1)) << "hiding switches every tab off";
  t.OpenSkins();
  EXPECT_TRUE(onPage(0)) << "then the selected skin's page";
  EXPECT_EQ(t.Screen().lines.front()->color, t.Collection().skinPages[0].pageColor);
}

TEST(SkinsScreen, KeysAloneBrowseSelectAndClose) {
  SkinsTestScene t;
  t.Start();
  t.Collection().OpenSkinItem(&t.Item(2));
  t.Collection().IndexList.clear();  // shown already: the start-up pass opens no congratulations
  // Puts the selection back on tile 0, where the first key press is expected to land.
  t.Collection().SelectItem(0, 0);
  // Marks the new page as seen; otherwise the screen would open on page 1 and not on the page of
  // the selected skin.
  t.prefs.SetInt(t.Collection().newSkinAddedTag, 1);
  t.OpenSkins();
  SkinsScreen& screen = t.Screen();
  // The first press only places the focus; the two after it move from tile 0 to 1 and then to 2.
  t.Press(Key::Right);
  EXPECT_EQ(screen.Focus().Current(), t.Item(0).button) << "the first key lands on the selected tile";
  t.Press(Key::Right);
  t.Press(Key::Right);
  EXPECT_EQ(screen.Focus().Current(), t.Item(2).button);
  // Enter on a tile acts as a tap: it shows the skin in the panel and selects nothing yet.
  t.Press(Key::Enter);
  EXPECT_EQ(t.Selector().selectorMode, SelectorMode::SelectItem);
  // Across to the panel's Select button, and press it.
  for (int i = 0; i < 8 && screen.Focus().Current() != t.Selector().selectItemButton; ++i) t.Press(Key::Down);
  // An assertion that ends the test, since Enter on any other control would make the checks below
  // meaningless. The loop above gives up after eight presses.
  ASSERT_EQ(screen.Focus().Current(), t.Selector().selectItemButton);
  t.Press(Key::Enter);
  EXPECT_EQ(SkinCollection::SelectedSkinIndex(), 4);

  // E goes forward and Q back. With two pages the presses go 0, 1, 0 and, by wrapping backwards,
  // 1.
  t.Press(Key::E);
  EXPECT_TRUE(t.Collection().skinPages[1].toggle->IsOn());
  t.Press(Key::E);
  EXPECT_TRUE(t.Collection().skinPages[0].toggle->IsOn()) << "pages wrap";
  t.Press(Key::Q);
  EXPECT_TRUE(t.Collection().skinPages[1].toggle->IsOn());
  t.Press(Key::Escape);
  EXPECT_EQ(t.Ui().CurrentScreenType(), UIScreenType::Menu);
}

TEST(SkinsScreen, MouseTapOnATileShowsIt) {
  SkinsTestScene t;
  t.Start();
  t.prefs.SetInt(t.Collection().newSkinAddedTag, 1);
  t.OpenSkins();
  // The tile's centre in screen coordinates, so the tap has to find the button by position, with
  // no direct call to onClick.
  const engine::Vec2 at = t.Item(3).button->Object().GetComponent<engine::ui::RectTransform>()->ScreenRect().Center();
  // Down and up come at one point before a single Step, which makes a tap and not a drag.
  t.input.PointerDown(engine::kMousePointerId, at);
  t.input.PointerUp(engine::kMousePointerId, at);
  t.Step();
  EXPECT_EQ(t.Selector().selectedSkinItem, &t.Item(3));
  EXPECT_EQ(t.Selector().skinName->text, "Total500");
}

TEST(SkinShotCanvas, ShowsTheSkinsTailAndHead) {
  SkinsTestScene t;
  t.Start();
  engine::SceneObject& o = t.scene.CreateObject("Shot");
  auto& shot = o.AddComponent<SkinShotCanvas>();
  auto& head = t.scene.CreateObject("Head", &o).AddComponent<engine::ui::Image>();
  auto& tail = t.scene.CreateObject("Tail", &o).AddComponent<engine::ui::Image>();
  // The images are wired by hand here; SetSkin then derives both texture names from the index, 4
  // giving head_4 and tail_4.
  shot.headImage = &head;
  shot.tailImage = &tail;
  shot.SetSkin(4);
  EXPECT_EQ(head.sprite.texture, "head_4");
  EXPECT_EQ(tail.sprite.texture, "tail_4");
}

}  // namespace
}  // namespace vorple
