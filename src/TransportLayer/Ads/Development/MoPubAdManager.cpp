/*
 * Simulates the fill cycle of a mediation network. Set-up adds a unit with status NONE, Request
 * starts a coroutine on the container, and the routine moves the unit to REQUESTING and retries,
 * with waits from the step list, until it is FILLED. A show is allowed only from FILLED, raises
 * its result at once and puts the unit back to NONE. Initialize with a container and
 * SetStatus(true) must come before a request, or the request is dropped.
 */
#include "TransportLayer/Ads/Development/MoPubAdManager.h"

#include <algorithm>

#include "TransportLayer/Ads/BackOff.h"
#include "TransportLayer/TransportLayerLogger.h"
#include "engine/core/Component.h"
#include "engine/core/Locator.h"
#include "engine/services/Application.h"

namespace Quillmoor::TransportLayer::Development {
namespace {

bool Online() {
  const engine::Application* app = engine::Locator<engine::Application>::Get();
  // Without an application object (tests) the network counts as there.
  return !app || app->InternetReachability() != engine::NetworkReachability::NotReachable;
}

}  // namespace

void MoPubAdManager::Log(std::string_view text) { TransportLayerLogger::Log("MoPubAdManager", text); }

void MoPubAdManager::Initialize(engine::Component* c, std::string_view, bool isConsentGiven) {
  container = c;
  TransportLayerLogger::LogFormat(TransportLayerLogger::Label{"MoPubAdManager"}, "Initialized consent status -> {}", isConsentGiven);
}

// try_emplace leaves an existing entry alone, so a repeated id or a second set-up call does not
// disturb a running request or a fill.
void MoPubAdManager::Add(Mapping& mapping, const AdUnitIds& ids) {
  for (const std::string& id : ids) mapping.try_emplace(id);
}

// Stopping the routine and clearing the status belong together: a unit left in REQUESTING with no
// routine would make RequestRoutine turn back at its status check on every later request.
void MoPubAdManager::ResetUnit(AdRequestData& data) {
  if (container && data.requestRoutine) container->StopRoutine(data.requestRoutine);
  data.requestRoutine = {};
  data.requestStatus = AdRequestStatus::NONE;
}

void MoPubAdManager::Restart() {
  RestartInterstitial();
  RestartRewardedVideo();
  RestartBanner();
}

// The entries stay in the map, so the units can be requested again without a new set-up.
void MoPubAdManager::RestartInterstitial() {
  for (auto& [unit, data] : interstitialAdUnitRequestMapping) ResetUnit(data);
}

void MoPubAdManager::RestartRewardedVideo() {
  for (auto& [unit, data] : rewardedAdUnitRequestMapping) ResetUnit(data);
}

void MoPubAdManager::SetInterstitialParameters(const std::vector<int>& steps) {
  ApplyBackOffSteps(steps, interstitialRequestIntervals, "MoPubAdManager.SetInterstitialParameters");
}

void MoPubAdManager::SetRewardedVideoParameters(const std::vector<int>& steps) {
  ApplyBackOffSteps(steps, rewardedRequestIntervals, "MoPubAdManager.SetRewardedVideoParameters");
}

// An id that was never set up reads as NONE, the same as one not yet requested.
AdRequestStatus MoPubAdManager::StatusOf(bool rewarded, std::string_view adUnitId) const {
  const Mapping& m = rewarded ? rewardedAdUnitRequestMapping : interstitialAdUnitRequestMapping;
  const auto it = m.find(adUnitId);
  return it == m.end() ? AdRequestStatus::NONE : it->second.requestStatus;
}

bool MoPubAdManager::IsInterstitialReady(std::string_view adUnitId) {
  return isEnabled && StatusOf(false, adUnitId) == AdRequestStatus::FILLED;
}

bool MoPubAdManager::HasRewardedVideo(std::string_view adUnitId) {
  return isEnabled && StatusOf(true, adUnitId) == AdRequestStatus::FILLED;
}

void MoPubAdManager::RequestInterstitialAd(std::string_view adUnitId) {
  Request({"Interstitial", &interstitialAdUnitRequestMapping, &interstitialRequestIntervals}, adUnitId);
}

void MoPubAdManager::RequestRewardedVideo(std::string_view adUnitId) {
  Request({"Rewarded", &rewardedAdUnitRequestMapping, &rewardedRequestIntervals}, adUnitId);
}

void MoPubAdManager::Request(Kind kind, std::string_view adUnitId) {
  if (!isEnabled || !container) return;
  const auto it = kind.mapping->find(adUnitId);
  // At most one routine runs per unit; without this check a second one would be started for each
  // repeated request.
  if (it == kind.mapping->end() || container->IsRoutineRunning(it->second.requestRoutine)) return;
  AdRequestData& data = it->second;
  // The routine starts only from NONE, so a leftover failed status is cleared here. FILLED is left
  // alone: the routine then finds it and ends, and the ad is kept.
  if (data.requestStatus == AdRequestStatus::NO_FILL || data.requestStatus == AdRequestStatus::ERROR) {
    TransportLayerLogger::LogFormat(TransportLayerLogger::Label{"MoPubAdManager"},
                                    "{} request status changed from {} to {}. Because request routine finished but "
                                    "somehow requestStatus stuck.",
                                    kind.name, ToString(data.requestStatus), ToString(AdRequestStatus::NONE));
    data.requestStatus = AdRequestStatus::NONE;
  }
  // The id is copied into a string because the routine outlives the caller's view.
  data.requestRoutine = container->StartRoutine(RequestRoutine(kind, std::string(adUnitId)));
}

// Both parameters are taken by value so that they live in the coroutine frame across each
// co_await.
engine::Routine MoPubAdManager::RequestRoutine(Kind kind, std::string unit) {
  TransportLayerLogger::LogFormat(TransportLayerLogger::Label{"MoPubAdManager"}, "{} request routine enter", kind.name);
  auto it = kind.mapping->find(unit);
  if (it == kind.mapping->end()) {
    TransportLayerLogger::LogFormat(TransportLayerLogger::Label{"MoPubAdManager"}, "AdUnitId not found : {0}", unit);
    co_return;
  }
  if (it->second.requestStatus != AdRequestStatus::NONE) {
    TransportLayerLogger::LogFormat(TransportLayerLogger::Label{"MoPubAdManager"}, "{} request couldn't start because requestStatus : {}",
                                    kind.name, ToString(it->second.requestStatus));
    it->second.requestRoutine = {};
    co_return;
  }
  TransportLayerLogger::LogFormat(TransportLayerLogger::Label{"MoPubAdManager"}, "{} request start", kind.name);
  it->second.requestStatus = AdRequestStatus::REQUESTING;
  size_t index = 0;
  for (;;) {
    while (!Online()) co_await engine::WaitForSecondsRealtime{1.0f};
    // Read anew on every try, so steps set during a request apply from its next wait.
    const std::vector<int>& steps = *kind.intervals;
    // Held at the last step: with steps 0, 5, 10 the waits are 0, 5, 10, 10 and so on. This also
    // keeps the index in range when a shorter list has been set meanwhile.
    index = std::min(index, steps.empty() ? 0 : steps.size() - 1);
    co_await engine::WaitForSecondsRealtime{steps.empty() ? 0.0f : static_cast<float>(steps[index])};
    // Looked up again after the wait, because an iterator kept across it would dangle if the entry
    // had been removed.
    it = kind.mapping->find(unit);
    if (it == kind.mapping->end()) co_return;
    // A draw of 84 fills, 85 to 94 give NO_FILL, and 95 upwards ERROR.
    const int draw = random_.Range(0, 100);
    const AdRequestStatus result =
        draw < 85 ? AdRequestStatus::FILLED : draw < 95 ? AdRequestStatus::NO_FILL : AdRequestStatus::ERROR;
    it->second.requestStatus = result;
    TransportLayerLogger::LogFormat(TransportLayerLogger::Label{"MoPubAdManager"}, "{} request -> result : {} - adUnitId : {}", kind.name,
                                    ToString(result), unit);
    if (result == AdRequestStatus::FILLED) {
      it->second.requestRoutine = {};
      co_return;
    }
    ++index;
    // No co_await lies between storing the failure and this line, so a unit that is being retried
    // reads as REQUESTING while the routine waits.
    it->second.requestStatus = AdRequestStatus::REQUESTING;
  }
}

void MoPubAdManager::ShowInterstitialAd(std::string_view adUnitId) {
  if (!IsInterstitialReady(adUnitId)) return;
  TransportLayerLogger::LogFormat(TransportLayerLogger::Label{"MoPubAdManager"}, "ShowInterstitialAd -> adUnitId : {0}", adUnitId);
  // Copied before the event, whose listeners may change the text the view points into.
  const std::string unit(adUnitId);
  OnInterstitialShowEvent.Invoke(unit, AdResult::CLOSE);
  // Looked up after the event, since a listener may have disabled interstitials and emptied the
  // map.
  if (auto it = interstitialAdUnitRequestMapping.find(unit); it != interstitialAdUnitRequestMapping.end())
    ResetUnit(it->second);
  // Comes after the reset, which put the status to NONE; in the other order the routine would find
  // FILLED and end without a new try.
  RequestInterstitialAd(unit);
}

void MoPubAdManager::ShowRewardedVideo(std::string_view adUnitId, std::string_view from) {
  if (!HasRewardedVideo(adUnitId)) return;
  TransportLayerLogger::LogFormat(TransportLayerLogger::Label{"MoPubAdManager"}, "ShowRewardedVideo -> adUnitId : {0} - from : {1}", adUnitId, from);
  const int draw = random_.Range(0, 100);
  // Draws below 85 reward, 85 to 94 close, and 95 upwards fail.
  const AdResult r = draw < 85 ? AdResult::REWARD : draw < 95 ? AdResult::CLOSE : AdResult::ERROR;
  const std::string unit(adUnitId);
  OnRewardedVideoShowEvent.Invoke(unit, std::string(from), r);
  // The ad is used up whatever the result, ERROR included. Unlike the interstitial path, no new
  // request follows, so the caller asks for the next ad.
  if (auto it = rewardedAdUnitRequestMapping.find(unit); it != rewardedAdUnitRequestMapping.end())
    ResetUnit(it->second);
}

void MoPubAdManager::DestroyInterstitialAd(std::string_view adUnitId) {
  if (auto it = interstitialAdUnitRequestMapping.find(adUnitId); it != interstitialAdUnitRequestMapping.end())
    ResetUnit(it->second);
}

void MoPubAdManager::DisableInterstitialAd() {
  // Stops the routines first; clearing alone would drop the handles needed to stop them.
  RestartInterstitial();
  interstitialAdUnitRequestMapping.clear();
}

}  // namespace Quillmoor::TransportLayer::Development
