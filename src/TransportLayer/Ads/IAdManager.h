/*
 * Defines the calls and events through which the game handles banners, interstitials and rewarded
 * ads without knowing which network serves them. A caller initialises, requests by ad unit id,
 * asks for readiness and then shows. The show methods return nothing; the outcome arrives through
 * the show events. Listeners need to be attached before a show, since an implementation may raise
 * the event inside the call.
 */
#pragma once
// The ad facade: the one door through which the game asks for ads.
#include <string_view>
#include <vector>

#include "TransportLayer/Ads/IMoPubAdManager.h"
#include "TransportLayer/TransportLayerConfigs.h"

namespace Quillmoor::TransportLayer {

class IAdManager {
 public:
  virtual ~IAdManager() = default;

  // (ad unit id): the mediation SDK finished initialising.
  engine::Event<const std::string&> OnSdkInitializedEvent;
  // Not every show call leads to this event: while interstitials are disabled, a show returns
  // without raising it.
  InterstitialShowEvent OnInterstitialShowEvent;
  // The unit in the result need not be the one asked for, as the second network reports its
  // placement id instead.
  RewardedShowEvent OnRewardedVideoShowEvent;

  virtual void InitializeMoPub(engine::Component* container, const MoPubAdManagerConfig& config,
                               bool isConsentGiven) = 0;
  virtual void InitializeUnityAds(engine::Component* container, const UnityAdsManagerConfig& config) = 0;
  virtual bool IsMoPubSdkInitialized() = 0;
  virtual bool IsUnityAdsSdkInitialized() = 0;
  virtual void ReportApplicationOpen(std::string_view iTunesAppId) = 0;
  virtual void SetUnityAdsStatus(bool enabled) = 0;
  virtual void SetMopubStatus(bool enabled) = 0;
  virtual void Restart() = 0;

  virtual void CreateBanner(std::string_view adUnitId, AdPosition position, BannerType bannerType) = 0;
  virtual bool IsBannerReady(std::string_view adUnitId) = 0;
  virtual bool IsBannerShown(std::string_view adUnitId) = 0;
  virtual void ShowBanner(std::string_view adUnitId) = 0;
  virtual void HideBanner(std::string_view adUnitId) = 0;
  virtual void DestroyBanner(std::string_view adUnitId) = 0;
  virtual bool IsBannerEnabled() = 0;
  virtual void DisableBanner() = 0;
  virtual void EnableBanner() = 0;

  virtual void SetInterstitialParameters(const std::vector<int>& requestWaitIntervals) = 0;
  virtual void RequestInterstitialAd(std::string_view adUnitId) = 0;
  virtual void ShowInterstitialAd(std::string_view adUnitId) = 0;
  virtual bool IsInterstitialReady(std::string_view adUnitId) = 0;
  virtual void DisableInterstitial() = 0;
  virtual void EnableInterstitial() = 0;
  virtual bool IsInterstitialEnabled() = 0;

  virtual void SetRewardedVideoParameters(const std::vector<int>& requestWaitIntervals) = 0;
  virtual void RequestRewardedVideo(std::string_view adUnitId) = 0;
  // The text in from is handed back in the show event, so a listener can tell which placement the
  // result belongs to.
  virtual void ShowRewardedVideo(std::string_view adUnitId, std::string_view from) = 0;
  virtual bool HasRewardedVideo(std::string_view adUnitId) = 0;
  virtual std::vector<Reward> GetAvailableRewards(std::string_view adUnitId) = 0;
  virtual void SelectReward(std::string_view adUnitId, const Reward& selectedReward) = 0;
};

}  // namespace Quillmoor::TransportLayer
