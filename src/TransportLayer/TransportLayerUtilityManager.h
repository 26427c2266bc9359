#pragma once
// Hosts the game-facing ad utility: relays the facade's show results to it
// and makes the first ad requests 6 seconds after the first frame.
#include <string>

#include "TransportLayer/Ads/AdTypes.h"
#include "TransportLayer/TL_AppTrackingConfig.h"
#include "engine/core/Event.h"
#include "engine/core/Singleton.h"

namespace Quillmoor::TransportLayer {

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
