#pragma once
// The revive offer after the player's death: watch a rewarded ad to carry on
// the same match. It counts down "tap in N seconds" and gives up by itself;
// Close, the countdown's end, an ad that closes early or fails, and Watch
// with no ad ready any more all open the death screen, so the match is always
// recorded. Only results of its own placement ("Revive") are heard, and only
// while it is shown.
#include <string>

#include "TransportLayer/Ads/AdTypes.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "screens/UIScreen.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
namespace engine::ui {
class Animator;
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine::ui

namespace vorple {

class ReviveScreen : public UIScreen {
 public:
  static constexpr const char* CLOSE_OFFER_TEXT = "No, thanks";
  static constexpr const char* kPlacement = "Revive";

  // Scene references.
  engine::ui::Animator* PanelAnim = nullptr;
  engine::ui::Button* WatchButton = nullptr;
  engine::ui::Button* CloseButton = nullptr;
  engine::ui::CanvasGroup* WatchButtonRenderer = nullptr;
  engine::ui::Text* CloseButtonText = nullptr;
  engine::ui::Text* WaitText = nullptr;
  engine::SceneObject* OfferExpiredText = nullptr;
  engine::ui::Image* reviveIcon = nullptr;

  void Awake() override;
  void ShowScreen() override;
  void HideScreen() override;

  void Handle_WatchButtonClick();
  void Handle_CloseButtonClick();
  void AdManager_OnRewardedAdResult(const std::string& adUnitId, const std::string& from,
                                    Quillmoor::TransportLayer::AdResult result);

  // For key focus: the control focused first, and what Escape does.
  engine::ui::Button* DefaultControl() const { return WatchButton; }
  void Back() { Handle_CloseButtonClick(); }

  int ShowPopupCounter() const { return showPopupCounter; }
  float WaitTime() const { return m_WaitTime; }

 private:
  engine::Routine Countdown();

  float m_WaitTime = 0.0f;
  engine::RoutineHandle timeoutRoutine;
  int session = 0;
  int showPopupCounter = 0;
  std::string waitLabel_;
  engine::Event<const std::string&, const std::string&, Quillmoor::TransportLayer::AdResult>::Token adToken_{};
};

// The popup's panel on the screen's object: icon, countdown, Watch and Close.
void BuildRevivePanel(engine::Scene& scene, ReviveScreen& screen);

}  // namespace vorple
