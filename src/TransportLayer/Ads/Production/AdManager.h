/*
 * Joins the two networks behind one interface and owns both for its whole lifetime. Banner calls,
 * ad requests, reward selection and the application-open report are forwarded inline to the
 * mediation network, while set-up, interstitial and rewarded shows, readiness checks and wait
 * steps are defined out of line. The facade adds state of its own: the ad unit lists, an
 * interstitial switch and a list of wait steps for each of the two full-screen formats.
 */
#pragma once
// The ad facade over the two networks: the mediation network serves every
// format first; the second network is a show-time fallback for interstitials
// and rewarded ads. Both networks' results come out of the facade's own events.
#include <memory>

#include "TransportLayer/Ads/AdUnitArrays.h"
#include "TransportLayer/Ads/IAdManager.h"
#include "TransportLayer/Ads/IUnityAdsManager.h"

namespace Quillmoor::TransportLayer::Production {

class AdManager final : public IAdManager {
 public:
  // Takes ownership of both networks. The inline forwards dereference the pointers without a test,
  // so neither may be null.
  AdManager(std::unique_ptr<IMoPubAdManager> moPub, std::unique_ptr<IUnityAdsManager> unityAds);
  ~AdManager() override;

  // Inside this class the accessor's name hides the class MoPubAdManager of the same namespace.
  // The returned reference is good only while this facade lives.
  IMoPubAdManager& MoPubAdManager() { return *moPub_; }
  IUnityAdsManager& UnityAdsManager() { return *unity_; }
  const AdUnitArrays& Units() const { return units_; }

  void InitializeMoPub(engine::Component* container, const MoPubAdManagerConfig& config, bool isConsentGiven) override;
  void InitializeUnityAds(engine::Component* container, const UnityAdsManagerConfig& config) override;
  bool IsMoPubSdkInitialized() override { return moPub_->IsSdkInitialized(); }
  bool IsUnityAdsSdkInitialized() override { return unity_->IsInitialized(); }
  void ReportApplicationOpen(std::string_view iTunesAppId) override { moPub_->ReportApplicationOpen(iTunesAppId); }
  void SetUnityAdsStatus(bool enabled) override { unity_->SetStatus(enabled); }
  void SetMopubStatus(bool enabled) override { moPub_->SetStatus(enabled); }
  void Restart() override;

  void CreateBanner(std::string_view id, AdPosition position, BannerType type) override {
    moPub_->CreateBanner(id, position, type);
  }
  bool IsBannerReady(std::string_view id) override { return moPub_->IsBannerReady(id); }
  bool IsBannerShown(std::string_view id) override { return moPub_->IsBannerShown(id); }
  void ShowBanner(std::string_view id) override { moPub_->ShowBanner(id); }
  void HideBanner(std::string_view id) override { moPub_->HideBanner(id); }
  void DestroyBanner(std::string_view id) override { moPub_->DestroyBanner(id); }
  bool IsBannerEnabled() override { return moPub_->IsBannerEnabled(); }
  void DisableBanner() override { moPub_->DisableBanner(); }
  // Callers pass no ids, so the kept banner list is handed over. MoPubAdManager forgets its banner
  // units on DisableBanner and needs them named again here.
  void EnableBanner() override { moPub_->EnableBanner(units_.banner); }

  void SetInterstitialParameters(const std::vector<int>& requestWaitIntervals) override;
  void RequestInterstitialAd(std::string_view id) override { moPub_->RequestInterstitialAd(id); }
  void ShowInterstitialAd(std::string_view id) override;
  bool IsInterstitialReady(std::string_view id) override;
  void DisableInterstitial() override;
  void EnableInterstitial() override;
  // Answers from the facade's own flag, whereas MoPubAdManager answers the same question by
  // whether it holds any interstitial units.
  bool IsInterstitialEnabled() override { return !isInterstitialDisabled; }

  void SetRewardedVideoParameters(const std::vector<int>& requestWaitIntervals) override;
  void RequestRewardedVideo(std::string_view id) override { moPub_->RequestRewardedVideo(id); }
  void ShowRewardedVideo(std::string_view id, std::string_view from) override;
  bool HasRewardedVideo(std::string_view id) override;
  std::vector<Reward> GetAvailableRewards(std::string_view id) override { return moPub_->GetAvailableRewards(id); }
  void SelectReward(std::string_view id, const Reward& r) override { moPub_->SelectReward(id, r); }

  void DestroyInterstitialAd(std::string_view id) { moPub_->DestroyInterstitialAd(id); }
  // To every analytics back-end; a failure is logged and swallowed.
  static void SendAnalyticEvent(std::string_view eventName);

 private:
  std::unique_ptr<IMoPubAdManager> moPub_;
  std::unique_ptr<IUnityAdsManager> unity_;
  AdUnitArrays units_;
  bool isInterstitialDisabled = false;
  // Braces give each list one step of 0; with parentheses the vectors would be empty.
  std::vector<int> interstitialSteps_{0}, rewardedSteps_{0};
};

}  // namespace Quillmoor::TransportLayer::Production
