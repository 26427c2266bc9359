/*
 * Ad units are registered by the Setup and Enable methods; a request then starts a coroutine on
 * the container, which asks the SDK and sleeps until a callback moves the unit's requestStatus
 * away from REQUESTING. A fill ends the coroutine, and a failure leads to another try after the
 * next wait. A show resets the record first, so the unit can be requested anew, and its outcome
 * goes out through the show events, either when the SDK reports the ad closed or at once if the
 * SDK refuses. Banners share the records and the load callbacks but have no request routine.
 */
#include "TransportLayer/Ads/Production/MoPubAdManager.h"

#include <algorithm>
#include <cctype>

#include "TransportLayer/Ads/AdReports.h"
#include "TransportLayer/Ads/BackOff.h"
#include "TransportLayer/Attribution/IAppTrackingManager.h"
#include "TransportLayer/TransportLayer.h"
#include "TransportLayer/TransportLayerLogger.h"
#include "engine/core/Component.h"
#include "engine/core/Locator.h"
#include "engine/core/Log.h"
#include "engine/services/Application.h"

namespace Quillmoor::TransportLayer::Production {
namespace {

using packages::sdk::SdkStatus;

// RequestRoutine asks this before each try and holds the try back while the answer is false. Only
// NotReachable counts as offline; every other reachability value lets the request go out.
bool Online() {
  const engine::Application* app = engine::Locator<engine::Application>::Get();
  // Without an application object (tests) the network counts as there.
  return !app || app->InternetReachability() != engine::NetworkReachability::NotReachable;
}

bool ContainsNoCase(std::string_view text, std::string_view word) {
  const auto it = std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
    // The casts matter because std::tolower is undefined for negative values other than EOF, which
    // a plain char can hold for non-ASCII text.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
  return it != text.end();
}

void Warn(std::string_view message) { engine::Log::Warning("MopubAdManager - {0}", message); }

}  // namespace

// "No Ads Found" gives NO_FILL and "timeout" gives ERROR. RequestRoutine retries after both alike;
// the difference shows in the stored status and in the analytics event built from it.
AdRequestStatus LoadFailureStatus(std::string_view error) {
  return ContainsNoCase(error, "no ads for ad unit") || ContainsNoCase(error, "no ads found") ? AdRequestStatus::NO_FILL
                                                                                             : AdRequestStatus::ERROR;
}

// Pointers to members let one Request and one RequestRoutine serve both formats: each picks its
// map and its wait steps through `this->*`. The name is used for log text alone, while `rewarded`
// selects the SDK call and the readiness test.
struct MoPubAdManager::Format {
  const char* name;  // "Interstitial" / "Rewarded"
  Mapping MoPubAdManager::*mapping;
  std::vector<int> MoPubAdManager::*intervals;
  bool rewarded;
};

// RequestRoutine holds a reference to its Format across every wait, so these objects need static
// lifetime; a temporary would be gone after the first suspension.
const MoPubAdManager::Format MoPubAdManager::kInterstitial{"Interstitial", &MoPubAdManager::interstitialAdUnitRequestMapping,
                                                           &MoPubAdManager::interstitialRequestIntervals, false};
const MoPubAdManager::Format MoPubAdManager::kRewarded{"Rewarded", &MoPubAdManager::rewardedAdUnitRequestMapping,
                                                       &MoPubAdManager::rewardedRequestIntervals, true};

void MoPubAdManager::Log(std::string_view text) { TransportLayerLogger::Log("MoPubAdManager", text); }

void MoPubAdManager::Initialize(engine::Component* c, std::string_view anyAdUnitId, bool isConsentGiven) {
  // The guard asks the SDK rather than a local flag, so after a failed start Initialize can be
  // called again. Once the SDK is up, a later call changes neither the container nor the consent
  // setting.
  if (sdk_.IsSdkInitialized()) {
    engine::Log::Warning("Mopub already initialized");
    return;
  }
  if (anyAdUnitId.empty()) {
    engine::Log::Warning("AnyAdUnitId is null");
    return;
  }
  packages::sdk::MediationSdkConfiguration configuration;
  configuration.adUnitId = std::string(anyAdUnitId);
  configuration.logLevel = packages::sdk::MediationLogLevel::None;
  configuration.allowLegitimateInterest = true;
  configuration.mediatedNetwork = "partner";  // the one mediated network; its own settings stay default
  // Consent is read here alone: true sends "0" and false sends "1".
  configuration.mediatedNetworkSettings = {{"npa", isConsentGiven ? "0" : "1"}};
  // A failed start is only logged. The container and the callbacks are still set below, so units
  // can be registered and requested, and each SDK call reports its own status.
  if (const SdkStatus s = sdk_.InitializeSdk(configuration); !s.ok) Warn(s.message);
  container = c;
  // Initialize can get this far more than once, and the flag keeps the callbacks from being handed
  // over a second time.
  if (!eventsSubscribed) SubscribeEvents();
}

// The lambdas capture `this`, so the manager has to stay alive for as long as the SDK may call
// them. They are the place where SDK results enter the request records, which the request routines
// poll.
void MoPubAdManager::SubscribeEvents() {
  eventsSubscribed = true;
  packages::sdk::MediationCallbacks cb;
  cb.initialized = [this](const std::string& unit) {
    Log(unit);
    OnMoPubSdkInitializedEvent.Invoke(unit);
  };
  cb.bannerLoaded = [this](const std::string& unit, float) { OnLoaded(bannerAdUnitRequestMapping, "AD_BANNER_REQ", unit); };
  cb.bannerFailed = [this](const std::string& unit, const std::string& error) {
    // OnLoadFailed makes the same test, but returning here also keeps the error of an unregistered
    // unit out of the log and leaves the shown flag alone.
    if (!bannerAdUnitRequestMapping.contains(unit)) return;
    OnLoadFailed(bannerAdUnitRequestMapping, "AD_BANNER_REQ", unit, error);
    if (auto it = bannerAdUnitShownMapping.find(unit); it != bannerAdUnitShownMapping.end()) it->second = true;
  };
  cb.bannerClicked = cb.bannerExpanded = cb.bannerCollapsed = [this](const std::string& unit) { Log(unit); };
  cb.interstitialLoaded = [this](const std::string& unit) {
    OnLoaded(interstitialAdUnitRequestMapping, "AD_INT_REQ", unit);
  };
  cb.interstitialFailed = [this](const std::string& unit, const std::string& error) {
    OnLoadFailed(interstitialAdUnitRequestMapping, "AD_INT_REQ", unit, error);
  };
  cb.interstitialShown = cb.interstitialClicked = [this](const std::string& unit) { Log(unit); };
  cb.interstitialDismissed = [this](const std::string& unit) {
    Log(unit);
    SendAnalyticEvent("AD_INT_SHOW_CLOSE");
    OnInterstitialShowEvent.Invoke(unit, AdResult::CLOSE);
  };
  cb.interstitialExpired = [this](const std::string& unit) {
    Log(unit);
    // An expired interstitial just goes back to NONE, which makes IsInterstitialReady false; the
    // next load waits for a caller. Expired rewarded ads are requested again right in their
    // callback.
    if (auto it = interstitialAdUnitRequestMapping.find(unit); it != interstitialAdUnitRequestMapping.end())
      it->second.requestStatus = AdRequestStatus::NONE;
  };
  cb.rewardedLoaded = [this](const std::string& unit) { OnLoaded(rewardedAdUnitRequestMapping, "AD_REW_REQ", unit); };
  cb.rewardedFailed = [this](const std::string& unit, const std::string& error) {
    OnLoadFailed(rewardedAdUnitRequestMapping, "AD_REW_REQ", unit, error);
  };
  cb.rewardedExpired = [this](const std::string& unit) {
    Log(unit);
    auto it = rewardedAdUnitRequestMapping.find(unit);
    if (it == rewardedAdUnitRequestMapping.end()) return;
    // NONE has to be set before the request, because RequestRoutine starts from FILLED only if the
    // SDK denies having the ad. If the manager is disabled, the request does nothing and the unit
    // stays at NONE.
    it->second.requestStatus = AdRequestStatus::NONE;
    RequestRewardedVideo(unit);
  };
  cb.rewardedShown = cb.rewardedClicked = cb.rewardedLeavingApplication = [this](const std::string& unit) { Log(unit); };
  cb.rewardedFailedToPlay = [this](const std::string& unit, const std::string& error) {
    Log(error);
    // The failure is only noted here; OnRewardedClosed reads it and raises the event. Reward and
    // failure write to the same entry, so the later of the two callbacks decides.
    if (auto it = rewardedAdUnitResultMapping.find(unit); it != rewardedAdUnitResultMapping.end()) it->second = AdResult::ERROR;
  };
  cb.rewardedReceivedReward = [this](const std::string& unit, const std::string& label, float) {
    Log(label);
    if (auto it = rewardedAdUnitResultMapping.find(unit); it != rewardedAdUnitResultMapping.end()) it->second = AdResult::REWARD;
  };
  cb.rewardedClosed = [this](const std::string& unit) { OnRewardedClosed(unit); };
  sdk_.SubscribeEvents(std::move(cb));
}

// Setting FILLED is what wakes the unit's request routine and lets it finish. Units without a
// record, such as those dropped by a Disable call, are logged and otherwise ignored, so they send
// no analytics event.
void MoPubAdManager::OnLoaded(Mapping& mapping, std::string_view event, const std::string& adUnitId) {
  Log(adUnitId);
  auto it = mapping.find(adUnitId);
  if (it == mapping.end()) return;
  it->second.requestStatus = AdRequestStatus::FILLED;
  SendAnalyticEvent(fmt::format("{0}_{1}", event, ToString(AdRequestStatus::FILLED)));
}

void MoPubAdManager::OnLoadFailed(Mapping& mapping, std::string_view event, const std::string& adUnitId, const std::string& error) {
  Log(error);
  auto it = mapping.find(adUnitId);
  if (it == mapping.end()) return;
  // Any status but REQUESTING ends the routine's wait, and since this one is not FILLED, the
  // routine goes on to its next try.
  it->second.requestStatus = LoadFailureStatus(error);
  SendAnalyticEvent(fmt::format("{0}_{1}", event, ToString(it->second.requestStatus)));
}

void MoPubAdManager::OnRewardedClosed(const std::string& adUnitId) {
  Log(adUnitId);
  auto it = rewardedAdUnitResultMapping.find(adUnitId);
  if (it == rewardedAdUnitResultMapping.end()) return;
  // Without a listener neither the event nor its analytics entry is sent, but the collected result
  // is still cleared below.
  if (OnRewardedVideoShowEvent.HasListeners()) {
    // An ad closed before any reward or failure callback still has NONE here and is reported as
    // CLOSE.
    const AdResult r = it->second == AdResult::REWARD  ? AdResult::REWARD
                       : it->second == AdResult::ERROR ? AdResult::ERROR
                                                       : AdResult::CLOSE;
    SendAnalyticEvent(fmt::format("AD_REW_SHOW_{0}", ToString(r)));
    // Cleared before the listeners run, so a listener that starts the next show does not have that
    // show's result wiped afterwards.
    it->second = AdResult::NONE;
    OnRewardedVideoShowEvent.Invoke(adUnitId, rewardedShowFrom, r);
    return;
  }
  it->second = AdResult::NONE;
}

// --- Set-up ------------------------------------------------------------------

void MoPubAdManager::SetupBanner(const AdUnitIds& ids) {
  sdk_.LoadBannerPluginsForAdUnits(ids);
  EnableBanner(ids);
}

void MoPubAdManager::EnableBanner(const AdUnitIds& ids) {
  for (const std::string& id : ids) {
    // try_emplace adds only unknown ids, so repeating a call with {A, B} keeps the status and
    // shown flag of both. A new banner starts as shown, though IsBannerShown stays false until it
    // has loaded.
    if (bannerAdUnitRequestMapping.try_emplace(id).second) bannerAdUnitShownMapping[id] = true;
  }
}

void MoPubAdManager::SetupInterstitial(const AdUnitIds& ids) {
  sdk_.LoadInterstitialPluginsForAdUnits(ids);
  EnableInterstitialAd(ids);
}

void MoPubAdManager::EnableInterstitialAd(const AdUnitIds& ids) {
  // Adds records without loading plugins, which SetupInterstitial does first. This is enough to
  // bring units back after DisableInterstitialAd, and ids already present keep their status and
  // their running routine.
  for (const std::string& id : ids) interstitialAdUnitRequestMapping.try_emplace(id);
}

void MoPubAdManager::SetupRewardedVideo(const AdUnitIds& ids) {
  sdk_.LoadRewardedVideoPluginsForAdUnits(ids);
  for (const std::string& id : ids) {
    // The result entry is created together with the request record. The SDK callbacks look it up
    // and never create it, so a unit without one would report no result on close.
    if (rewardedAdUnitRequestMapping.try_emplace(id).second) rewardedAdUnitResultMapping[id] = AdResult::NONE;
  }
}

void MoPubAdManager::SetInterstitialParameters(const std::vector<int>& steps) {
  ApplyBackOffSteps(steps, interstitialRequestIntervals, "MoPubAdManager.SetInterstitialParameters");
}

void MoPubAdManager::SetRewardedVideoParameters(const std::vector<int>& steps) {
  ApplyBackOffSteps(steps, rewardedRequestIntervals, "MoPubAdManager.SetRewardedVideoParameters");
}

// --- Requests ----------------------------------------------------------------

AdRequestStatus MoPubAdManager::InterstitialStatus(std::string_view id) const {
  const auto it = interstitialAdUnitRequestMapping.find(id);
  return it == interstitialAdUnitRequestMapping.end() ? AdRequestStatus::NONE : it->second.requestStatus;
}

AdRequestStatus MoPubAdManager::RewardedStatus(std::string_view id) const {
  const auto it = rewardedAdUnitRequestMapping.find(id);
  return it == rewardedAdUnitRequestMapping.end() ? AdRequestStatus::NONE : it->second.requestStatus;
}

bool MoPubAdManager::IsRequestRoutineRunning(bool rewarded, std::string_view id) const {
  const Mapping& m = rewarded ? rewardedAdUnitRequestMapping : interstitialAdUnitRequestMapping;
  const auto it = m.find(id);
  // False before Initialize, when there is no container to ask, and for units that have no record.
  return container && it != m.end() && container->IsRoutineRunning(it->second.requestRoutine);
}

void MoPubAdManager::RequestInterstitialAd(std::string_view id) { Request(kInterstitial, id); }
void MoPubAdManager::RequestRewardedVideo(std::string_view id) { Request(kRewarded, id); }

void MoPubAdManager::Request(const Format& format, std::string_view adUnitId) {
  // Requests are dropped silently while the manager is disabled or has no container. Unknown units
  // and units whose routine still runs are dropped below, so repeated calls never stack routines
  // for one unit.
  if (!isEnabled || !container) return;
  Mapping& mapping = this->*format.mapping;
  const auto it = mapping.find(adUnitId);
  if (it == mapping.end() || container->IsRoutineRunning(it->second.requestRoutine)) return;
  AdRequestData& data = it->second;
  // No routine is running at this point, so a failed status is a leftover. It must return to NONE,
  // because RequestRoutine refuses to start from NO_FILL or ERROR.
  if (data.requestStatus == AdRequestStatus::NO_FILL || data.requestStatus == AdRequestStatus::ERROR) {
    TransportLayerLogger::LogFormat(TransportLayerLogger::Label{"MoPubAdManager"},
                                    "{0} request status changed from {1} to {2}. Because request routine finished but "
                                    "somehow requestStatus stuck.",
                                    format.name, ToString(data.requestStatus), ToString(AdRequestStatus::NONE));
    data.requestStatus = AdRequestStatus::NONE;
  }
  // The map's own record is passed by reference, so the routine and the callbacks work on the same
  // status. The id is copied into the coroutine, since the caller's view may not outlive the first
  // wait.
  data.requestRoutine = container->StartRoutine(RequestRoutine(format, it->first, data));
}

bool MoPubAdManager::IsReady(const Format& format, std::string_view id) {
  return format.rewarded ? HasRewardedVideo(id) : IsInterstitialReady(id);
}

SdkStatus MoPubAdManager::SdkRequest(const Format& format, std::string_view id) {
  if (format.rewarded)
    return sdk_.RequestRewardedVideo(id, packages::sdk::MediationAdSdk::kNoLocation, packages::sdk::MediationAdSdk::kNoLocation);
  return sdk_.RequestInterstitialAd(id, "", "");
}

// `data` lives in a node of the format's map; units are only erased after
// their routines are stopped, so the reference outlives the routine.
engine::Routine MoPubAdManager::RequestRoutine(const Format& format, std::string adUnitId, AdRequestData& data) {
  using TL = TransportLayerLogger;
  TL::LogFormat(TL::Label{"MoPubAdManager"}, "{0} request routine enter", format.name);
  const std::vector<int>& intervals = this->*format.intervals;
  // A rewarded ad marked FILLED is loaded again once the SDK says it no longer has one. For
  // interstitials readiness is the FILLED status itself plus the enabled flag, so a filled one is
  // not requested twice while the manager is enabled.
  const bool start = data.requestStatus == AdRequestStatus::NONE ||
                     (data.requestStatus == AdRequestStatus::FILLED && !IsReady(format, adUnitId));
  if (!start) {
    if (data.requestStatus == AdRequestStatus::REQUESTING)
      TL::LogFormat(TL::Label{"MoPubAdManager"}, "{0} already requesting", format.name);
    else if (data.requestStatus == AdRequestStatus::FILLED)
      TL::LogFormat(TL::Label{"MoPubAdManager"}, "{0} already loaded", format.name);
    else
      TL::LogFormat(TL::Label{"MoPubAdManager"}, "{0} request couldn't start because requestStatus : {1}", format.name,
                    ToString(data.requestStatus));
    data.requestRoutine = {};
    TL::LogFormat(TL::Label{"MoPubAdManager"}, "{0} request routine exit", format.name);
    co_return;
  }
  TL::LogFormat(TL::Label{"MoPubAdManager"}, "{0} request start", format.name);
  // Set before the SDK is asked, so that a callback's FILLED or failure is what ends the wait
  // below.
  data.requestStatus = AdRequestStatus::REQUESTING;
  // The steps can change between tries; the last one repeats.
  size_t index = 0;
  for (;;) {
    while (!Online()) co_await engine::WaitForSecondsRealtime{1.0f};
    // The list is read afresh on each try and may have become shorter. With index 2 and a new list
    // {4}, the index drops to 0 and the wait is 4 seconds. The list must not be empty, or size() -
    // 1 would wrap.
    index = std::min(index, intervals.size() - 1);
    co_await engine::WaitForSecondsRealtime{static_cast<float>(intervals[index])};
    const SdkStatus s = SdkRequest(format, adUnitId);
    TL::LogFormat(TL::Label{"MoPubAdManager"}, "{0} ad requested", format.name);
    if (!s.ok) {
      Warn(s.message);
      // No callback is counted on after a refused request. ERROR makes the wait below end at once,
      // and the loop goes on to the next step.
      data.requestStatus = AdRequestStatus::ERROR;
    }
    // Steps {0, 2, 5} give waits of 0, 2, 5, 5 and so on until an ad loads. A new routine starts
    // again at the first step.
    index = std::min(index + 1, intervals.size() - 1);
    co_await engine::WaitWhile{[&data] { return data.requestStatus == AdRequestStatus::REQUESTING; }};
    if (data.requestStatus == AdRequestStatus::FILLED) break;
    // Without this the old failure would end the next try's wait before the SDK had answered.
    data.requestStatus = AdRequestStatus::REQUESTING;
  }
  data.requestRoutine = {};
  TL::LogFormat(TL::Label{"MoPubAdManager"}, "{0} request routine exit", format.name);
}

// The handle is cleared even without a container, so the record never keeps a stale routine.
void MoPubAdManager::StopRoutine(AdRequestData& data) {
  if (container && data.requestRoutine) container->StopRoutine(data.requestRoutine);
  data.requestRoutine = {};
}

void MoPubAdManager::ResetUnit(AdRequestData& data) {
  // The routine has to be stopped as well as the status reset: one still waiting would take NONE
  // for a failed try, set REQUESTING and ask the SDK again.
  StopRoutine(data);
  data.requestStatus = AdRequestStatus::NONE;
}

// --- Shows -------------------------------------------------------------------

bool MoPubAdManager::IsInterstitialReady(std::string_view id) {
  // Judged by the stored status without asking the SDK, so it depends on the load, failure and
  // expiry callbacks.
  return isEnabled && InterstitialStatus(id) == AdRequestStatus::FILLED;
}

bool MoPubAdManager::HasRewardedVideo(std::string_view id) {
  if (!isEnabled) return false;
  // The SDK is asked directly and knows nothing of the maps here, so it may answer yes for a unit
  // that was never registered. ShowRewardedVideo therefore checks for the record itself.
  const auto answer = sdk_.HasRewardedVideo(id);
  if (!answer.status.ok) {
    Warn(answer.status.message);
    return false;
  }
  return answer.value;
}

void MoPubAdManager::ShowInterstitialAd(std::string_view adUnitId) {
  if (!IsInterstitialReady(adUnitId)) return;
  // FILLED can only come from an existing record, so this lookup finds one.
  const auto it = interstitialAdUnitRequestMapping.find(adUnitId);
  const std::string& unit = it->first;
  SendAnalyticEvent("AD_INT_START");
  IAppTrackingManager* tracking = TransportLayer::AppTrackingManager;
  SendAppTrackingAnalyticEvent(tracking ? tracking->GetInterstitialEventId() : std::string());
  // The ad is used up by the show. Resetting first means a second call fails the readiness test,
  // and a listener reacting to an ERROR below can already request the unit again.
  ResetUnit(it->second);
  if (const SdkStatus s = sdk_.ShowInterstitialAd(unit); !s.ok) {
    Warn(s.message);
    // Reported at once, as a refused show brings no dismissal. A show that goes through ends with
    // CLOSE from the interstitialDismissed callback.
    OnInterstitialShowEvent.Invoke(unit, AdResult::ERROR);
  }
}

void MoPubAdManager::ShowRewardedVideo(std::string_view adUnitId, std::string_view from) {
  if (!HasRewardedVideo(adUnitId)) return;
  const auto it = rewardedAdUnitRequestMapping.find(adUnitId);
  if (it == rewardedAdUnitRequestMapping.end()) {
    Warn(fmt::format("unknown rewarded ad unit {0}", adUnitId));
    return;
  }
  const std::string& unit = it->first;
  // Kept until the ad closes, when OnRewardedClosed passes it to the listeners. There is one value
  // for all rewarded units, so the latest show sets it.
  rewardedShowFrom = std::string(from);
  SendAnalyticEvent("AD_REW_START");
  IAppTrackingManager* tracking = TransportLayer::AppTrackingManager;
  SendAppTrackingAnalyticEvent(tracking ? tracking->GetRewardedEventId() : std::string());
  ResetUnit(it->second);
  if (const SdkStatus s = sdk_.ShowRewardedVideo(unit); !s.ok) {
    Warn(s.message);
    // No close will come: the collected result must not leak into the next show.
    rewardedAdUnitResultMapping[unit] = AdResult::NONE;
    OnRewardedVideoShowEvent.Invoke(unit, rewardedShowFrom, AdResult::ERROR);
  }
}

std::vector<Reward> MoPubAdManager::GetAvailableRewards(std::string_view id) {
  std::vector<Reward> rewards;
  for (const auto& r : sdk_.GetAvailableRewards(id)) rewards.push_back({r.label, r.amount});
  return rewards;
}

void MoPubAdManager::SelectReward(std::string_view id, const Reward& r) { sdk_.SelectReward(id, r.Label, r.Amount); }

// --- Banners -----------------------------------------------------------------

void MoPubAdManager::CreateBanner(std::string_view id, AdPosition position, BannerType) {
  if (!isEnabled || !bannerAdUnitRequestMapping.contains(id)) return;
  // The cast carries the number over unchanged, so AdPosition and BannerPlacement must keep the
  // same values in step. The banner type has no influence here.
  if (const SdkStatus s = sdk_.CreateBanner(id, static_cast<packages::sdk::BannerPlacement>(position)); !s.ok) Warn(s.message);
}

bool MoPubAdManager::IsBannerReady(std::string_view id) {
  const auto it = bannerAdUnitRequestMapping.find(id);
  return it != bannerAdUnitRequestMapping.end() && it->second.requestStatus == AdRequestStatus::FILLED;
}

bool MoPubAdManager::IsBannerShown(std::string_view id) {
  // The flag alone is not enough: it is true from registration on, before anything has loaded.
  if (!IsBannerReady(id)) return false;
  const auto it = bannerAdUnitShownMapping.find(id);
  return it != bannerAdUnitShownMapping.end() && it->second;
}

void MoPubAdManager::ShowBanner(std::string_view id) {
  if (!isEnabled) return;
  sdk_.ShowBanner(id, true);
  if (IsBannerReady(id))
    if (auto it = bannerAdUnitShownMapping.find(id); it != bannerAdUnitShownMapping.end()) it->second = true;
}

void MoPubAdManager::HideBanner(std::string_view id) {
  // Unlike ShowBanner this ignores isEnabled, so a visible banner can still be hidden after the
  // manager is disabled.
  sdk_.ShowBanner(id, false);
  if (IsBannerReady(id))
    if (auto it = bannerAdUnitShownMapping.find(id); it != bannerAdUnitShownMapping.end()) it->second = false;
}

void MoPubAdManager::RefreshBanner(std::string_view id, std::string_view keywords) { sdk_.RefreshBanner(id, keywords, ""); }

void MoPubAdManager::DestroyBanner(std::string_view id) {
  if (auto it = bannerAdUnitRequestMapping.find(id); it != bannerAdUnitRequestMapping.end()) {
    // The SDK is called only if a load or failure has been recorded since the last reset. The
    // record itself stays, and with the shown flag back at true the unit is as it was after
    // registration.
    if (it->second.requestStatus != AdRequestStatus::NONE) sdk_.DestroyBanner(id);
    it->second.requestStatus = AdRequestStatus::NONE;
  }
  if (auto it = bannerAdUnitShownMapping.find(id); it != bannerAdUnitShownMapping.end()) it->second = true;
}

// --- Restart -----------------------------------------------------------------

void MoPubAdManager::Restart() {
  RestartInterstitial();
  RestartRewardedVideo();
  RestartBanner();
}

void MoPubAdManager::RestartInterstitial() {
  // Neither call in the loop erases a record, so the iteration stays valid and the units remain
  // registered for new requests.
  for (auto& [unit, data] : interstitialAdUnitRequestMapping) {
    ResetUnit(data);
    DestroyInterstitialAd(unit);
  }
}

void MoPubAdManager::RestartRewardedVideo() {
  // The collected show results are left alone, so an ad on screen during a restart still reports
  // its outcome when it closes.
  for (auto& [unit, data] : rewardedAdUnitRequestMapping) ResetUnit(data);
}

void MoPubAdManager::RestartBanner() {
  for (auto& [unit, data] : bannerAdUnitRequestMapping) {
    StopRoutine(data);
    DestroyBanner(unit);
  }
}

void MoPubAdManager::DestroyInterstitialAd(std::string_view id) {
  if (auto it = interstitialAdUnitRequestMapping.find(id); it != interstitialAdUnitRequestMapping.end()) ResetUnit(it->second);
}

void MoPubAdManager::DisableInterstitialAd() {
  // This must come before the clear, since a running routine holds a reference into the map.
  RestartInterstitial();
  interstitialAdUnitRequestMapping.clear();
}

void MoPubAdManager::DisableBanner() {
  // Needs the map still filled, because it walks the records to destroy each loaded banner in the
  // SDK.
  RestartBanner();
  bannerAdUnitRequestMapping.clear();
  bannerAdUnitShownMapping.clear();
}

// --- Reports -----------------------------------------------------------------

void MoPubAdManager::SendAnalyticEvent(std::string_view eventName) { SendAdAnalyticEvent(eventName, "Mopub"); }

void MoPubAdManager::SendAppTrackingAnalyticEvent(std::string_view eventToken) { SendAdAttributionEvent(eventToken, "mopub"); }

}  // namespace Quillmoor::TransportLayer::Production
