#pragma once
// The longer-start offer after Play: watch a rewarded ad to start the next
// match with a longer snake, its length drawn from [offerMinLength,
// offerMaxLength) and shown against the normal start. Close, an ad that
// closes early or fails, and Watch with no ad ready start a normal match.
// Only results of its own placement ("StartLonger") are heard, and only
// while it is shown. It has no timeout.
#include <string>

#include "TransportLayer/Ads/AdTypes.h"
#include "engine/core/Event.h"
#include "screens/UIScreen.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
namespace engine::ui {
class Animator;
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace vorple {

class StartOfferScreen : public UIScreen {
 public:
  static constexpr const char* kPlacement = "StartLonger";

  // Scene references.
  engine::ui::Animator* PanelAnim = nullptr;
  engine::SceneObject* offerAnim = nullptr;
  engine::ui::Button* WatchButton = nullptr;
  engine::ui::Button* CloseButton = nullptr;
  engine::ui::Image* shortSnakeHead = nullptr;
  engine::ui::Image* shortSnakeTail = nullptr;
  engine::ui::Image* longSnakeHead = nullptr;
  engine::ui::Image* longSnakeTail = nullptr;
  engine::ui::Image* watchButtonIcon = nullptr;
  engine::ui::Text* longLengthText = nullptr;
  engine::ui::Text* shortLengthText = nullptr;
  engine::ui::Text* percentageText = nullptr;

  void Awake() override;
  void Start() override;
  void ShowScreen() override;
  void HideScreen() override;

  void Handle_WatchButtonClick();
  void Handle_CloseButtonClick();
  void AdManager_OnRewardedAdResult(const std::string& adUnitId, const std::string& from,
                                    Quillmoor::TransportLayer::AdResult result);

  int Length() const { return m_Length; }
  int ShowPopupCounter() const { return showPopupCounter; }

  // For key focus: the control focused first, and what Escape does.
  engine::ui::Button* DefaultControl() const { return WatchButton; }
  void Back() { Handle_CloseButtonClick(); }

 private:
  int m_Length = 0;
  int session = -1;
  int showPopupCounter = 0;
  engine::Event<const std::string&, const std::string&, Quillmoor::TransportLayer::AdResult>::Token adToken_{};
};

// "%50 Longer", "%33.33333 Longer": the gain of `length` over `normal`.
std::string LongerText(int length, int normal);

// The popup's panel: the two snakes compared, the gain, Watch and Close.
void BuildStartOfferPanel(engine::Scene& scene, StartOfferScreen& screen);

}  // namespace vorple
