/*
 * Simulates an ad network on a clock and random draws. A request waits in pending_ until its time
 * comes; Settle then turns it into a failure, a no-fill or a loaded ad with an expiry time.
 * Showing takes the ad out of its loaded map and hands it to the player, whose outcome is queued
 * as callbacks. Pump drives all of this and is where callbacks are raised, so it has to be called
 * regularly.
 */
#include "packages/sdk/DesktopMediationAdSdk.h"

#include <algorithm>

#include <fmt/format.h>

#include "packages/sdk/AdDraws.h"

namespace packages::sdk {

DesktopMediationAdSdk::DesktopMediationAdSdk(AdPlayer* player, std::function<double()> clock, uint64_t seed)
    : consent(clock), player_(player), clock_(std::move(clock)), random_(seed) {}

SdkStatus DesktopMediationAdSdk::InitializeSdk(const MediationSdkConfiguration& configuration) {
  if (configuration.adUnitId.empty()) return SdkStatus::Fail("no ad unit id to start with");
  initialized_ = true;
  Queue(&MediationCallbacks::initialized, configuration.adUnitId);
  return SdkStatus::Ok();
}

SdkStatus DesktopMediationAdSdk::RequestInterstitialAd(std::string_view unit, std::string_view, std::string_view) {
  return Request(unit, false);
}

SdkStatus DesktopMediationAdSdk::RequestRewardedVideo(std::string_view unit, double, double) { return Request(unit, true); }

// Only a load of the same unit and format blocks a request; an ad already loaded does not, and a
// new fill renews its expiry. At clock 100 with a range of 0.5 to 2 seconds, the request falls due
// between 100.5 and 102.
SdkStatus DesktopMediationAdSdk::Request(std::string_view unit, bool isRewarded) {
  if (!initialized_) return SdkStatus::Fail("the SDK is not initialised");
  for (const Pending& p : pending_)
    if (p.unit == unit && p.rewarded == isRewarded) return SdkStatus::Fail(fmt::format("ad unit {0} is already loading", unit));
  const DesktopAdBehaviour& b = isRewarded ? rewarded : interstitial;
  pending_.push_back({std::string(unit), isRewarded, clock_() + DrawBetween(random_, b.loadMin, b.loadMax)});
  return SdkStatus::Ok();
}

SdkAnswer<bool> DesktopMediationAdSdk::HasRewardedVideo(std::string_view unit) {
  const auto it = loadedRewarded_.find(unit);
  // The expiry is tested here too, because expired ads stay in the map until the next Pump.
  return {SdkStatus::Ok(), it != loadedRewarded_.end() && it->second > clock_()};
}

SdkStatus DesktopMediationAdSdk::ShowInterstitialAd(std::string_view unit) { return Show(unit, false); }
SdkStatus DesktopMediationAdSdk::ShowRewardedVideo(std::string_view unit) { return Show(unit, true); }

// The refusals up to the player check leave the ad loaded, so the show can be tried again. After
// that the ad is spent, even if the play fails.
SdkStatus DesktopMediationAdSdk::Show(std::string_view unitView, bool isRewarded) {
  Loaded& loaded = isRewarded ? loadedRewarded_ : loadedInterstitials_;
  const auto it = loaded.find(unitView);
  if (it == loaded.end() || it->second <= clock_()) return SdkStatus::Fail(fmt::format("no ad loaded for ad unit {0}", unitView));
  if (!player_) return SdkStatus::Fail("no ad player");
  if (player_->IsShowing()) return SdkStatus::Fail("another ad is showing");
  // Copied because erasing the entry destroys its key, and the callbacks need the name later.
  const std::string unit = it->first;
  loaded.erase(it);
  const DesktopAdBehaviour& b = isRewarded ? rewarded : interstitial;
  // A viewer that fails every show stands for a play that fails.
  const bool fails = player_->viewer == AdViewer::Fail || DrawChance(random_, b.showFailRate);
  // The formats fail differently: a rewarded show answers Ok and reports the failure through
  // callbacks, shown and closed included, while an interstitial answers a failed status and queues
  // nothing.
  if (isRewarded) {
    Queue(&MediationCallbacks::rewardedShown, unit);
    if (fails) {
      Queue(&MediationCallbacks::rewardedFailedToPlay, unit, std::string("Network error"));
      Queue(&MediationCallbacks::rewardedClosed, unit);
      return SdkStatus::Ok();
    }
  } else {
    if (fails) return SdkStatus::Fail("Network error");
    Queue(&MediationCallbacks::interstitialShown, unit);
  }
  const AdFormat format = isRewarded ? AdFormat::Rewarded : AdFormat::Interstitial;
  const std::string title =
      fmt::format("{0} - {1} - {2}", isRewarded ? "Rewarded" : "Interstitial", kNetworkName, unit);
  player_->Present(format, title, isRewarded ? b.rewardSeconds : b.closeAfterSeconds, [this, unit, isRewarded](AdPlayerOutcome o) {
    if (!isRewarded) {
      Queue(&MediationCallbacks::interstitialDismissed, unit);
      return;
    }
    // Only a watched ad pays. An outcome that is neither watched nor failed queues just the close,
    // which comes last in each case.
    if (o == AdPlayerOutcome::Watched)
      Queue(&MediationCallbacks::rewardedReceivedReward, unit, std::string("reward"), 1.0f);
    else if (o == AdPlayerOutcome::Failed)
      Queue(&MediationCallbacks::rewardedFailedToPlay, unit, std::string("Network error"));
    Queue(&MediationCallbacks::rewardedClosed, unit);
  });
  return SdkStatus::Ok();
}

// Banners never fill here: the call succeeds and the failure follows as a callback.
SdkStatus DesktopMediationAdSdk::CreateBanner(std::string_view unit, BannerPlacement) {
  Queue(&MediationCallbacks::bannerFailed, std::string(unit), fmt::format("No ads found for ad unit {0}", unit));
  return SdkStatus::Ok();
}

// Callbacks are only queued here, not run, so no request can be added to pending_ during the loop.
void DesktopMediationAdSdk::Settle(double now) {
  for (size_t i = 0; i < pending_.size();) {
    if (pending_[i].at > now) {
      ++i;
      continue;
    }
    Pending p = std::move(pending_[i]);
    // The index stays put, since the next request moves into this slot.
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
    const DesktopAdBehaviour& b = p.rewarded ? rewarded : interstitial;
    // Fill is drawn only when no error was. With errorRate 0.1 and fill 0.8, about 10% end in an
    // error, 72% load and 18% find no ad. The lifetime of a loaded ad counts from this pump, not
    // from the moment the request fell due.
    if (DrawChance(random_, b.errorRate)) {
      Queue(p.rewarded ? &MediationCallbacks::rewardedFailed : &MediationCallbacks::interstitialFailed, p.unit,
            std::string("Network error"));
    } else if (DrawChance(random_, b.fill)) {
      (p.rewarded ? loadedRewarded_ : loadedInterstitials_)[p.unit] = now + b.expireSeconds;
      Queue(p.rewarded ? &MediationCallbacks::rewardedLoaded : &MediationCallbacks::interstitialLoaded, p.unit);
    } else {
      Queue(p.rewarded ? &MediationCallbacks::rewardedFailed : &MediationCallbacks::interstitialFailed, p.unit,
            fmt::format("No ads found for ad unit {0}", p.unit));
    }
  }
  // Drops ads whose time is up, by the same test as Show: one that expires exactly now is already
  // gone.
  for (auto* loaded : {&loadedInterstitials_, &loadedRewarded_}) {
    for (auto it = loaded->begin(); it != loaded->end();) {
      if (it->second > now) {
        ++it;
        continue;
      }
      // Queued before the erase, as the name is read from the entry.
      Queue(loaded == &loadedRewarded_ ? &MediationCallbacks::rewardedExpired : &MediationCallbacks::interstitialExpired,
            it->first);
      it = loaded->erase(it);
    }
  }
}

void DesktopMediationAdSdk::Pump() {
  consent.Pump();
  // Settling before the swap lets its callbacks go out in this same pump. Consent callbacks have
  // run by then, ahead of the ad ones.
  Settle(clock_());
  // Callbacks may queue more (a re-request settles later): raise only those queued before this pump.
  raising_.swap(queue_);
  for (auto& raise : raising_) raise();
  raising_.clear();
}

}  // namespace packages::sdk
