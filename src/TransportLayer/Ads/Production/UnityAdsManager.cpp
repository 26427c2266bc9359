/*
 * Runs interstitial and rewarded shows through the ad SDK and reports how they end. Initialize
 * stores the two placement names that readiness checks, state logging and shows all depend on. A
 * show passes the readiness gate, then the content check, then sends its start analytics and
 * attribution, and only then asks the SDK to show. Missing content, a refused start and the SDK's
 * completion callback all lead to the Fire methods, which send the result analytics before
 * invoking listeners.
 */
#include "TransportLayer/Ads/Production/UnityAdsManager.h"

#include <fmt/format.h>

#include "TransportLayer/Ads/AdReports.h"
#include "TransportLayer/Attribution/IAppTrackingManager.h"
#include "TransportLayer/TransportLayer.h"
#include "TransportLayer/TransportLayerLogger.h"
#include "engine/core/Log.h"

namespace Quillmoor::TransportLayer::Production {

using packages::sdk::PlacementState;
using packages::sdk::ShowCompletion;

void UnityAdsManager::Log(std::string_view text) { TransportLayerLogger::Log("UnityAdsManager", text); }

void UnityAdsManager::Initialize(std::string_view gameId, std::string_view interstitial, std::string_view rewarded) {
  if (sdk_.IsInitialized()) {
    engine::Log::Warning("UnityAdsManager is already initialized");
    return;
  }
  // The names are copied before the subscription below, because OnPlacementStateChanged compares
  // each reported placement against them.
  interstitialPlacement = std::string(interstitial);
  rewardedPlacement = std::string(rewarded);
  if (!sdk_.IsSupported()) return;
  // Subscribing before the SDK starts means state changes reported during startup are heard too.
  // The callback captures this, so the manager must stay alive while the subscription can fire.
  sdk_.SubscribePlacementStateChanged(
      [this](const std::string& placement, PlacementState state) { OnPlacementStateChanged(placement, state); });
  if (const auto s = sdk_.Initialize(gameId, false); !s.ok) engine::Log::Warning("UnityAdsManager - {0}", s.message);
}

bool UnityAdsManager::IsReady(const std::string& placement) {
  // isEnabled starts false, so no placement is ready until SetStatus(true). The SDK is asked about
  // the placement only once it is initialized.
  return isEnabled && sdk_.IsInitialized() && sdk_.IsReady(placement);
}

void UnityAdsManager::OnPlacementStateChanged(const std::string& placement, PlacementState state) {
  const bool interstitial = placement == interstitialPlacement;
  if (!interstitial && placement != rewardedPlacement) return;
  if (state == PlacementState::Ready) Log(interstitial ? "OnInterstitialLoadedEvent" : "OnRewardedLoadedEvent");
  else if (state == PlacementState::NoFill) Log(interstitial ? "OnInterstitialLoadFailedEvent" : "OnRewardedLoadFailedEvent");
}

void UnityAdsManager::ShowInterstitial() {
  // Returns without any show event, so a caller that waits for a result has to check readiness
  // first.
  if (!IsInterstitialReady()) return;
  // A ready placement with nothing to show: whoever waits on this show must
  // still hear that it ended.
  if (!sdk_.HasShowableContent(interstitialPlacement)) {
    FireInterstitialShowEvent(AdResult::ERROR);
    return;
  }
  // Sent before Show, so a start the SDK refuses still leaves a start event, followed by the error
  // result.
  SendAnalyticEvent("AD_INT_START");
  IAppTrackingManager* tracking = TransportLayer::AppTrackingManager;
  SendAppTrackingAnalyticEvent(tracking ? tracking->GetInterstitialEventId() : std::string());
  const auto s = sdk_.Show(interstitialPlacement, [this](ShowCompletion c) {
    // A skipped interstitial counts as CLOSE, the same as a finished one, since no reward depends
    // on it.
    FireInterstitialShowEvent(c == ShowCompletion::Failed ? AdResult::ERROR : AdResult::CLOSE);
  });
  if (!s.ok) {
    engine::Log::Warning("UnityAdsManager - {0}", s.message);
    FireInterstitialShowEvent(AdResult::ERROR);
  }
}

void UnityAdsManager::ShowRewarded(std::string_view from) {
  if (!IsRewardedReady()) return;
  // Kept as an owned copy because the completion may arrive after the caller's view has expired.
  // It is set before the content check so that the error event carries it as well.
  rewardedShowFrom = std::string(from);
  if (!sdk_.HasShowableContent(rewardedPlacement)) {
    FireRewardedShowEvent(AdResult::ERROR);
    return;
  }
  SendAnalyticEvent("AD_REW_START");
  IAppTrackingManager* tracking = TransportLayer::AppTrackingManager;
  SendAppTrackingAnalyticEvent(tracking ? tracking->GetRewardedEventId() : std::string());
  const auto s = sdk_.Show(rewardedPlacement, [this](ShowCompletion c) {
    // Only a finished show earns REWARD; a skipped one is a CLOSE, and anything else is an ERROR.
    FireRewardedShowEvent(c == ShowCompletion::Finished  ? AdResult::REWARD
                          : c == ShowCompletion::Skipped ? AdResult::CLOSE
                                                         : AdResult::ERROR);
  });
  if (!s.ok) {
    engine::Log::Warning("UnityAdsManager - {0}", s.message);
    FireRewardedShowEvent(AdResult::ERROR);
  }
}

void UnityAdsManager::FireInterstitialShowEvent(AdResult result) {
  // The analytics event goes out whether or not anyone listens.
  SendAnalyticEvent(fmt::format("AD_INT_SHOW_{0}", ToString(result)));
  if (OnInterstitialShowEvent.HasListeners()) OnInterstitialShowEvent.Invoke(interstitialPlacement, result);
}

void UnityAdsManager::FireRewardedShowEvent(AdResult result) {
  SendAnalyticEvent(fmt::format("AD_REW_SHOW_{0}", ToString(result)));
  if (OnRewardedShowEvent.HasListeners()) OnRewardedShowEvent.Invoke(rewardedPlacement, rewardedShowFrom, result);
}

void UnityAdsManager::SendAnalyticEvent(std::string_view eventName) { SendAdAnalyticEvent(eventName, "UnityAds"); }

void UnityAdsManager::SendAppTrackingAnalyticEvent(std::string_view eventToken) {
  SendAdAttributionEvent(eventToken, "unity_direct");
}

}  // namespace Quillmoor::TransportLayer::Production
