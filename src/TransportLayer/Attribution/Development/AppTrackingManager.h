#pragma once
// Attribution without an SDK: keeps its config and traces each event.
#include "TransportLayer/Attribution/IAppTrackingManager.h"

namespace Quillmoor::TransportLayer::Development {

class AppTrackingManager final : public IAppTrackingManager {
 public:
  void Initialize(const AppTrackingManagerConfig& config) override { config_ = config; }
  void TrackEvent(const AppTrackingEvent& trackingEvent) override;
  std::string GetInterstitialEventId() override { return config_.interstitialEventId; }
  std::string GetRewardedEventId() override { return config_.rewardedEventId; }

 private:
  AppTrackingManagerConfig config_;
};

}  // namespace Quillmoor::TransportLayer::Development
