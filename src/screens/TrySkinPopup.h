#pragma once
// The try offer: a short spin, then one match in a locked skin, either free
// (the first try ever, or when no ad can be shown) or after a rewarded ad.
// The selected skin is left as it was.
#include <string>

#include "TransportLayer/Ads/AdTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Sprite.h"

namespace engine::ui {
class Animator;
}

namespace vorple {

namespace TrySkinKeys {
inline constexpr const char* TryButtonClicked = "TryButtonClicked";
inline constexpr const char* Placement = "TrySkin";
inline constexpr const char* SpinFree = "SpinFree";
inline constexpr const char* SpinAd = "SpinAd";
}  // namespace TrySkinKeys

class TrySkinPopup : public engine::Component {
 public:
  static constexpr float kSpinSeconds = 5.0f;

  engine::ui::Animator* SpinAnim = nullptr;  // states "SpinFree" and "SpinAd"
  int skinIndex = 0;
  bool isFree = false;

  static bool TryButtonClicked();
  static void SetTryButtonClicked(bool clicked);

  void OnEnable() override;
  void OnDisable() override;
  ~TrySkinPopup() override;

  void ShowScreen(const engine::Sprite& SkinImage, int SkinIndex);
  void OnRewardedResult(const std::string& adUnit, const std::string& from,
                        Quillmoor::TransportLayer::AdResult result);
  // A shown ad whose result has not come back yet.
  bool WaitingForAd() const { return waitingForAd_; }
  void Close();

 private:
  engine::Routine Spin(bool free);
  void StartMatchInSkin();
  void Unsubscribe();

  engine::Event<const std::string&, const std::string&, Quillmoor::TransportLayer::AdResult>::Token resultToken_;
  bool waitingForAd_ = false;
};

}  // namespace vorple
