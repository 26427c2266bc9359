#pragma once
// Hosts the game-facing ad utility: relays the facade's show results to it
// and makes the first ad requests 6 seconds after the first frame.
#include <string>

#include "TransportLayer/Ads/AdTypes.h"
#include "engine/core/Event.h"
#include "engine/core/Singleton.h"

namespace Quillmoor::TransportLayer {

// The ad-goal settings (points per ad and goal thresholds).
struct TL_AppTrackingConfig {
  std::string AdGoal1ID, AdGoal2ID, AdGoal3ID;
  int InterstitialPoint = 10;
  int RewardedPoint = 25;
  int GoalThresholdArray[3] = {250, 400, 600};
};

class TransportLayerUtilityManager : public engine::SceneSingleton<TransportLayerUtilityManager> {
 public:
  ::Quillmoor::TransportLayer::TL_AppTrackingConfig TL_AppTrackingConfig;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Event<const std::string&, const std::string&, AdResult>::Token rewarded_{};
  engine::Event<const std::string&, AdResult>::Token interstitial_{};
  bool subscribed_ = false;
};

}  // namespace Quillmoor::TransportLayer
