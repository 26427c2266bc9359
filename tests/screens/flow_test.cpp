// The flow between screens, walked by keys as a player would, and the rules
// the menu, the carousel, the results and the settings screens keep.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "../match/MatchTestScene.h"
#include "support/TransportFakes.h"
#include "TransportLayer/TL_AdUtility.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "TransportLayer/RemoteSettings/RemoteSettingsUtility.h"
#include "engine/ui/Text.h"
#include "progression/ScoreManager.h"
#include "progression/SkinCollection.h"
#include "match/MatchLoop.h"
#include "screens/CongratsScreen.h"
#include "screens/DeadScreen.h"
#include "screens/FirstScreen.h"
#include "screens/GameScreen.h"
#include "screens/MenuScreen.h"
#include "screens/ModeSelector.h"
#include "screens/PauseOverlay.h"
#include "screens/QuitPrompt.h"
#include "screens/ScreenPanelResizer.h"
#include "screens/SettingsScreen.h"
#include "screens/TutorialScreen.h"

namespace vorple {
namespace {

using engine::Key;
using testing::MatchTestScene;
using T = UIScreenType;

// A match scene driven by a scripted keyboard. The input is provided before the scene is built and
// withdrawn after it is destroyed, because members are built in order and destroyed in reverse.
struct KeyedScene {
  engine::Input input;
  engine::ScopedService<engine::Input> provide{&input};
  MatchTestScene m{1};

  // Input opens its frame before the scene steps, so keys and text sent since the last frame are
  // there for that step to act on.
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      input.BeginFrame();
      m.Step();
    }
  }
  // One frame with the key down and one after its release, so pressing the same key twice counts
  // as two presses. A press therefore costs two frames, which the timed tests below have to allow
  // for.
  void Press(Key k) {
    input.KeyDown(k);
    Frame();
    input.KeyUp(k);
    Frame();
  }
  T Screen() const { return m.ui->CurrentScreenType(); }
  // Gives the name of the focused scene object, or "-" when there is no navigator or no focus, so
  // a failed check prints something readable instead of crashing. Renaming a button's object
  // breaks the walks that compare it.
  std::string Focused() const {
    auto* nav = engine::ui::FocusNavigator::Instance();
    return nav && nav->Focused() ? nav->Focused()->Object().Name() : "-";
  }
};

TEST(Flow, AFreshPlayerWalksEveryScreenByKeys) {
  KeyedScene s;
  s.Frame();
  ASSERT_EQ(s.Screen(), T::First);
  s.Press(Key::Enter);
  ASSERT_EQ(s.Screen(), T::Tutorial);
  EXPECT_EQ(s.m.ui->tutorialScreen->CloseButtonText->text, "Start Game");
  s.Press(Key::Enter);  // starts the match at once
  // The match opens some frames after the key. The limit of 20 turns a match that does not start
  // into a failed check below instead of an endless loop.
  for (int i = 0; i < 20 && s.Screen() != T::Game; ++i) s.Frame();
  ASSERT_EQ(s.Screen(), T::Game);
  ASSERT_TRUE(s.m.player->Alive());
  EXPECT_EQ(engine::ui::EventSystem::Current()->pixelDragThreshold, 10) << "the d-pad's short slide";

  s.m.gm->DieProgress(s.m.player);
  // The timeout is turned into frames of 1/60 s; the two extra cover the fraction lost by the cast
  // and the change of screen.
  s.Frame(static_cast<int>(s.m.values->GameOverTimeout() * 60.0f) + 2);
  ASSERT_EQ(s.Screen(), T::Dead);
  s.Press(Key::Enter);
  EXPECT_EQ(s.Screen(), T::Dead) << "taps in the first second are ignored";
  // Together with the two frames of the ignored press this passes the first second, so the next
  // key counts.
  s.Frame(60);
  s.Press(Key::Escape);
  ASSERT_EQ(s.Screen(), T::Menu);

  EXPECT_EQ(s.Focused(), "Mode0");
  EXPECT_EQ(engine::ui::EventSystem::Current()->pixelDragThreshold, 40);
  s.Press(Key::Down);
  s.Press(Key::Left);
  s.Press(Key::Left);
  ASSERT_EQ(s.Focused(), "Skins");
  s.Press(Key::Enter);
  ASSERT_EQ(s.Screen(), T::Skins);
  s.Press(Key::Escape);
  ASSERT_EQ(s.Screen(), T::Menu);
  s.Press(Key::Down);
  s.Press(Key::Left);
  ASSERT_EQ(s.Focused(), "Settings");
  s.Press(Key::Enter);
  ASSERT_EQ(s.Screen(), T::Settings);
  s.Press(Key::Escape);
  ASSERT_EQ(s.Screen(), T::Menu);

  // The congratulations screen goes back to the skins screen it came from.
  SkinCollection::Ref().IndexList = {1, 2};
  // Skins is opened first so that the congratulations have a screen to return to. With two skins
  // in the list, the first Enter moves on to the second skin and the next one closes the screen.
  s.m.ui->OpenSkins();
  s.m.ui->OpenCongrats();
  s.Frame();
  s.Press(Key::Enter);
  EXPECT_EQ(s.Screen(), T::Congrats) << "one skin per close";
  s.Press(Key::Enter);
  EXPECT_EQ(s.Screen(), T::Skins);
}

TEST(Flow, EscapeOnTheMenuAsksToQuitAndInAMatchPauses) {
  KeyedScene s;
  // A stored survival time makes this a returning player, so the game opens on the menu and not on
  // the first screen.
  ScoreManager::SetBestSurviveTime(12.0f);
  s.Frame();
  ASSERT_EQ(s.Screen(), T::Menu);
  s.Press(Key::Escape);
  ASSERT_TRUE(QuitPrompt::Ref().IsOpen());
  s.Press(Key::Escape);  // the prompt alone takes the key: it closes, no second prompt
  EXPECT_FALSE(QuitPrompt::Ref().IsOpen());

  s.Press(Key::Enter);  // Play: the tutorial was never shown
  ASSERT_EQ(s.Screen(), T::Tutorial);
  s.Press(Key::Escape);
  EXPECT_EQ(s.Screen(), T::Menu) << "back where it came from";
  s.Frame();
  s.Press(Key::Enter);  // tutorial seen: the match starts
  for (int i = 0; i < 20 && s.Screen() != T::Game; ++i) s.Frame();
  ASSERT_EQ(s.Screen(), T::Game);
  s.Press(Key::Escape);
  ASSERT_TRUE(PauseOverlay::Ref().IsPaused());
  // Taken before the arrows are pressed, to be compared after them. Right and then Left also bring
  // the focus back to where it began, which is why the Enter further down resumes the match and
  // does not leave for the menu.
  const engine::Vec2 standing = s.m.player->MoveDirection();
  s.Press(Key::Right);  // moves the overlay's focus, does not steer
  EXPECT_EQ(s.Focused(), "Menu");
  s.Press(Key::Left);
  EXPECT_EQ(s.m.player->MoveDirection(), standing) << "the snake still waits for its first heading";
  const double before = s.m.scene.GetTime().GameTime();
  // The scene goes on stepping for half a second here, so the equal times show that the pause
  // stops the clock and not the frames.
  s.Frame(30);
  EXPECT_EQ(s.m.scene.GetTime().GameTime(), before) << "game time stops";
  s.Press(Key::Enter);  // Resume
  EXPECT_FALSE(PauseOverlay::Ref().IsPaused());
  EXPECT_TRUE(s.m.player->Alive());
}

TEST(Flow, TheNameFieldKeepsSixteenPrintableLettersAndEscapeRestoresIt) {
  KeyedScene s;
  ScoreManager::SetBestSurviveTime(12.0f);
  s.Frame();
  MenuScreen& menu = *s.m.ui->menuScreen;
  // The focus is set directly, so this test does not depend on the menu's layout. Enter then
  // begins the edit and a second Enter ends it, keeping the text.
  engine::ui::FocusNavigator::Ref().SetFocus(menu.nameInput);
  s.Press(Key::Enter);
  ASSERT_TRUE(menu.nameInput->IsFocused());
  s.input.TextTyped("abcdefghijklmnopqrstu\x01");
  s.Frame();
  s.Press(Key::Enter);
  // Typing adds to the name already there: "vorple.io" has 9 letters, so only the first 7 of those
  // typed fit into 16.
  EXPECT_EQ(menu.nameInput->GetText(), "vorple.ioabcdefg");
  s.Press(Key::Enter);
  s.input.TextTyped("zz");
  s.Frame();
  s.Press(Key::Escape);
  EXPECT_EQ(menu.nameInput->GetText(), "vorple.ioabcdefg");
  EXPECT_EQ(s.Screen(), T::Menu) << "Escape ended the edit, it asked nothing";
  EXPECT_FALSE(QuitPrompt::Ref().IsOpen());
}

// --- Interstitial pacing -------------------------------------------------------

// A scene whose remote game config paces interstitials by `gaps`, after a
// match of at least 10 s, with an interstitial always ready.
struct PacedScene {
  // The pacing is written after the first step, over whatever the config held by then. A
  // minShowTime of 0 takes the time between shows out of the rule, leaving the gaps and the length
  // of the match to decide.
  explicit PacedScene(std::vector<int> gaps) {
    m.Step();
    auto& cfg = Quillmoor::TransportLayer::RemoteSettingsUtility::Ref().GeneralConfig().gameConfig.interstitialConfig;
    cfg.showGaps = std::move(gaps);
    cfg.minPlayTime = 10.0f;
    cfg.minShowTime = 0;
  }
  MenuScreen& Menu() { return *m.ui->menuScreen; }
  // The order of these three matters: the facade needs the ads' address, and the scene is built
  // last and destroyed first, so the ads are in place for its whole life.
  testing_support::FakeAdManager ads = ReadyInterstitial();
  testing_support::ScopedFacade facade{&ads};
  MatchTestScene m;

 private:
  // Static because it runs while the members are still being initialised, before there is a whole
  // object to call it on.
  static testing_support::FakeAdManager ReadyInterstitial() {
    testing_support::FakeAdManager a;
    a.interstitialReady = true;
    return a;
  }
};

TEST(Menu, CanShowAdFollowsTheGapsTimeAndLength) {
  {
    PacedScene s({2, 0});
    // The first show takes showGaps[1] = 0, the next showGaps[0] = 2 (two
    // returns skipped), then the cycle goes on.
    const bool expected[] = {true, true, false, false, true};
    // CanShowAd is not a plain question: each call counts as one return to the menu and moves the
    // cycle on, so it has to be called exactly once per return. The 20 s passed in clear the 10 s
    // minimum.
    for (size_t i = 0; i < std::size(expected); ++i) {
      EXPECT_EQ(s.Menu().CanShowAd(20), expected[i]) << "return " << i;
      // The index has already moved to 1 after the first show, which is why the wait that follows
      // comes from showGaps[1] and not from showGaps[0].
      if (i == 0) {
        EXPECT_EQ(s.Menu().CurrentSessionIndex(), 1);
      }
    }
  }
  {
    PacedScene s({2, 0});  // a short match: nothing shown, the interval stays at or below 0
    // 3 s is below the 10 s minimum. The refusal must not start a wait either, or the 30 s match
    // that follows would be skipped as well.
    EXPECT_FALSE(s.Menu().CanShowAd(3));
    EXPECT_LE(s.Menu().WaitSessionInterval(), 0);
    EXPECT_TRUE(s.Menu().CanShowAd(30));
  }
  {
    PacedScene s({});  // an empty gap list counts as [0]
    // A gap of 0 skips no return, so two long matches in a row both show an ad.
    EXPECT_TRUE(s.Menu().CanShowAd(30));
    EXPECT_TRUE(s.Menu().CanShowAd(30));
  }
}

TEST(Menu, TheWaitForAnAdBlocksTheMenuThreeRealSeconds) {
  testing_support::FakeAdManager ads;
  ads.interstitialReady = true;
  testing_support::ScopedFacade facade(&ads);
  KeyedScene s;
  ScoreManager::SetBestSurviveTime(12.0f);
  // A last match of 40 s, so that its length does not keep the ad away.
  ScoreManager::SetLastSurviveTime(40.0f);
  s.Frame();
  Quillmoor::TransportLayer::RemoteSettingsUtility::Ref().GeneralConfig().gameConfig.interstitialConfig = {};
  // Goes through the results and back, as after a match; the wait has already begun when OpenMenu
  // returns, before any frame.
  s.m.ui->OpenDead();
  s.m.ui->OpenMenu();
  ASSERT_TRUE(s.m.ui->menuScreen->WaitingForAd());
  s.m.scene.GetTime().SetTimeScale(0.0f);  // real time, not game time
  // 170 frames are 2.83 s and the 15 after them make 3.08 s, one on each side of the three
  // seconds. Submit reports whether the focus had something to press, so it fails while the menu
  // is blocked.
  s.Frame(170);
  EXPECT_FALSE(engine::ui::FocusNavigator::Ref().Submit());
  s.Frame(15);
  EXPECT_FALSE(s.m.ui->menuScreen->WaitingForAd());
  EXPECT_TRUE(engine::ui::FocusNavigator::Ref().Submit());
}

// --- Carousel ------------------------------------------------------------------

TEST(Carousel, BandsOrderAndSnap) {
  // The values sit in pairs around each border: 0.25 still gives 0 and 0.26 gives 1, 0.42 gives 1
  // and 0.43 gives 2. The ends 0 and 1 belong to the first and the last mode.
  struct Band {
    float t;
    int centre;
  } bands[] = {{0.0f, 0}, {0.25f, 0}, {0.26f, 1}, {0.42f, 1}, {0.43f, 2}, {0.58f, 2}, {0.59f, 3}, {0.75f, 3}, {0.76f, 4}, {1.0f, 4}};
  for (const Band& b : bands) EXPECT_EQ(ModeSelector::CenterIndexFor(b.t), b.centre) << b.t;

  MatchTestScene m;
  ScoreManager::SetBestSurviveTime(1.0f);
  m.Step();
  ModeSelector& sel = *m.ui->menuScreen->modeSelector;
  // The last digits of the children's names, in sibling order, for centres 0 to 4. The centred
  // card is the last child each time: "01432" for centre 2.
  const char* orders[] = {"43210", "43201", "01432", "40123", "01234"};
  for (int c = 0; c < 5; ++c) {
    sel.OrderChildren(c == 0 ? 1 : 0);  // force a change
    sel.OrderChildren(c);
    std::string order;
    for (engine::SceneObject* o : sel.Object().Children()) order += o->Name().back();
    EXPECT_EQ(order, orders[c]) << "centre " << c;
  }

  // Step right: 0.02 a frame from 1/6 to 2/6, then selected and stored.
  sel.ChangePosition(1.0f / 6.0f);
  sel.Step(1);
  int frames = 0;
  // Moveable is false while a step is under way, so the loop counts the frames of the movement;
  // the limit of 100 ends it if the carousel gets stuck.
  while (!sel.Moveable() && frames < 100) {
    m.Step();
    ++frames;
  }
  EXPECT_EQ(frames, 9);  // ceil((1/6) / 0.02) = 9 moves, the first at once
  EXPECT_EQ(sel.CurrentIndex(), 1);
  EXPECT_EQ(ModeSelector::SelectedGameMode(), 1);
  EXPECT_TRUE(sel.modeButtons[1]->Selected());
  // Only index 0 starts a match: mode 1 is ignored by the menu.
  sel.modeButtons[1]->StartGame();
  // Ten frames give a match that was wrongly started time to show itself.
  m.Step(10);
  EXPECT_FALSE(m.player->Alive());
  EXPECT_EQ(m.ui->CurrentScreenType(), T::Menu);
  // Written straight to the prefs, past the selector, so the clamp has to be in the reading: 9
  // becomes 4, the last mode.
  m.prefs.SetInt(ModeSelector::kSelectedGameModeKey, 9);
  EXPECT_EQ(ModeSelector::SelectedGameMode(), 4) << "clamped when read";
}

TEST(Carousel, ASecondPointerCannotDragIt) {
  MatchTestScene m;
  ScoreManager::SetBestSurviveTime(1.0f);
  m.Step();
  ModeSelector& sel = *m.ui->menuScreen->modeSelector;
  const float start = sel.CurrTime();
  engine::ui::PointerEventData first, second;
  first.pointerId = 1;
  second.pointerId = 2;
  // The first pointer to begin owns the drag until it ends. The second one's begin and its 300
  // units of movement change nothing, and the first can still drag afterwards, so the ownership
  // was not taken over either.
  sel.OnBeginDrag(first);
  sel.OnBeginDrag(second);
  second.delta = {-300, 0};
  sel.OnDrag(second);
  EXPECT_EQ(sel.CurrTime(), start);
  first.delta = {-140, 0};
  sel.OnDrag(first);
  EXPECT_GT(sel.CurrTime(), start) << "dragging left moves it forward";
}

// --- Results -------------------------------------------------------------------

TEST(Dead, TextsAndRuler) {
  MatchTestScene m;
  DeadScreen& d = *m.ui->deadScreen;
  // For a score of 40 the labels run 50, 40, 30 from the top, 10 apart. A best of 31 lies 1/10 of
  // a gap above label 2 and a best of 39 lies 9/10 above it; both are pulled in so that the mark
  // keeps at least 1/5 of a gap from a label it does not sit on.
  struct Case {
    int score, kill, best;
    const char* kills;
    const char* top;   // label 0
    bool mark, onTop, isBest;
    float markOffset;  // from label markLabel's y, in gaps
    int markLabel;
  } cases[] = {
      {3, 0, 10, "0 kills", "3 m", false, true, false, 0, 0},      // step 0: every label the score
      {3, 1, 3, "1 kill", "3 m", false, false, true, 0, 0},        // step 0, the best reached
      {40, 2, 40, "2 kills", "50 m", true, false, true, 0.0f, 1},  // score = best: on label 1
      {40, 2, 80, "2 kills", "50 m", false, true, false, 0, 0},    // best above the top
      {40, 2, 31, "2 kills", "50 m", true, false, true, 0.2f, 2},  // 1/10 of a gap raised to 1/5
      {40, 2, 39, "2 kills", "50 m", true, false, true, 0.8f, 2},  // 9/10 lowered to 4/5
  };
  for (const Case& c : cases) {
    d.SetValues(c.score, 61, c.kill, c.score, c.best);
    EXPECT_EQ(d.killText->text, c.kills);
    // Survival stays in seconds past a minute: 61 is not turned into minutes.
    EXPECT_EQ(d.survivalText->text, "61 sec");
    EXPECT_EQ(d.rulerTexts[0]->text, c.top);
    EXPECT_EQ(d.bestOnRulerRect->Object().ActiveSelf(), c.mark) << c.score << "/" << c.best;
    EXPECT_EQ(d.bestOnTop->ActiveSelf(), c.onTop) << c.score << "/" << c.best;
    EXPECT_EQ(d.IsBest(), c.score >= c.best);
    // The place is checked only when the mark is shown. The offset counts upward from the label,
    // so for 31 the mark stands at label 2 plus 0.2 of the distance between two labels.
    if (c.mark) {
      auto y = [&](int i) { return d.rulerTexts[i]->Object().GetComponent<engine::ui::RectTransform>()->anchoredPosition.y; };
      const float gap = std::fabs(y(0) - y(1));
      EXPECT_NEAR(d.bestOnRulerRect->anchoredPosition.y, y(c.markLabel) + c.markOffset * gap, 0.01f);
    }
  }
}

TEST(Dead, ClosesItselfAfterFourAndAHalfSeconds) {
  MatchTestScene m;
  ScoreManager::SetBestSurviveTime(1.0f);
  m.Step();
  m.ui->OpenDead();
  // 260 frames are 4.33 s, still open; the 15 after them make 4.58 s, just past the limit.
  m.Step(60 * 4 + 20);
  EXPECT_EQ(m.ui->CurrentScreenType(), T::Dead);
  m.Step(15);
  EXPECT_EQ(m.ui->CurrentScreenType(), T::Menu);
}

// --- Settings ------------------------------------------------------------------

TEST(Settings, AFreshInstallSelectsLeftAndOneCardIsSelected) {
  MatchTestScene m;
  m.Step();
  m.ui->OpenSettings();
  SettingsScreen& st = *m.ui->settingsScreen;
  EXPECT_TRUE(st.leftController->Selected());
  EXPECT_EQ(st.leftController->buttonLabel->text, "Selected");
  EXPECT_EQ(st.rightController->buttonLabel->text, "Select");
  // The chosen card's own button is off, so it cannot be chosen again; its size of 1.1 against 1.0
  // marks it as well.
  EXPECT_FALSE(st.leftController->selectButton->interactable);
  EXPECT_FLOAT_EQ(st.leftController->Object().GetComponent<engine::ui::RectTransform>()->LocalScale().x, 1.1f);
  // Choosing another card has to do three things at once: store the choice, select the new card
  // and release the old one with its size set back.
  st.dynamicController->selectButton->onClick.Invoke();
  EXPECT_EQ(GameManager::SelectedController(), ControllerType::Dynamic);
  EXPECT_FALSE(st.leftController->Selected());
  EXPECT_TRUE(st.dynamicController->Selected());
  EXPECT_FLOAT_EQ(st.leftController->Object().GetComponent<engine::ui::RectTransform>()->LocalScale().x, 1.0f);
}

}  // namespace
}  // namespace vorple

namespace vorple {
namespace {

TEST(GameScreenButton, SlidesInAfterFiveSecondsAndBackAfterFiveMore) {
  KeyedScene s;
  s.Frame();
  s.m.gm->StartGame(-1);
  for (int i = 0; i < 20 && s.Screen() != T::Game; ++i) s.Frame();
  GameScreen& g = *s.m.ui->gameScreen;
  EXPECT_EQ(g.screenshotHolderRect->sizeDelta.x, 864.0f) << "(1080 / 5) * 4";
  auto x = [&] { return g.ssButtonRect->anchoredPosition.x; };
  const float out = g.StartingPos().x;
  // Each pair of marks encloses one slide: still out at 4.9 s and fully in at 5.4 s, still in at
  // 10.2 s and out again at 10.7 s.
  struct Mark {
    float at;  // seconds since the screen opened
    float x;
  } marks[] = {{4.9f, out}, {5.4f, 0.0f}, {10.2f, 0.0f}, {10.7f, out}};
  // The time runs on from one mark to the next and is not reset, since the marks all count from
  // the opening of the screen.
  float t = 0.0f;
  for (const Mark& mk : marks) {
    while (t < mk.at) {
      s.Frame();
      t += 1.0f / 60.0f;
    }
    EXPECT_FLOAT_EQ(x(), mk.x) << mk.at << " s";
  }

  // Not under the pause overlay, which takes the keys.
  PauseOverlay::Ref().Pause();
  s.Press(Key::F12);
  EXPECT_FALSE(s.m.gm->screenshotTaken);
  PauseOverlay::Ref().Resume();
  s.Frame();
  // F12 presses it: a screenshot is taken, the button rests a second.
  s.Press(Key::F12);
  EXPECT_TRUE(s.m.gm->screenshotTaken);
  EXPECT_FALSE(g.takeScreenshot->interactable);
  // With the two frames of the press this makes 67, a little over the second of rest.
  s.Frame(65);
  EXPECT_TRUE(g.takeScreenshot->interactable);

  // A screenshot cut short by the screen's hide leaves nothing off on the next show.
  s.Press(Key::F12);
  // Leaves while the button is still resting and returns with no frame in between, so showing the
  // screen must itself restore the button and put it back at its starting place.
  s.m.ui->OpenMenu();
  s.m.ui->OpenGame();
  EXPECT_TRUE(g.takeScreenshot->Object().ActiveSelf());
  EXPECT_TRUE(g.takeScreenshot->interactable);
  EXPECT_EQ(x(), out);
}

}  // namespace
}  // namespace vorple

namespace vorple {
namespace {

TEST(MenuShow, RecordsArePlainIntegersAndTheBlockedMenuComesBackOnShow) {
  MatchTestScene m;
  ScoreManager::SetBestSurviveTime(12.9f);
  ScoreManager::SetLastSurviveTime(7.99f);
  ScoreManager::SetBestScore(1234);
  m.Step();
  MenuScreen& menu = *m.ui->menuScreen;
  // Times are cut and not rounded: 12.9 reads "12" and 7.99 reads "7".
  EXPECT_EQ(menu.bestSurviveTime->text, "12");
  EXPECT_EQ(menu.lastSurviveTime->text, "7");
  EXPECT_EQ(menu.bestScoreText->text, "1234");
  // A wait for an ad cut short by leaving the menu leaves nothing dead.
  menu.canvasGroup->interactable = false;
  // The group was switched off by hand above, standing for a wait that never reached its end;
  // opening the menu has to switch it on again.
  m.ui->OpenSettings();
  m.ui->OpenMenu();
  EXPECT_TRUE(menu.canvasGroup->interactable);
}

TEST(ScreenPanels, FitTheWindowWheneverItsSizeChanges) {
  MatchTestScene m;
  m.Step();
  auto* canvas = m.ui->Object().GetComponent<engine::ui::Canvas>();
  auto* resizer = m.ui->firstScreen->Object().GetComponent<ScreenPanelResizer>();
  ASSERT_NE(resizer, nullptr);
  EXPECT_EQ(resizer->LastSafeArea(), (engine::Rect{0, 0, 1920, 1080}));
  canvas->SetScreenSize({1280, 720});
  // The panel follows the window on the next frame, so a step is needed before the new area can be
  // read.
  m.Step();
  EXPECT_EQ(resizer->LastSafeArea(), (engine::Rect{0, 0, 1280, 720}));
  // Anchors from 0 to 1 stretch the panel over the whole window, since the safe area here is the
  // full screen.
  EXPECT_EQ(resizer->panel->anchorMin, (engine::Vec2{0, 0}));
  EXPECT_EQ(resizer->panel->anchorMax, (engine::Vec2{1, 1}));
}

}  // namespace
}  // namespace vorple

namespace vorple {
namespace {

TEST(NobodyAtTheKeys, WalksFromTheFirstScreenIntoAMatchAndThroughEveryAnnouncement) {
  MatchTestScene m;
  // With autoStart on, the loop moves through the screens by itself and no key is sent in this
  // test.
  m.match.Parts().loop->autoStart = true;
  for (int i = 0; i < 30 && m.ui->CurrentScreenType() != T::Game; ++i) m.Step();
  ASSERT_EQ(m.ui->CurrentScreenType(), T::Game) << "First, then the tutorial's Start Game";
  m.gm->DieProgress(m.player);
  SkinCollection::Ref().IndexList = {1, 2};
  m.ui->OpenCongrats();
  for (int i = 0; i < 30 && m.ui->CurrentScreenType() != T::Game; ++i) m.Step();
  EXPECT_EQ(m.ui->CurrentScreenType(), T::Game) << "two skins announced, then the menu's Play";
  // Each announced skin is taken off the list, so it has to be empty once the match is running
  // again.
  EXPECT_TRUE(SkinCollection::Ref().IndexList.empty());
}

}  // namespace
}  // namespace vorple

namespace vorple {
namespace {

TEST(ScreenshotFlow, AMatchWithAScreenshotShowsItOnceAfterTheResults) {
  KeyedScene s;
  ScoreManager::SetBestSurviveTime(1.0f);
  s.Frame();
  // Set by hand in place of a real capture; the flag alone decides whether the results lead on to
  // the screenshot.
  s.m.gm->screenshotTaken = true;
  s.m.ui->OpenDead();
  s.m.ui->deadScreen->CloseScreen();
  ASSERT_EQ(s.Screen(), T::Screenshot);
  // One frame with the screen open before the key, so that its button has the focus when Enter
  // comes.
  s.Frame();
  s.Press(Key::Enter);  // its one button, by keys as by a click
  EXPECT_EQ(s.Screen(), T::Menu);
  EXPECT_FALSE(s.m.gm->screenshotTaken);
  // Leaving the screenshot cleared the flag, so the same way out of the results now leads straight
  // to the menu.
  s.m.ui->OpenDead();
  s.m.ui->deadScreen->CloseScreen();
  EXPECT_EQ(s.Screen(), T::Menu);
}

}  // namespace
}  // namespace vorple
