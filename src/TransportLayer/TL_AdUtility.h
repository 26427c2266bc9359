#pragma once
// The game-facing ad utility. No ad network is wired yet: no rewarded ad is
// ready unless a caller (a test, a scripted run) says one is, so a match goes
// straight to the death screen, and no show ever ends.
#include <string>
#include <string_view>

#include "TransportLayer/Ads/AdTypes.h"
#include "engine/core/Event.h"

namespace Quillmoor::TransportLayer {

class TL_AdUtility {
 public:
  // (ad unit id, from, result): a rewarded show ended.
  static inline engine::StaticEvent<const std::string&, const std::string&, AdResult> OnRewardedAdWatched{
      "TL_AdUtility::OnRewardedAdWatched"};
  // (ad unit id, result): an interstitial show ended.
  static inline engine::StaticEvent<const std::string&, AdResult> OnInterstitialAdWatched{
      "TL_AdUtility::OnInterstitialAdWatched"};

  static bool HasRewardedVideo() { return rewardedVideoReady; }
  static void ShowRewardedAd(std::string_view /*from*/) {}
  static void RequestRewardedAd() {}
  static bool IsInterstitialReady() { return interstitialReady; }
  static void ShowInterstitialAd() {}
  static void RequestInterstitialAd() {}

  static inline bool rewardedVideoReady = false;
  static inline bool interstitialReady = false;
};

}  // namespace Quillmoor::TransportLayer
