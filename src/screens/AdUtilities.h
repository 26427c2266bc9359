#pragma once
// The time of the last interstitial (it paces the next one) and the names of
// the rewarded-ad placements; a placement's name is the "from" text a screen
// shows an ad with and looks for in the result.
#include <string>
#include <string_view>

#include "TransportLayer/Ads/AdTypes.h"

namespace vorple {

class AdUtilities {
 public:
  enum class RewardedAd { RewardedSkin = 0, TrySkin = 1, StartLonger = 2, Revive = 3 };
  static std::string_view ToString(RewardedAd placement);

  // Engine time (seconds since start) of the last interstitial show event.
  static inline float LastAdShowTime = 0.0f;

  static void HandleInterstitialAdShow(const std::string& unitId, Quillmoor::TransportLayer::AdResult result);
  static void HandleRewardedAdShow(const std::string& unitId, const std::string& from,
                                   Quillmoor::TransportLayer::AdResult result);
};

}  // namespace vorple
