#pragma once
// The game's entry to ads. It never names an ad unit: it always uses the
// first configured unit of each format, counts shown ads for the ad goals,
// and asks for the next ad as soon as one has been shown. A format with no
// configured unit is never ready; its requests and shows do nothing.
#include <string>
#include <string_view>

#include "TransportLayer/Ads/AdTypes.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace Quillmoor::TransportLayer {

class TL_AdUtility {
 public:
  // (ad unit id, from, result): a rewarded show ended.
  static inline engine::StaticEvent<const std::string&, const std::string&, AdResult> OnRewardedAdWatched{
      "TL_AdUtility::OnRewardedAdWatched"};
  // (ad unit id, result): an interstitial show ended.
  static inline engine::StaticEvent<const std::string&, AdResult> OnInterstitialAdWatched{
      "TL_AdUtility::OnInterstitialAdWatched"};

  static void RequestRewardedAd();
  static bool HasRewardedVideo();
  static void ShowRewardedAd(std::string_view from);
  static void RequestInterstitialAd();
  static void ShowInterstitialAd();
  static bool IsInterstitialReady();
  static void RequestBanner();
  static void ShowBanner();
  static void HideBanner();

  static void HandleRewardedAdShow(const std::string& unitId, const std::string& from, AdResult result);
  static void HandleInterstitialAdShow(const std::string& unitId, AdResult result);
  // Waits 6 seconds, then asks for a rewarded ad and an interstitial.
  static engine::Routine InitialAdRequestRoutine();

  static const std::string& LastFrom() { return _from; }
  // Forgets the last placement and the warnings given (tests).
  static void Reset();

 private:
  static inline std::string _from;
};

}  // namespace Quillmoor::TransportLayer
