#pragma once
// The second ad network: a show-time fallback that loads its two placements
// by itself.
#include <string_view>

#include "TransportLayer/Ads/IMoPubAdManager.h"

namespace Quillmoor::TransportLayer {

class IUnityAdsManager {
 public:
  virtual ~IUnityAdsManager() = default;

  // Results carry the placement id as their ad unit id.
  InterstitialShowEvent OnInterstitialShowEvent;
  RewardedShowEvent OnRewardedShowEvent;

  virtual void Initialize(std::string_view gameId, std::string_view interstitialPlacement,
                          std::string_view rewardedPlacement) = 0;
  virtual bool IsInitialized() = 0;
  virtual void SetStatus(bool enabled) = 0;
  virtual bool IsInterstitialReady() = 0;
  virtual void ShowInterstitial() = 0;
  virtual bool IsRewardedReady() = 0;
  virtual void ShowRewarded(std::string_view from) = 0;
};

}  // namespace Quillmoor::TransportLayer
