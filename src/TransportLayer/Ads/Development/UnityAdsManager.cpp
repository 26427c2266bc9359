/*
 * Simulates the shows of the second network: when enabled, each show draws a random result and
 * raises its event before returning, with the placement id given to Initialize as the unit.
 */
#include "TransportLayer/Ads/Development/UnityAdsManager.h"

namespace Quillmoor::TransportLayer::Development {

void UnityAdsManager::Initialize(std::string_view, std::string_view interstitialPlacement,
                                 std::string_view rewardedPlacement) {
  interstitialPlacement_ = interstitialPlacement;
  rewardedPlacement_ = rewardedPlacement;
}

void UnityAdsManager::ShowInterstitial() {
  if (!isEnabled) return;
  // A draw of 94 still closes; 95 fails.
  OnInterstitialShowEvent.Invoke(interstitialPlacement_, random_.Range(0, 100) > 94 ? AdResult::ERROR : AdResult::CLOSE);
}

void UnityAdsManager::ShowRewarded(std::string_view from) {
  if (!isEnabled) return;
  const int draw = random_.Range(0, 100);
  // A draw of 79 rewards, 80 closes and 95 fails.
  const AdResult r = draw < 80 ? AdResult::REWARD : draw < 95 ? AdResult::CLOSE : AdResult::ERROR;
  OnRewardedShowEvent.Invoke(rewardedPlacement_, std::string(from), r);
}

}  // namespace Quillmoor::TransportLayer::Development
