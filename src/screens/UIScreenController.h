#pragma once
// Switches the one visible full-screen panel: the old one is hidden before
// the new one is shown, so a show hook can read where the player came from.
#include <string_view>

#include "engine/core/Singleton.h"
#include "screens/UIScreen.h"

namespace engine {
class SceneObject;
}

namespace vorple {

class CongratsScreen;
class DeadScreen;
class FirstScreen;
class GameScreen;
class MenuScreen;
class ReviveScreen;
class SettingsScreen;
class ShareScreenshotScreen;
class SkinsScreen;
class StartOfferScreen;
class TutorialScreen;

class UIScreenController : public engine::SceneSingleton<UIScreenController> {
 public:
  // Scene references, set by the scene assembly.
  FirstScreen* firstScreen = nullptr;
  MenuScreen* menuScreen = nullptr;
  SettingsScreen* settingsScreen = nullptr;
  StartOfferScreen* startOfferScreen = nullptr;
  GameScreen* gameScreen = nullptr;
  ShareScreenshotScreen* screenshotScreen = nullptr;
  DeadScreen* deadScreen = nullptr;
  ReviveScreen* reviveScreen = nullptr;
  SkinsScreen* skinsScreen = nullptr;
  CongratsScreen* congratsScreen = nullptr;
  TutorialScreen* tutorialScreen = nullptr;
  engine::SceneObject* connectionLostScreen = nullptr;

  void Awake() override { RegisterInstance(); }
  // Opens the menu for a returning player, the first-run screen otherwise.
  void Start() override;

  UIScreenType PreviousScreenType() const { return previousScreenType; }
  UIScreenType CurrentScreenType() const { return currentScreenType; }
  engine::SceneObject* OpenedScreen() const { return openedScreen; }

  // The one switching primitive; a null object hides the current screen only.
  void ChangeCanvas(UIScreenType type, engine::SceneObject* screenObject);

  void OpenFirst();
  void OpenMenu();
  void OpenGame();
  void OpenDead();
  void OpenRevive();
  void OpenStartOffer();
  void OpenScreenshot();
  void OpenSkins();
  void OpenSettings();
  void OpenCongrats();
  void OpenTutorial();
  // The opener of a screen type; false for None and ConnectionLost.
  bool Open(UIScreenType type);
  // The type named by its text ("Menu"), or None.
  static UIScreenType TypeNamed(std::string_view name);

 private:
  UIScreenType previousScreenType = UIScreenType::None;
  UIScreenType currentScreenType = UIScreenType::None;
  engine::SceneObject* openedScreen = nullptr;
};

}  // namespace vorple
