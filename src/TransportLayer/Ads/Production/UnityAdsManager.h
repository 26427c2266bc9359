#pragma once
// The second ad network over its SDK: a show-time fallback that asks the
// SDK for readiness, shows a placement's content and turns the completion
// into a show result.
#include <string>

#include "TransportLayer/Ads/AdTypes.h"
#include "TransportLayer/Ads/IUnityAdsManager.h"
#include "packages/sdk/SecondAdNetworkSdk.h"

namespace Quillmoor::TransportLayer::Production {

class UnityAdsManager final : public IUnityAdsManager {
 public:
  explicit UnityAdsManager(packages::sdk::SecondAdNetworkSdk& sdk) : sdk_(sdk) {}

  void Initialize(std::string_view gameId, std::string_view interstitialPlacement, std::string_view rewardedPlacement) override;
  bool IsInitialized() override { return sdk_.IsInitialized(); }
  void SetStatus(bool enabled) override { isEnabled = enabled; }
  bool IsInterstitialReady() override { return IsReady(interstitialPlacement); }
  void ShowInterstitial() override;
  bool IsRewardedReady() override { return IsReady(rewardedPlacement); }
  void ShowRewarded(std::string_view from) override;

  void SendAnalyticEvent(std::string_view eventName);
  void SendAppTrackingAnalyticEvent(std::string_view eventToken);
  void FireInterstitialShowEvent(AdResult result);
  void FireRewardedShowEvent(AdResult result);

 private:
  bool IsReady(const std::string& placement);
  void OnPlacementStateChanged(const std::string& placement, packages::sdk::PlacementState state);
  void Log(std::string_view text);

  packages::sdk::SecondAdNetworkSdk& sdk_;
  std::string interstitialPlacement, rewardedPlacement;
  bool isEnabled = false;
  std::string rewardedShowFrom;
};

}  // namespace Quillmoor::TransportLayer::Production
