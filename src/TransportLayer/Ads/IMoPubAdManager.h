/*
 * Sets out the contract between the ad facade and a mediation network, along with the id list and
 * event types that the other ad headers share. Units are set up per format, then requested,
 * checked for readiness and shown by unit id. Results come back through the public events, which a
 * facade can forward to its own listeners. Initialisation supplies the component on which request
 * routines run, so it has to precede requests.
 */
#pragma once
// The mediation ad network as the ad facade drives it: per-unit requests
// with back-off, shows, banners and rewards.
#include <string>
#include <string_view>
#include <vector>

#include "TransportLayer/Ads/AdTypes.h"
#include "engine/core/Event.h"

namespace engine {
// Only pointers to it are used here, so the full header is not needed.
class Component;
}

namespace Quillmoor::TransportLayer {

using AdUnitIds = std::vector<std::string>;
// (ad unit id, result): an interstitial show ended.
using InterstitialShowEvent = engine::Event<const std::string&, AdResult>;
// (ad unit id, from, result): a rewarded show ended; `from` is the caller's placement text.
using RewardedShowEvent = engine::Event<const std::string&, const std::string&, AdResult>;

class IMoPubAdManager {
 public:
  virtual ~IMoPubAdManager() = default;

  // (ad unit id): the SDK finished initialising.
  engine::Event<const std::string&> OnMoPubSdkInitializedEvent;
  // A plain member rather than a virtual call, so a listener attaches in the same way whichever
  // network is behind the interface.
  InterstitialShowEvent OnInterstitialShowEvent;
  RewardedShowEvent OnRewardedVideoShowEvent;

  // `container` hosts the request routines.
  virtual void Initialize(engine::Component* container, std::string_view anyAdUnitId, bool isConsentGiven) = 0;
  virtual bool IsSdkInitialized() = 0;
  virtual void EnableLocationSupport(bool shouldUseLocation) = 0;
  virtual void ReportApplicationOpen(std::string_view iTunesAppId) = 0;
  virtual std::string GetSdkName() = 0;
  virtual void SetStatus(bool enabled) = 0;
  virtual void Restart() = 0;
  virtual void RestartInterstitial() = 0;
  virtual void RestartRewardedVideo() = 0;
  virtual void RestartBanner() = 0;

  virtual void SetupBanner(const AdUnitIds& bannerAdUnits) = 0;
  virtual void CreateBanner(std::string_view adUnitId, AdPosition position, BannerType bannerType) = 0;
  virtual bool IsBannerReady(std::string_view adUnitId) = 0;
  virtual bool IsBannerShown(std::string_view adUnitId) = 0;
  virtual void ShowBanner(std::string_view adUnitId) = 0;
  virtual void HideBanner(std::string_view adUnitId) = 0;
  virtual void RefreshBanner(std::string_view adUnitId, std::string_view keywords) = 0;
  virtual void DestroyBanner(std::string_view adUnitId) = 0;
  virtual void DisableBanner() = 0;
  virtual void EnableBanner(const AdUnitIds& bannerAdUnits) = 0;
  virtual bool IsBannerEnabled() = 0;

  virtual void SetupInterstitial(const AdUnitIds& interstitialAdUnits) = 0;
  // The production facade passes on a list that is not empty and has its negative steps already
  // raised to 0.
  virtual void SetInterstitialParameters(const std::vector<int>& requestWaitIntervals) = 0;
  virtual void RequestInterstitialAd(std::string_view adUnitId) = 0;
  virtual void ShowInterstitialAd(std::string_view adUnitId) = 0;
  virtual bool IsInterstitialReady(std::string_view adUnitId) = 0;
  // Acts on one unit, which stays set up in the simulated network, whereas DisableInterstitialAd
  // drops all of them there.
  virtual void DestroyInterstitialAd(std::string_view adUnitId) = 0;
  virtual void DisableInterstitialAd() = 0;
  // Takes the unit list again because disabling may have dropped the units that were set up
  // earlier.
  virtual void EnableInterstitialAd(const AdUnitIds& interstitialAdUnits) = 0;
  virtual bool IsInterstitialEnabled() = 0;

  // Rich media units end up among the rewarded ones: the simulated network forwards this call to
  // SetupRewardedVideo, and the production facade calls that method directly.
  virtual void SetupRichMedia(const AdUnitIds& richMediaAdUnits) = 0;
  virtual void SetupRewardedVideo(const AdUnitIds& rewardedAdUnits) = 0;
  virtual void SetRewardedVideoParameters(const std::vector<int>& requestWaitIntervals) = 0;
  virtual void RequestRewardedVideo(std::string_view adUnitId) = 0;
  // The text in from does not affect which ad is shown; it is passed through to the show event.
  virtual void ShowRewardedVideo(std::string_view adUnitId, std::string_view from) = 0;
  virtual bool HasRewardedVideo(std::string_view adUnitId) = 0;
  virtual std::vector<Reward> GetAvailableRewards(std::string_view adUnitId) = 0;
  virtual void SelectReward(std::string_view adUnitId, const Reward& selectedReward) = 0;
};

}  // namespace Quillmoor::TransportLayer
