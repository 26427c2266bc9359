#include "screens/ScreenAssembly.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "screens/CongratsScreen.h"
#include "screens/DeadScreen.h"
#include "screens/FirstScreen.h"
#include "screens/GameScreen.h"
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

template <class Screen>
Screen* AddScreen(engine::Scene& scene, engine::SceneObject& canvas, const char* name) {
  engine::SceneObject& o = engine::ui::CreateRect(scene, name, &canvas, engine::ui::RectLayout::Fill()).Object();
  o.SetActive(false);  // the switcher shows one screen at a time
  return &o.AddComponent<Screen>();
}

}  // namespace

ScreenSet BuildScreens(engine::Scene& scene, Utils* utils) {
  ScreenSet set;
  auto& events = engine::ui::CreateEventSystem(scene);
  events.pixelDragThreshold = 10;  // a thumb on the d-pad turns it after a short slide
  engine::SceneObject& canvas = engine::ui::CreateCanvas(scene, "Canvas").Object();
  auto& ui = canvas.AddComponent<UIScreenController>();
  ui.firstScreen = AddScreen<FirstScreen>(scene, canvas, "FirstScreen");
  ui.menuScreen = AddScreen<MenuScreen>(scene, canvas, "MenuScreen");
  ui.settingsScreen = AddScreen<SettingsScreen>(scene, canvas, "SettingsScreen");
  ui.startOfferScreen = AddScreen<StartOfferScreen>(scene, canvas, "StartOfferScreen");
  BuildStartOfferPanel(scene, *ui.startOfferScreen);
  ui.gameScreen = AddScreen<GameScreen>(scene, canvas, "GameScreen");
  ui.screenshotScreen = AddScreen<ShareScreenshotScreen>(scene, canvas, "ShareScreenshotScreen");
  BuildShareScreenshotPanel(scene, *ui.screenshotScreen);
  ui.deadScreen = AddScreen<DeadScreen>(scene, canvas, "DeadScreen");
  ui.reviveScreen = AddScreen<ReviveScreen>(scene, canvas, "ReviveScreen");
  BuildRevivePanel(scene, *ui.reviveScreen);
  ui.skinsScreen = AddScreen<SkinsScreen>(scene, canvas, "SkinsScreen");
  ui.congratsScreen = AddScreen<CongratsScreen>(scene, canvas, "CongratsScreen");
  ui.tutorialScreen = AddScreen<TutorialScreen>(scene, canvas, "TutorialScreen");
  engine::SceneObject& lost = scene.CreateObject("ConnectionLostScreen", &canvas);
  lost.SetActive(false);
  ui.connectionLostScreen = &lost;
  set.controller = &ui;
  set.hud = BuildMatchHud(scene, canvas, *ui.gameScreen);
  if (utils) BuildSocialButtons(scene, ui.menuScreen->Object(), *utils);
  // Last, so the prompt draws over every screen.
  engine::SceneObject& rate = scene.CreateObject("RatePopup", &canvas);
  set.ratePopup = &rate.AddComponent<RatePopup>();
  BuildRatePanel(scene, rate, *set.ratePopup);
  set.leaderboardPanel = &BuildLeaderboardPanel(scene, canvas);
  return set;
}

}  // namespace vorple
