#pragma once
// The four ad unit id arrays the facade builds from a mediation config, in
// list order, and the start-up unit picked from them.
#include <string>

#include "TransportLayer/Ads/IMoPubAdManager.h"
#include "TransportLayer/TransportLayerConfigs.h"

namespace Quillmoor::TransportLayer {

struct AdUnitArrays {
  AdUnitIds interstitial, rewarded, banner, richMedia;

  static AdUnitArrays From(const MoPubAdManagerConfig& config);
  // The first interstitial id, else rewarded, banner, rich media; empty when none.
  std::string StartUpUnit() const;
};

}  // namespace Quillmoor::TransportLayer
