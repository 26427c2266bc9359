#pragma once
// The watch-ads offer of a WatchAd skin: each rewarded ad watched counts
// toward the skin's limit, and each one starts a lock window of the skin's
// hours during which the popup shows a countdown instead of the button. The
// counter and the window's start are kept per skin in the preferences store.
#include <chrono>
#include <string>
#include <vector>

#include "TransportLayer/Ads/AdTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/UtcDateText.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace vorple {

class SkinItem;

namespace RewardedSkinKeys {
inline constexpr const char* CounterPrefix = "RewardedSkinCounter";
inline constexpr const char* CountdownPrefix = "RewardedSkinCountdown";
inline constexpr const char* Placement = "RewardedSkin";
}  // namespace RewardedSkinKeys

class RewardedSkinPopup : public engine::Component {
 public:
  // Scene references, set by the screen's assembly.
  engine::ui::Image* skinHead = nullptr;
  engine::ui::Image* skinTail = nullptr;
  engine::SceneObject* NoVideoMessage = nullptr;
  engine::SceneObject* CountdownMessage = nullptr;
  engine::ui::Text* ConditionRemaining = nullptr;
  engine::ui::Text* Countdown = nullptr;
  engine::ui::Button* WatchAdButton = nullptr;
  engine::ui::Button* CloseButton = nullptr;
  engine::ui::Image* watchButtonIcon = nullptr;

  bool isCountDownActive = false;
  bool canShowRewardedAd = false;
  int skinIndex = 0;
  int skinLimit = 0;
  std::string skinName;
  double timeLimit = 0.0;  // hours
  std::vector<engine::SceneObject*> ParentsChild;
  engine::UtcTime tempDate;

  // Per skin: ads watched (never reset) and the running window's start.
  static int RewardedSkinCounter(int skinIndex);
  static void SetRewardedSkinCounter(int skinIndex, int value);
  static std::string RewardedSkinCountdown(int skinIndex);
  static void SetRewardedSkinCountdown(int skinIndex, const std::string& value);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  ~RewardedSkinPopup() override;

  void ShowScreen(SkinItem* skin);
  void Handle_WatchClick();
  void Handle_CloseClick();
  // The ad facade's rewarded result; only this popup's placement counts.
  void OnRewardedResult(const std::string& adUnit, const std::string& from,
                        Quillmoor::TransportLayer::AdResult result);

 private:
  void PaidOut();
  void ShowCountdown();
  void ReShowSiblings();
  void Close();
  // The running window's start, or nothing (logged when unreadable).
  std::optional<engine::UtcTime> WindowStart() const;
  void Unsubscribe();

  engine::Event<const std::string&, const std::string&, Quillmoor::TransportLayer::AdResult>::Token resultToken_;
  int64_t shownSeconds_ = -1;
};

}  // namespace vorple
