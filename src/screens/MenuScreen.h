#pragma once
// The hub between matches: the records, the selected skin, the player's name,
// the ways to skins, settings, tutorial, leaderboard and sharing, and the
// carousel of modes whose centred button starts a match. Coming back from a
// finished match it may ask for a rating or show an interstitial; CanShowAd
// is the pacing of every interstitial. Escape asks whether to quit.
#include <string>

#include "TransportLayer/RemoteSettings/GeneralGameConfig.h"
#include "engine/core/Routine.h"
#include "screens/UIScreen.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class InputField;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace vorple {

class ModeSelector;

class MenuScreen : public UIScreen {
 public:
  static constexpr int kNameLimit = 16;

  engine::ui::CanvasGroup* canvasGroup = nullptr;
  engine::ui::RectTransform* topPanel = nullptr;
  engine::ui::RectTransform* middlePanel = nullptr;
  engine::ui::InputField* nameInput = nullptr;
  engine::ui::Button *leaderboardButton = nullptr, *settingsButton = nullptr, *skinsButton = nullptr,
                     *tutorialButton = nullptr, *shareButton = nullptr;
  engine::ui::Image *skinsHeadImage = nullptr, *skinsTailImage = nullptr, *skinsNewFlag = nullptr;
  engine::ui::Text *bestScoreText = nullptr, *bestKillText = nullptr, *bestSurviveTime = nullptr,
                   *lastScoreText = nullptr, *lastKillText = nullptr, *lastSurviveTime = nullptr;
  ModeSelector* modeSelector = nullptr;

  // The interstitial pacing settings (remote game config, or its defaults).
  static const Quillmoor::TransportLayer::InterstitialConfig& Interstitial();

  void BuildPanel(engine::Scene& scene);
  void Start() override;
  void ShowScreen() override;
  void HideScreen() override;

  void Handle_PlayButtonClick(int modIndex);
  bool CanShowAd(float gameLength);
  void HandleSessionChange() { intCurrentSessionIndex = -1; }
  bool WaitingForAd() const { return waitingForAd_; }

  int CurrentSessionIndex() const { return intCurrentSessionIndex; }
  int WaitSessionInterval() const { return intWaitSessionInterval; }

 private:
  engine::Routine WaitForAd();
  void OpenSkinsScreen();
  void OpenTutorial();
  void OpenSettingsScreen();
  void ShareGame();
  void ShowRecords();

  int intCurrentSessionIndex = 0;
  int intWaitSessionInterval = 0;
  bool waitingForAd_ = false;
};

}  // namespace vorple
