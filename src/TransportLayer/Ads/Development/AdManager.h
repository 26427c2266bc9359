/*
 * Answers the facade's calls from a few flags, a seeded random source and an optional player.
 * Requests, readiness and shows go to the player when one is attached and are settled locally
 * otherwise. The two network objects live here too, but the facade passes them only their on/off
 * status; code that wants their behaviour drives them through the accessors.
 */
#pragma once
// The ad facade without networks: every rewarded ad is ready and ends at
// once (CLOSE 11 in 100, else REWARD), interstitials end CLOSE at once.
// With the desktop's ad player attached, readiness and results come from
// the player instead, so a developer sees and closes each test ad.
#include <memory>

#include "TransportLayer/Ads/AdUnitArrays.h"
#include "TransportLayer/Ads/Development/MoPubAdManager.h"
#include "TransportLayer/Ads/Development/UnityAdsManager.h"
#include "TransportLayer/Ads/IAdManager.h"
#include "engine/core/Random.h"

namespace packages::sdk {
// A forward declaration is enough, as only a pointer is kept here; the .cpp includes the full
// class.
class AdPlayer;
}

namespace Quillmoor::TransportLayer::Development {

class AdManager final : public IAdManager {
 public:
  // Ad draws use their own seeded numbers, never the match's.
  explicit AdManager(uint64_t seed = 0xad);

  // Null detaches.
  void AttachPlayer(packages::sdk::AdPlayer* player) { player_ = player; }
  // The reference is valid only as long as the manager. InitializeMoPub does not initialise this
  // object, so to use its requests a caller first gives it a container through Initialize,
  // switches it on and sets up units.
  MoPubAdManager& MoPub() { return moPub_; }
  UnityAdsManager& UnityAds() { return unity_; }
  const AdUnitArrays& Units() const { return units_; }

  void InitializeMoPub(engine::Component* container, const MoPubAdManagerConfig& config, bool isConsentGiven) override;
  void InitializeUnityAds(engine::Component*, const UnityAdsManagerConfig&) override {}
  bool IsMoPubSdkInitialized() override { return true; }
  bool IsUnityAdsSdkInitialized() override { return true; }
  void ReportApplicationOpen(std::string_view iTunesAppId) override;
  void SetUnityAdsStatus(bool enabled) override { unity_.SetStatus(enabled); }
  void SetMopubStatus(bool enabled) override { moPub_.SetStatus(enabled); }
  void Restart() override {}

  void CreateBanner(std::string_view adUnitId, AdPosition, BannerType) override;
  bool IsBannerReady(std::string_view) override { return isBannerReady; }
  bool IsBannerShown(std::string_view) override { return isBannerShown; }
  void ShowBanner(std::string_view adUnitId) override;
  void HideBanner(std::string_view adUnitId) override;
  void DestroyBanner(std::string_view adUnitId) override;
  bool IsBannerEnabled() override { return isBannerEnabled; }
  void DisableBanner() override { isBannerEnabled = false; }
  void EnableBanner() override { isBannerEnabled = true; }

  // The steps are ignored because no request here waits or retries.
  void SetInterstitialParameters(const std::vector<int>&) override {}
  void RequestInterstitialAd(std::string_view adUnitId) override;
  void ShowInterstitialAd(std::string_view adUnitId) override;
  bool IsInterstitialReady(std::string_view adUnitId) override;
  void DisableInterstitial() override { isInterstitialDisabled = true; }
  void EnableInterstitial() override { isInterstitialDisabled = false; }
  bool IsInterstitialEnabled() override { return !isInterstitialDisabled; }

  void SetRewardedVideoParameters(const std::vector<int>&) override {}
  void RequestRewardedVideo(std::string_view adUnitId) override;
  void ShowRewardedVideo(std::string_view adUnitId, std::string_view from) override;
  bool HasRewardedVideo(std::string_view adUnitId) override;
  std::vector<Reward> GetAvailableRewards(std::string_view adUnitId) override;
  void SelectReward(std::string_view adUnitId, const Reward&) override;

  // UTC seconds of the latest interstitial show that was not held back by the disabled flag; 0
  // before the first.
  int64_t interstitialCycleStartTime = 0;
  int minShowTime = 0;
  float minPlayTime = 0.0f;

 private:
  void Log(std::string_view text, std::string_view unit);

  // Must stay declared before moPub_ and unity_: members are built in declaration order and both
  // take a reference to it. All three share one sequence, so a draw by one shifts the next results
  // of the others.
  engine::Random random_;
  MoPubAdManager moPub_;
  UnityAdsManager unity_;
  AdUnitArrays units_;
  // Not owned; null selects the immediate results. Detach the player before it is destroyed.
  packages::sdk::AdPlayer* player_ = nullptr;
  // Checked by both readiness and show, so while it is set a show raises no event.
  bool isInterstitialDisabled = false;
  bool isBannerReady = false, isBannerShown = false, isBannerEnabled = true;
};

}  // namespace Quillmoor::TransportLayer::Development
