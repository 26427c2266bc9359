#pragma once
// Attribution over its SDK: started once with the app token, then each ad
// start and ad goal forwarded as an SDK event.
#include "TransportLayer/Attribution/IAppTrackingManager.h"
#include "packages/sdk/AttributionSdk.h"

namespace Quillmoor::TransportLayer::Production {

class AppTrackingManager final : public IAppTrackingManager {
 public:
  explicit AppTrackingManager(packages::sdk::AttributionSdk& sdk) : sdk_(sdk) {}
  void Initialize(const AppTrackingManagerConfig& config) override;
  void TrackEvent(const AppTrackingEvent& trackingEvent) override;
  std::string GetInterstitialEventId() override { return appTrackingManagerConfig.interstitialEventId; }
  std::string GetRewardedEventId() override { return appTrackingManagerConfig.rewardedEventId; }
  bool IsInitialized() const { return isInitilized; }

 private:
  packages::sdk::AttributionSdk& sdk_;
  bool isInitilized = false;
  AppTrackingManagerConfig appTrackingManagerConfig;
};

}  // namespace Quillmoor::TransportLayer::Production
