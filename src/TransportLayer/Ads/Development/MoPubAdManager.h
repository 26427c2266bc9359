/*
 * Keeps one map of request state for interstitials and one for rewarded ads, with rich media units
 * in the rewarded map. Both kinds go through the same request path, which a Kind value points at
 * the right map and steps. Banners are not simulated: their calls do nothing and their queries
 * answer false. Requests need both the enabled flag and a container, readiness only the flag and a
 * fill.
 */
#pragma once
// The mediation network without an SDK: per-unit request routines with the
// same back-off, each try filling with 85 in 100, no fill 10, error 5;
// shows end at once.
#include <map>
#include <string>

#include "TransportLayer/Ads/IMoPubAdManager.h"
#include "engine/core/Random.h"

namespace Quillmoor::TransportLayer::Development {

class MoPubAdManager final : public IMoPubAdManager {
 public:
  // The random source is only referenced and must outlive this object.
  explicit MoPubAdManager(engine::Random& random) : random_(random) {}

  void Initialize(engine::Component* container, std::string_view anyAdUnitId, bool isConsentGiven) override;
  bool IsSdkInitialized() override { return true; }
  void EnableLocationSupport(bool) override {}
  void ReportApplicationOpen(std::string_view) override {}
  std::string GetSdkName() override { return "TestSDK"; }
  // Switching off blocks new requests and hides fills but keeps the stored statuses: a FILLED unit
  // is ready again once switched back on.
  void SetStatus(bool enabled) override { isEnabled = enabled; }
  bool IsEnabled() const { return isEnabled; }
  void Restart() override;
  void RestartInterstitial() override;
  void RestartRewardedVideo() override;
  void RestartBanner() override {}

  void SetupBanner(const AdUnitIds&) override {}
  void CreateBanner(std::string_view, AdPosition, BannerType) override {}
  bool IsBannerReady(std::string_view) override { return false; }
  bool IsBannerShown(std::string_view) override { return false; }
  void ShowBanner(std::string_view) override {}
  void HideBanner(std::string_view) override {}
  void RefreshBanner(std::string_view, std::string_view) override {}
  void DestroyBanner(std::string_view) override {}
  void DisableBanner() override {}
  void EnableBanner(const AdUnitIds&) override {}
  bool IsBannerEnabled() override { return false; }

  void SetupInterstitial(const AdUnitIds& ids) override { Add(interstitialAdUnitRequestMapping, ids); }
  void SetInterstitialParameters(const std::vector<int>& steps) override;
  void RequestInterstitialAd(std::string_view adUnitId) override;
  void ShowInterstitialAd(std::string_view adUnitId) override;
  bool IsInterstitialReady(std::string_view adUnitId) override;
  void DestroyInterstitialAd(std::string_view adUnitId) override;
  void DisableInterstitialAd() override;
  // After DisableInterstitialAd has emptied the map, this puts the units back with status NONE, so
  // each has to be requested anew.
  void EnableInterstitialAd(const AdUnitIds& ids) override { Add(interstitialAdUnitRequestMapping, ids); }
  // Follows from the map alone: false before set-up and after disabling, whatever SetStatus was
  // given.
  bool IsInterstitialEnabled() override { return !interstitialAdUnitRequestMapping.empty(); }

  void SetupRichMedia(const AdUnitIds& ids) override { SetupRewardedVideo(ids); }
  void SetupRewardedVideo(const AdUnitIds& ids) override { Add(rewardedAdUnitRequestMapping, ids); }
  void SetRewardedVideoParameters(const std::vector<int>& steps) override;
  void RequestRewardedVideo(std::string_view adUnitId) override;
  void ShowRewardedVideo(std::string_view adUnitId, std::string_view from) override;
  bool HasRewardedVideo(std::string_view adUnitId) override;
  std::vector<Reward> GetAvailableRewards(std::string_view) override { return {{"test", 0}}; }
  void SelectReward(std::string_view, const Reward&) override {}

  // Ignores the enabled flag, unlike the readiness queries built on it.
  AdRequestStatus StatusOf(bool rewarded, std::string_view adUnitId) const;

 private:
  using Mapping = std::map<std::string, AdRequestData, std::less<>>;
  // Holds pointers to the manager's own members and is copied into each routine, so the manager
  // must outlive its running routines.
  struct Kind {
    const char* name;  // "Interstitial" / "Rewarded"
    Mapping* mapping;
    std::vector<int>* intervals;
  };
  static void Add(Mapping& mapping, const AdUnitIds& ids);
  void Request(Kind kind, std::string_view adUnitId);
  engine::Routine RequestRoutine(Kind kind, std::string unit);
  void ResetUnit(AdRequestData& data);
  void Log(std::string_view text);

  engine::Random& random_;
  // Not owned. While it is null, requests are dropped.
  engine::Component* container = nullptr;
  bool isEnabled = false;
  Mapping interstitialAdUnitRequestMapping, rewardedAdUnitRequestMapping;
  // A single step of 0 until steps are set, so tries follow one another with no added wait.
  std::vector<int> interstitialRequestIntervals{0}, rewardedRequestIntervals{0};
};

}  // namespace Quillmoor::TransportLayer::Development
