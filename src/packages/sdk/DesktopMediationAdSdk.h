/*
 * Presents the desktop's ad and consent simulation through the mediation interface. Consent calls
 * are forwarded straight to the `consent` member, while interstitial and rewarded calls share one
 * private Request and one private Show, told apart by a `rewarded` flag. Ad events go through
 * Queue, which stores them as closures, so a caller gets its SdkStatus at once and the event
 * later. Calls with no desktop counterpart have empty bodies.
 */
#pragma once
// The mediation SDK on the desktop: seeded test loads as the behaviour
// says, shown in the shared ad player overlay under the network's name and
// the unit id. Every callback waits for Pump().
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "packages/sdk/AdPlayer.h"
#include "packages/sdk/DesktopAdBehaviour.h"
#include "packages/sdk/DesktopConsent.h"
#include "packages/sdk/MediationAdSdk.h"

namespace packages::sdk {

class DesktopMediationAdSdk final : public MediationAdSdk {
 public:
  static constexpr const char* kNetworkName = "Desktop mediation";

  // `clock` gives real seconds; `player` may be null (shows then fail at the call).
  DesktopMediationAdSdk(AdPlayer* player, std::function<double()> clock, uint64_t seed = 0x3ed1a);

  // The consent dialog and the player's answer.
  DesktopConsent consent;
  // Each format has its own behaviour, public so that loads of one can be tuned without touching
  // the other.
  DesktopAdBehaviour interstitial, rewarded;

  bool IsSdkInitialized() override { return initialized_; }
  SdkStatus InitializeSdk(const MediationSdkConfiguration& configuration) override;
  void LoadInterstitialPluginsForAdUnits(const std::vector<std::string>&) override {}
  void LoadRewardedVideoPluginsForAdUnits(const std::vector<std::string>&) override {}
  void LoadBannerPluginsForAdUnits(const std::vector<std::string>&) override {}
  SdkStatus RequestInterstitialAd(std::string_view adUnitId, std::string_view, std::string_view) override;
  SdkStatus ShowInterstitialAd(std::string_view adUnitId) override;
  SdkStatus RequestRewardedVideo(std::string_view adUnitId, double, double) override;
  SdkAnswer<bool> HasRewardedVideo(std::string_view adUnitId) override;
  SdkStatus ShowRewardedVideo(std::string_view adUnitId) override;
  // The answer is the same single reward for any unit, so SelectReward has no choice to remember
  // and ignores its arguments.
  std::vector<MediationReward> GetAvailableRewards(std::string_view) override { return {{"reward", 1}}; }
  void SelectReward(std::string_view, std::string_view, int) override {}
  // Banners are not drawn on the desktop: they never load.
  SdkStatus CreateBanner(std::string_view adUnitId, BannerPlacement) override;
  void ShowBanner(std::string_view, bool) override {}
  void DestroyBanner(std::string_view) override {}
  void RefreshBanner(std::string_view, std::string_view, std::string_view) override {}
  void ReportApplicationOpen(std::string_view) override {}
  void EnableLocationSupport(bool) override {}
  std::string GetSdkName() override { return kNetworkName; }
  std::optional<bool> IsGdprApplicable() override { return consent.IsGdprApplicable(); }
  bool ShouldShowConsentDialog() override { return consent.ShouldShowConsentDialog(); }
  void LoadConsentDialog() override { consent.LoadConsentDialog(); }
  bool IsConsentDialogReady() override { return consent.IsConsentDialogReady(); }
  void ShowConsentDialog() override { consent.ShowConsentDialog(); }
  bool CanCollectPersonalInfo() override { return consent.CanCollectPersonalInfo(); }
  MediationConsentStatus CurrentConsentStatus() override { return consent.Status(); }
  void GrantConsent() override { consent.GrantConsent(); }
  void RevokeConsent() override { consent.RevokeConsent(); }
  // Consent handlers are kept by `consent`, apart from `callbacks_`, so subscribing to one set
  // leaves the other as it was.
  void SubscribeConsentEvents(MediationConsentCallbacks callbacks) override { consent.Subscribe(std::move(callbacks)); }
  // Replaces the whole set: handlers from an earlier subscription are dropped, not merged.
  void SubscribeEvents(MediationCallbacks callbacks) override { callbacks_ = std::move(callbacks); }
  void Pump() override;

 private:
  struct Pending {
    std::string unit;
    bool rewarded;
    double at;
  };
  using Loaded = std::map<std::string, double, std::less<>>;  // unit → expiry time
  SdkStatus Request(std::string_view unit, bool rewarded);
  SdkStatus Show(std::string_view unit, bool rewarded);
  void Settle(double now);
  template <class Member, class... A>
  void Queue(Member member, A... args) {
    // The arguments are copied into the closure, so pass types that own their data; a string_view
    // would still point at the caller's text when the event is raised. The handler is looked up
    // when the closure runs, so an event queued before a new SubscribeEvents goes to the new
    // handler, and an unset handler is skipped.
    queue_.push_back([this, member, args...] {
      if (auto& fn = callbacks_.*member) fn(args...);
    });
  }

  // Not owned: this class declares no destructor to free it, so the player has to be kept alive
  // elsewhere.
  AdPlayer* player_;
  std::function<double()> clock_;
  engine::Random random_;
  bool initialized_ = false;
  MediationCallbacks callbacks_;
  std::vector<Pending> pending_;
  // One map per format, so the same unit id can be loaded in both, but holds at most one expiry
  // time in each. The transparent comparator lets a string_view be looked up without building a
  // string.
  Loaded loadedInterstitials_, loadedRewarded_;
  std::vector<std::function<void()>> queue_, raising_;
};

}  // namespace packages::sdk
