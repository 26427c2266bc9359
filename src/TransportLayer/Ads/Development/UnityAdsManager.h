#pragma once
// The second network without an SDK: ready whenever enabled; interstitials
// end CLOSE (ERROR 5 in 100), rewarded ads REWARD 80, CLOSE 15, ERROR 5.
#include <string>

#include "TransportLayer/Ads/IUnityAdsManager.h"
#include "engine/core/Random.h"

namespace Quillmoor::TransportLayer::Development {

class UnityAdsManager final : public IUnityAdsManager {
 public:
  explicit UnityAdsManager(engine::Random& random) : random_(random) {}
  void Initialize(std::string_view gameId, std::string_view interstitialPlacement,
                  std::string_view rewardedPlacement) override;
  bool IsInitialized() override { return true; }
  void SetStatus(bool enabled) override { isEnabled = enabled; }
  bool IsEnabled() const { return isEnabled; }
  bool IsInterstitialReady() override { return isEnabled; }
  void ShowInterstitial() override;
  bool IsRewardedReady() override { return isEnabled; }
  void ShowRewarded(std::string_view from) override;

 private:
  engine::Random& random_;
  std::string interstitialPlacement_, rewardedPlacement_;
  bool isEnabled = false;
};

}  // namespace Quillmoor::TransportLayer::Development
