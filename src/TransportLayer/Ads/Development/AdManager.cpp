/*
 * Plays ads without any network: requests are logged and passed to the player if one is attached,
 * and shows end in a result event. With no player the event is raised inside the show call itself;
 * with one, it comes from the callback handed to the player, after ResultOf has mapped the
 * outcome. The unit arrays serve only the start-up report, and the two network objects held by the
 * manager take no part in showing.
 */
#include "TransportLayer/Ads/Development/AdManager.h"

#include <chrono>

#include "TransportLayer/TransportLayerLogger.h"
#include "engine/core/Clock.h"
#include "engine/core/Locator.h"
#include "engine/core/Log.h"
#include "packages/sdk/AdPlayer.h"

namespace Quillmoor::TransportLayer::Development {
namespace {

using packages::sdk::AdFormat;
using packages::sdk::AdPlayerOutcome;

// An interstitial carries no reward, so a watched one maps to CLOSE; only a watched rewarded ad
// gives REWARD.
AdResult ResultOf(AdPlayerOutcome outcome, AdFormat format) {
  switch (outcome) {
    case AdPlayerOutcome::Watched: return format == AdFormat::Rewarded ? AdResult::REWARD : AdResult::CLOSE;
    case AdPlayerOutcome::Closed: return AdResult::CLOSE;
    case AdPlayerOutcome::Failed: return AdResult::ERROR;
  }
  // Reached only by a value outside the three cases, which counts as a failure.
  return AdResult::ERROR;
}

}  // namespace

AdManager::AdManager(uint64_t seed) : random_(seed), moPub_(random_), unity_(random_) {}

void AdManager::Log(std::string_view text, std::string_view unit) {
  TransportLayerLogger::LogFormat(TransportLayerLogger::Label{"AdManager"}, "{}{}", text, unit);
}

// The report goes out inside this call, so a listener added afterwards misses it. With no units in
// the config the reported id is empty.
void AdManager::InitializeMoPub(engine::Component*, const MoPubAdManagerConfig& config, bool) {
  units_ = AdUnitArrays::From(config);
  // The start-up unit is what a real SDK reports when it is ready; the
  // consent path (and with it analytics) starts from that report.
  if (OnSdkInitializedEvent.HasListeners()) OnSdkInitializedEvent.Invoke(units_.StartUpUnit());
}

void AdManager::ReportApplicationOpen(std::string_view iTunesAppId) {
  Log("Report application open - iTunesAppId : ", iTunesAppId);
}

void AdManager::CreateBanner(std::string_view adUnitId, AdPosition, BannerType) {
  Log("Create banner - adUnitId : ", adUnitId);
  // One pair of flags serves all units: once a banner has been created, both queries answer true
  // for every id.
  isBannerReady = true;
  isBannerShown = true;
}

void AdManager::ShowBanner(std::string_view adUnitId) { Log("Show banner - adUnitId : ", adUnitId); }
void AdManager::HideBanner(std::string_view adUnitId) { Log("Hide banner - adUnitId : ", adUnitId); }
void AdManager::DestroyBanner(std::string_view adUnitId) { Log("Destroy banner - adUnitId : ", adUnitId); }

void AdManager::RequestInterstitialAd(std::string_view adUnitId) {
  Log("Request interstitial ad - adUnitId : ", adUnitId);
  if (player_) player_->Request(AdFormat::Interstitial);
}

bool AdManager::IsInterstitialReady(std::string_view) {
  // Disabling wins over the player's answer.
  if (isInterstitialDisabled) return false;
  return player_ ? player_->IsReady(AdFormat::Interstitial) : true;
}

void AdManager::ShowInterstitialAd(std::string_view adUnitId) {
  if (isInterstitialDisabled) return;
  const engine::Clock* clock = engine::Locator<engine::Clock>::Get();
  // Whole seconds, taken as the show starts: 1500 ms is stored as 1. The system clock steps in
  // when no clock is registered.
  interstitialCycleStartTime = (clock ? clock->UtcMilliseconds() : engine::SystemClock().UtcMilliseconds()) / 1000;
  // An owned copy, because the callback may run after the text behind the caller's view has gone.
  const std::string unit(adUnitId);
  if (!player_) {
    OnInterstitialShowEvent.Invoke(unit, AdResult::CLOSE);
    return;
  }
  // The callback holds this, so the manager has to live until the player has reported.
  player_->Show(AdFormat::Interstitial, unit, [this, unit](AdPlayerOutcome outcome) {
    const AdResult r = ResultOf(outcome, AdFormat::Interstitial);
    engine::Log::Info("Test interstitial ad ended: {}", ToString(r));
    OnInterstitialShowEvent.Invoke(unit, r);
  });
}

void AdManager::RequestRewardedVideo(std::string_view adUnitId) {
  Log("Request rewarded video - adUnitId : ", adUnitId);
  if (player_) player_->Request(AdFormat::Rewarded);
}

bool AdManager::HasRewardedVideo(std::string_view) { return player_ ? player_->IsReady(AdFormat::Rewarded) : true; }

void AdManager::ShowRewardedVideo(std::string_view adUnitId, std::string_view from) {
  Log("Show rewarded video - adUnitId : ", adUnitId);
  const std::string unit(adUnitId), placement(from);
  if (!player_) {
    // Draws 0 to 10 give CLOSE and 11 upwards REWARD, so ERROR can come only with a player
    // attached.
    const AdResult r = random_.Range(0, 100) < 11 ? AdResult::CLOSE : AdResult::REWARD;
    OnRewardedVideoShowEvent.Invoke(unit, placement, r);
    return;
  }
  // The player is given the placement text, not the unit id; the unit travels in the callback for
  // the event.
  player_->Show(AdFormat::Rewarded, placement, [this, unit, placement](AdPlayerOutcome outcome) {
    const AdResult r = ResultOf(outcome, AdFormat::Rewarded);
    engine::Log::Info("Test rewarded ad ({}) ended: {}", placement, ToString(r));
    OnRewardedVideoShowEvent.Invoke(unit, placement, r);
  });
}

std::vector<Reward> AdManager::GetAvailableRewards(std::string_view adUnitId) {
  Log("Get available rewards - adUnitId : ", adUnitId);
  return {{"test", 0}};
}

void AdManager::SelectReward(std::string_view adUnitId, const Reward&) { Log("Select reward - adUnitId : ", adUnitId); }

}  // namespace Quillmoor::TransportLayer::Development
