/*
 * Puts one facade over two networks. Shows and readiness ask the mediation network first and fall
 * back to the second one; when neither has an ad, a show sends a start failure to analytics.
 * Results travel back through listeners attached in the constructor, which pass the events of both
 * networks on as the facade's own. The unit arrays built by InitializeMoPub are kept because
 * EnableInterstitial hands them over again, so initialisation has to come first.
 */
#include "TransportLayer/Ads/Production/AdManager.h"

#include <array>
#include <exception>

#include "TransportLayer/Ads/BackOff.h"
#include "TransportLayer/TransportLayer.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Quillmoor::TransportLayer::Production {

// Both pointers must be non-null, as they are used at once. The listeners capture this, so the
// manager has to stay at its address while the networks can raise events.
AdManager::AdManager(std::unique_ptr<IMoPubAdManager> moPub, std::unique_ptr<IUnityAdsManager> unityAds)
    : moPub_(std::move(moPub)), unity_(std::move(unityAds)) {
  moPub_->OnMoPubSdkInitializedEvent.AddListener([this](const std::string& unit) {
    if (OnSdkInitializedEvent.HasListeners()) OnSdkInitializedEvent.Invoke(unit);
  });
  // One lambda serves both networks, so the unit it receives may be a placement id of the second
  // one.
  auto interstitial = [this](const std::string& unit, AdResult r) {
    if (OnInterstitialShowEvent.HasListeners()) OnInterstitialShowEvent.Invoke(unit, r);
  };
  auto rewarded = [this](const std::string& unit, const std::string& from, AdResult r) {
    if (OnRewardedVideoShowEvent.HasListeners()) OnRewardedVideoShowEvent.Invoke(unit, from, r);
  };
  moPub_->OnInterstitialShowEvent.AddListener(interstitial);
  moPub_->OnRewardedVideoShowEvent.AddListener(rewarded);
  unity_->OnInterstitialShowEvent.AddListener(interstitial);
  unity_->OnRewardedShowEvent.AddListener(rewarded);
}

AdManager::~AdManager() = default;

void AdManager::InitializeMoPub(engine::Component* container, const MoPubAdManagerConfig& config, bool isConsentGiven) {
  if (container) container->Object().SetName("MoPubAdManager");
  // Filled before the table below takes the addresses of its arrays.
  units_ = AdUnitArrays::From(config);
  // With no units at all Initialize is skipped, while the set-up calls still run with empty lists.
  if (const std::string unit = units_.StartUpUnit(); !unit.empty()) moPub_->Initialize(container, unit, isConsentGiven);
  // Each set-up is tried on its own: one format that fails to set up must
  // not leave the others without ads.
  struct Setup {
    const char* name;
    void (IMoPubAdManager::*call)(const AdUnitIds&);
    const AdUnitIds* ids;
  };
  // Rich media goes through SetupRewardedVideo, so those units are later requested and shown as
  // rewarded ads.
  const std::array<Setup, 4> setups{{{"SetupInterstitial", &IMoPubAdManager::SetupInterstitial, &units_.interstitial},
                                     {"SetupRewardedVideo", &IMoPubAdManager::SetupRewardedVideo, &units_.rewarded},
                                     {"SetupBanner", &IMoPubAdManager::SetupBanner, &units_.banner},
                                     {"SetupRewardedVideo (rich media)", &IMoPubAdManager::SetupRewardedVideo,
                                      &units_.richMedia}}};
  for (const Setup& s : setups) {
    try {
      (moPub_.get()->*s.call)(*s.ids);
    } catch (const std::exception& e) {
      engine::Log::Warning("AdManager: {} failed: {}", s.name, e.what());
    } catch (...) {
      engine::Log::Warning("AdManager: {} failed", s.name);
    }
  }
}

void AdManager::InitializeUnityAds(engine::Component* container, const UnityAdsManagerConfig& config) {
  if (container) container->Object().SetName("UnityAdsManager");
  unity_->Initialize(config.gameId, config.interstitialPlacement, config.rewardedPlacement);
}

// Touches the mediation network only; the interface of the second network has no restart.
void AdManager::Restart() {
  moPub_->RestartInterstitial();
  moPub_->RestartRewardedVideo();
  moPub_->RestartBanner();
}

void AdManager::SetInterstitialParameters(const std::vector<int>& steps) {
  // The network gets the stored copy, with negative steps already 0; a refused empty list never
  // reaches it.
  if (ApplyBackOffSteps(steps, interstitialSteps_, "AdManager.SetInterstitialParameters"))
    moPub_->SetInterstitialParameters(interstitialSteps_);
}

void AdManager::SetRewardedVideoParameters(const std::vector<int>& steps) {
  if (ApplyBackOffSteps(steps, rewardedSteps_, "AdManager.SetRewardedVideoParameters"))
    moPub_->SetRewardedVideoParameters(rewardedSteps_);
}

// When neither network is ready, only the analytic event is sent and no show event follows, unlike
// the rewarded path.
void AdManager::ShowInterstitialAd(std::string_view id) {
  if (isInterstitialDisabled) return;
  if (moPub_->IsInterstitialReady(id)) moPub_->ShowInterstitialAd(id);
  else if (unity_->IsInterstitialReady()) unity_->ShowInterstitial();
  else SendAnalyticEvent("AD_INT_START_FAIL");
}

bool AdManager::IsInterstitialReady(std::string_view id) {
  if (isInterstitialDisabled) return false;
  return moPub_->IsInterstitialReady(id) || unity_->IsInterstitialReady();
}

// The flag is needed besides the mediation call because it also holds back the second network,
// which is not told about the change.
void AdManager::DisableInterstitial() {
  moPub_->DisableInterstitialAd();
  isInterstitialDisabled = true;
}

void AdManager::EnableInterstitial() {
  moPub_->EnableInterstitialAd(units_.interstitial);
  isInterstitialDisabled = false;
}

void AdManager::ShowRewardedVideo(std::string_view id, std::string_view from) {
  if (moPub_->HasRewardedVideo(id)) {
    moPub_->ShowRewardedVideo(id, from);
  } else if (unity_->IsRewardedReady()) {
    unity_->ShowRewarded(from);
  } else {
    // Failures in sending are caught inside, so the ERROR result below still goes out when
    // analytics is missing.
    SendAnalyticEvent("AD_REW_START_FAIL");
    // A popup waiting for this show's result must hear that it will not come.
    if (OnRewardedVideoShowEvent.HasListeners())
      OnRewardedVideoShowEvent.Invoke(std::string(id), std::string(from), AdResult::ERROR);
  }
}

bool AdManager::HasRewardedVideo(std::string_view id) { return moPub_->HasRewardedVideo(id) || unity_->IsRewardedReady(); }

void AdManager::SendAnalyticEvent(std::string_view eventName) {
  static constexpr std::array<AnalyticPlatform, 3> kAll{AnalyticPlatform::GameAnalytics, AnalyticPlatform::Firebase,
                                                        AnalyticPlatform::Facebook};
  try {
    IAnalyticManager* analytics = TransportLayer::AnalyticManager;
    // The throw sends a missing manager down the same path as a failed send, so both end in one
    // log line and the ad flow goes on.
    if (!analytics) throw std::runtime_error("no analytics");
    analytics->SendEvent(eventName, kAll);
  } catch (...) {
    engine::Log::Info("Send Analytic exception - AdManager");
  }
}

}  // namespace Quillmoor::TransportLayer::Production
