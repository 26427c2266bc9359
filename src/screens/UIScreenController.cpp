/*
 * Keeps one screen object active at a time and remembers the current and previous screen types.
 * The openers all go through ChangeCanvas, which switches the objects and so triggers the show and
 * hide hooks of the screens. Open and TypeNamed let a caller pick a screen by value or by text.
 */
#include "screens/UIScreenController.h"

#include "engine/core/Scene.h"
#include "screens/CongratsScreen.h"
#include "screens/DeadScreen.h"
#include "screens/FirstScreen.h"
#include "screens/GameScreen.h"
#include "screens/MenuScreen.h"
#include "screens/ReviveScreen.h"
#include "screens/SettingsScreen.h"
#include "screens/ShareScreenshotScreen.h"
#include "screens/SkinsScreen.h"
#include "screens/StartOfferScreen.h"
#include "screens/TutorialScreen.h"
#include "progression/ScoreManager.h"

namespace vorple {
namespace {

// A screen reference that was not set becomes a null object, which ChangeCanvas accepts.
engine::SceneObject* ObjectOf(engine::Component* c) { return c ? &c->Object() : nullptr; }

}  // namespace

void UIScreenController::Start() {
  // A best survive time above zero is what marks a returning player.
  if (ScoreManager::BestSurviveTime() > 0.0f) OpenMenu();
  else OpenFirst();
}

// Both types change before the objects do, because the hooks read them: going from Menu to
// Tutorial, the tutorial's show hook already finds Menu as the previous type. Opening the current
// screen again hides and shows it, and makes previous and current equal.
void UIScreenController::ChangeCanvas(UIScreenType type, engine::SceneObject* screenObject) {
  previousScreenType = currentScreenType;
  currentScreenType = type;
  if (openedScreen) openedScreen->SetActive(false);
  if (screenObject) screenObject->SetActive(true);
  openedScreen = screenObject;
}

void UIScreenController::OpenFirst() { ChangeCanvas(UIScreenType::First, ObjectOf(firstScreen)); }
void UIScreenController::OpenMenu() {
  // Puts time back to normal speed before the menu's show hook runs; the other openers leave the
  // time scale alone.
  GetScene().GetTime().SetTimeScale(1.0f);
  ChangeCanvas(UIScreenType::Menu, ObjectOf(menuScreen));
}
void UIScreenController::OpenGame() { ChangeCanvas(UIScreenType::Game, ObjectOf(gameScreen)); }
void UIScreenController::OpenDead() { ChangeCanvas(UIScreenType::Dead, ObjectOf(deadScreen)); }
void UIScreenController::OpenRevive() { ChangeCanvas(UIScreenType::Revive, ObjectOf(reviveScreen)); }
void UIScreenController::OpenStartOffer() { ChangeCanvas(UIScreenType::StartOffer, ObjectOf(startOfferScreen)); }
void UIScreenController::OpenScreenshot() { ChangeCanvas(UIScreenType::Screenshot, ObjectOf(screenshotScreen)); }
void UIScreenController::OpenSkins() { ChangeCanvas(UIScreenType::Skins, ObjectOf(skinsScreen)); }
void UIScreenController::OpenSettings() { ChangeCanvas(UIScreenType::Settings, ObjectOf(settingsScreen)); }
void UIScreenController::OpenCongrats() { ChangeCanvas(UIScreenType::Congrats, ObjectOf(congratsScreen)); }
void UIScreenController::OpenTutorial() { ChangeCanvas(UIScreenType::Tutorial, ObjectOf(tutorialScreen)); }

}  // namespace vorple

namespace vorple {

bool UIScreenController::Open(UIScreenType type) {
  switch (type) {
    case UIScreenType::First: OpenFirst(); return true;
    case UIScreenType::Menu: OpenMenu(); return true;
    case UIScreenType::Game: OpenGame(); return true;
    case UIScreenType::Dead: OpenDead(); return true;
    case UIScreenType::Screenshot: OpenScreenshot(); return true;
    case UIScreenType::StartOffer: OpenStartOffer(); return true;
    case UIScreenType::Revive: OpenRevive(); return true;
    case UIScreenType::Skins: OpenSkins(); return true;
    case UIScreenType::Congrats: OpenCongrats(); return true;
    case UIScreenType::Tutorial: OpenTutorial(); return true;
    case UIScreenType::Settings: OpenSettings(); return true;
    case UIScreenType::None:
    case UIScreenType::ConnectionLost: return false;
  }
  // Reached only by a value that is not one of the enumerators, such as a cast integer.
  return false;
}

// Tries the values 1 to 11, which are exactly the types Open accepts, so "ConnectionLost" gives
// None. The match is exact, including case. A type added after Settings is not found until the
// loop bound moves.
UIScreenType UIScreenController::TypeNamed(std::string_view name) {
  for (int i = 1; i <= static_cast<int>(UIScreenType::Settings); ++i)
    if (name == ToString(static_cast<UIScreenType>(i))) return static_cast<UIScreenType>(i);
  return UIScreenType::None;
}

}  // namespace vorple
