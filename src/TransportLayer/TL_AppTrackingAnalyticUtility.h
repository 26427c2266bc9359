#pragma once
// Persistent counts of the ads shown, kept for the ad goals.
namespace Quillmoor::TransportLayer {

class TL_AppTrackingAnalyticUtility {
 public:
  static constexpr const char* kInterstitialCountKey = "TL_AD_INT_COUNT";
  static constexpr const char* kRewardedCountKey = "TL_AD_REW_COUNT";

  static int TL_AD_INT_COUNT();
  static int TL_AD_REW_COUNT();
  // One more interstitial / rewarded ad about to be shown.
  static void SetInterstitialAdCount();
  static void SetRewardedAdCount();
};

}  // namespace Quillmoor::TransportLayer
