/*
 * Builds the UI tree of the match scene in one pass and returns pointers to the parts its caller
 * keeps using. Each screen becomes a hidden child of a single canvas and is registered with the
 * controller; popups and service views join the same canvas afterwards. Order matters in two ways:
 * a focus scope that names a default control needs the panel holding that control built first, and
 * later children of the canvas draw over earlier ones.
 */
#include "screens/ScreenAssembly.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "screens/CongratsScreen.h"
#include "screens/DeadScreen.h"
#include "screens/FirstScreen.h"
#include "engine/ui/FocusScope.h"
#include "screens/PauseOverlay.h"
#include "screens/QuitPrompt.h"
#include "screens/ScreenPanelResizer.h"
#include "screens/ScreenWidgets.h"
#include "screens/GameScreen.h"
#include "screens/AchievementsPanel.h"
#include "screens/LeaderboardPanel.h"
#include "screens/MenuScreen.h"
#include "screens/RatePopup.h"
#include "screens/ReviveScreen.h"
#include "screens/SettingsScreen.h"
#include "screens/ShareScreenshotScreen.h"
#include "screens/SkinsScreen.h"
#include "screens/StartOfferScreen.h"
#include "screens/TutorialScreen.h"
#include "screens/UIScreenController.h"
#include "screens/Utils.h"

namespace vorple {
namespace {

// The resizer is given the screen's own rect, so anchors set on it elsewhere are overwritten at
// the next change of window size. The returned pointer belongs to the scene object and must not be
// deleted by the caller.
template <class Screen>
Screen* AddScreen(engine::Scene& scene, engine::SceneObject& canvas, const char* name) {
  auto& rect = engine::ui::CreateRect(scene, name, &canvas, engine::ui::RectLayout::Fill());
  engine::SceneObject& o = rect.Object();
  o.SetActive(false);  // the switcher shows one screen at a time
  o.AddComponent<ScreenPanelResizer>().panel = &rect;
  return &o.AddComponent<Screen>();
}

}  // namespace

ScreenSet BuildScreens(engine::Scene& scene, Utils* utils) {
  ScreenSet set;
  engine::ui::CreateEventSystem(scene);
  engine::SceneObject& canvas = engine::ui::CreateCanvas(scene, "Canvas").Object();
  auto& ui = canvas.AddComponent<UIScreenController>();
  ui.firstScreen = AddScreen<FirstScreen>(scene, canvas, "FirstScreen");
  ui.menuScreen = AddScreen<MenuScreen>(scene, canvas, "MenuScreen");
  ui.settingsScreen = AddScreen<SettingsScreen>(scene, canvas, "SettingsScreen");
  ui.startOfferScreen = AddScreen<StartOfferScreen>(scene, canvas, "StartOfferScreen");
  BuildStartOfferPanel(scene, *ui.startOfferScreen);
  ui.gameScreen = AddScreen<GameScreen>(scene, canvas, "GameScreen");
  ui.gameScreen->dragThreshold = 10;  // a thumb on the d-pad turns it after a short slide
  ui.screenshotScreen = AddScreen<ShareScreenshotScreen>(scene, canvas, "ShareScreenshotScreen");
  BuildShareScreenshotPanel(scene, *ui.screenshotScreen);
  ui.deadScreen = AddScreen<DeadScreen>(scene, canvas, "DeadScreen");
  ui.reviveScreen = AddScreen<ReviveScreen>(scene, canvas, "ReviveScreen");
  BuildRevivePanel(scene, *ui.reviveScreen);
  ui.skinsScreen = AddScreen<SkinsScreen>(scene, canvas, "SkinsScreen");
  ui.congratsScreen = AddScreen<CongratsScreen>(scene, canvas, "CongratsScreen");
  ui.tutorialScreen = AddScreen<TutorialScreen>(scene, canvas, "TutorialScreen");
  // A bare object with no screen component or resizer, so the controller holds the object itself
  // and it is hidden by hand here, as AddScreen does for the others.
  engine::SceneObject& lost = scene.CreateObject("ConnectionLostScreen", &canvas);
  lost.SetActive(false);
  ui.connectionLostScreen = &lost;
  ui.firstScreen->BuildPanel(scene);
  ui.menuScreen->BuildPanel(scene);
  ui.settingsScreen->BuildPanel(scene);
  ui.deadScreen->BuildPanel(scene);
  ui.congratsScreen->BuildPanel(scene);
  ui.tutorialScreen->BuildPanel(scene);
  // A match takes no focus: arrows steer and Escape pauses.
  auto& gameScope = AddFocusScope(ui.gameScreen->Object(), nullptr, [] {
    // Looked up when the back action runs, because the overlay is built only further down and does
    // not exist yet at this point.
    if (PauseOverlay* p = PauseOverlay::Instance()) p->Pause();
  });
  gameScope.takesFocus = false;
  // DefaultControl is read once, here, so the start offer panel has to be built already. The
  // lambda copies the screen pointer, which stays valid after this function returns.
  AddFocusScope(ui.startOfferScreen->Object(), ui.startOfferScreen->DefaultControl(),
                [s = ui.startOfferScreen] { s->Back(); });
  AddFocusScope(ui.reviveScreen->Object(), ui.reviveScreen->DefaultControl(), [s = ui.reviveScreen] { s->Back(); });
  // The skins screen moves its own key focus (arrows, Tab, Enter, Escape, its
  // page keys); its scope only keeps the screen under it from the keys.
  AddFocusScope(ui.skinsScreen->Object(), nullptr, nullptr).takesFocus = false;
  AddFocusScope(ui.screenshotScreen->Object(), ui.screenshotScreen->DefaultControl(),
                [s = ui.screenshotScreen] { s->Back(); });
  PauseOverlay::Build(scene);
  QuitPrompt::Build(scene);
  engine::ui::CreateFocusNavigator(scene);
  set.controller = &ui;
  set.hud = BuildMatchHud(scene, canvas, *ui.gameScreen);
  // Has to follow BuildMatchHud: both add to the match screen, and what is added later lies on
  // top.
  ui.gameScreen->BuildPanel(scene);  // over the controls: the button takes its own taps
  if (utils) BuildSocialButtons(scene, ui.menuScreen->Object(), *utils);
  // Last, so the prompt draws over every screen.
  engine::SceneObject& rate = scene.CreateObject("RatePopup", &canvas);
  set.ratePopup = &rate.AddComponent<RatePopup>();
  // Must run before the next line, which dereferences the popup's panel. The scope goes on that
  // panel, not on the popup's own object.
  BuildRatePanel(scene, rate, *set.ratePopup);
  AddFocusScope(*set.ratePopup->panel, set.ratePopup->DefaultControl(), [p = set.ratePopup] { p->Back(); }).modal = true;
  // Added after the rate prompt, so it draws over it; the achievements view in turn comes above
  // this one. Both are modal.
  set.leaderboardPanel = &BuildLeaderboardPanel(scene, canvas);
  AddFocusScope(*set.leaderboardPanel->panel, set.leaderboardPanel->DefaultControl(),
                [p = set.leaderboardPanel] { p->Back(); })
      .modal = true;
  set.achievementsPanel = &BuildAchievementsPanel(scene, canvas);
  AddFocusScope(*set.achievementsPanel->panel, set.achievementsPanel->DefaultControl(),
                [p = set.achievementsPanel] { p->Back(); })
      .modal = true;
  return set;
}

}  // namespace vorple
