/*
 * Holds all state per ad unit in maps keyed by id, one group for each format, and a unit takes
 * part only after a Setup or Enable call has added it. Requests also need Initialize, which
 * supplies the container that runs the routines, and SetStatus(true), as the manager starts
 * disabled. After that the usual path for a full-screen ad is request, readiness check, show and
 * then the result event. The Restart methods bring units back to their idle state, while the
 * Disable methods forget them as well.
 */
#pragma once
// The mediation network over its SDK: one request record per ad unit and
// format, a request routine per unit that retries on growing waits until an
// ad loads, and the SDK's callbacks turned into request states and show
// results.
#include <map>
#include <string>
#include <vector>

#include "TransportLayer/Ads/IMoPubAdManager.h"
#include "packages/sdk/MediationAdSdk.h"

namespace Quillmoor::TransportLayer::Production {

class MoPubAdManager final : public IMoPubAdManager {
 public:
  // The SDK is borrowed, not owned, and must outlive the manager.
  explicit MoPubAdManager(packages::sdk::MediationAdSdk& sdk) : sdk_(sdk) {}

  void Initialize(engine::Component* container, std::string_view anyAdUnitId, bool isConsentGiven) override;
  bool IsSdkInitialized() override { return sdk_.IsSdkInitialized(); }
  void EnableLocationSupport(bool shouldUseLocation) override { sdk_.EnableLocationSupport(shouldUseLocation); }
  void ReportApplicationOpen(std::string_view iTunesAppId) override { sdk_.ReportApplicationOpen(iTunesAppId); }
  std::string GetSdkName() override { return sdk_.GetSdkName(); }
  // Only flips the flag: request routines already running go on and may still fill a unit, which
  // then counts as ready once the manager is enabled again.
  void SetStatus(bool enabled) override { isEnabled = enabled; }
  void Restart() override;
  void RestartInterstitial() override;
  void RestartRewardedVideo() override;
  void RestartBanner() override;

  void SetupBanner(const AdUnitIds& bannerAdUnits) override;
  void CreateBanner(std::string_view adUnitId, AdPosition position, BannerType bannerType) override;
  bool IsBannerReady(std::string_view adUnitId) override;
  bool IsBannerShown(std::string_view adUnitId) override;
  void ShowBanner(std::string_view adUnitId) override;
  void HideBanner(std::string_view adUnitId) override;
  void RefreshBanner(std::string_view adUnitId, std::string_view keywords) override;
  void DestroyBanner(std::string_view adUnitId) override;
  void DisableBanner() override;
  void EnableBanner(const AdUnitIds& bannerAdUnits) override;
  // Enabled here means that at least one banner unit is registered, whatever SetStatus was given.
  bool IsBannerEnabled() override { return !bannerAdUnitRequestMapping.empty(); }

  void SetupInterstitial(const AdUnitIds& interstitialAdUnits) override;
  void SetInterstitialParameters(const std::vector<int>& requestWaitIntervals) override;
  void RequestInterstitialAd(std::string_view adUnitId) override;
  void ShowInterstitialAd(std::string_view adUnitId) override;
  bool IsInterstitialReady(std::string_view adUnitId) override;
  // Stops the unit's routine and resets its status without calling the SDK; the unit stays
  // registered.
  void DestroyInterstitialAd(std::string_view adUnitId) override;
  void DisableInterstitialAd() override;
  void EnableInterstitialAd(const AdUnitIds& interstitialAdUnits) override;
  bool IsInterstitialEnabled() override { return !interstitialAdUnitRequestMapping.empty(); }

  // Rich media units join the rewarded maps and are requested and shown through the rewarded
  // methods.
  void SetupRichMedia(const AdUnitIds& richMediaAdUnits) override { SetupRewardedVideo(richMediaAdUnits); }
  void SetupRewardedVideo(const AdUnitIds& rewardedAdUnits) override;
  void SetRewardedVideoParameters(const std::vector<int>& requestWaitIntervals) override;
  void RequestRewardedVideo(std::string_view adUnitId) override;
  void ShowRewardedVideo(std::string_view adUnitId, std::string_view from) override;
  bool HasRewardedVideo(std::string_view adUnitId) override;
  std::vector<Reward> GetAvailableRewards(std::string_view adUnitId) override;
  void SelectReward(std::string_view adUnitId, const Reward& selectedReward) override;

  // The request status of a unit (NONE when unknown), for the ad viewer and tests.
  AdRequestStatus InterstitialStatus(std::string_view adUnitId) const;
  AdRequestStatus RewardedStatus(std::string_view adUnitId) const;
  bool IsRequestRoutineRunning(bool rewarded, std::string_view adUnitId) const;

  // Sets eventsSubscribed but does not test it; Initialize makes that test before calling.
  void SubscribeEvents();
  void SendAnalyticEvent(std::string_view eventName);
  void SendAppTrackingAnalyticEvent(std::string_view eventToken);

 private:
  using Mapping = std::map<std::string, AdRequestData, std::less<>>;
  struct Format;  // what the two request routines differ in
  static const Format kInterstitial;
  static const Format kRewarded;

  void Request(const Format& format, std::string_view adUnitId);
  // The id is taken by value because a coroutine keeps its parameters across waits, and a view
  // could dangle.
  engine::Routine RequestRoutine(const Format& format, std::string adUnitId, AdRequestData& data);
  bool IsReady(const Format& format, std::string_view adUnitId);
  packages::sdk::SdkStatus SdkRequest(const Format& format, std::string_view adUnitId);
  void StopRoutine(AdRequestData& data);
  void ResetUnit(AdRequestData& data);
  void OnLoadFailed(Mapping& mapping, std::string_view event, const std::string& adUnitId, const std::string& error);
  void OnLoaded(Mapping& mapping, std::string_view event, const std::string& adUnitId);
  void OnRewardedClosed(const std::string& adUnitId);
  void Log(std::string_view text);

  packages::sdk::MediationAdSdk& sdk_;
  // Null until Initialize; until then requests are ignored and no routine counts as running.
  engine::Component* container = nullptr;
  bool isEnabled = false;
  bool eventsSubscribed = false;
  // Statuses in this map come from the SDK's load callbacks and from DestroyBanner.
  Mapping bannerAdUnitRequestMapping;
  // Whether a loaded banner is meant to be visible; kept in step with the ids of the banner
  // request map.
  std::map<std::string, bool, std::less<>> bannerAdUnitShownMapping;
  Mapping interstitialAdUnitRequestMapping;
  // The braces make a list with the single step 0. RequestRoutine needs at least one entry to
  // index.
  std::vector<int> interstitialRequestIntervals{0};
  Mapping rewardedAdUnitRequestMapping;
  // Collects a show's outcome between the SDK's reward or failure callback and the close, then
  // returns to NONE.
  std::map<std::string, AdResult, std::less<>> rewardedAdUnitResultMapping;
  std::vector<int> rewardedRequestIntervals{0};
  std::string rewardedShowFrom;
};

// The load-failure text test: the SDK's no-fill wording in any letter case
// means NO_FILL, anything else ERROR.
AdRequestStatus LoadFailureStatus(std::string_view error);

}  // namespace Quillmoor::TransportLayer::Production
