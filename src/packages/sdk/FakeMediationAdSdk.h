/*
 * Separates the three things a test needs: `calls` shows what was asked, `failing` decides the
 * returned status, and public fields supply the answers to queries. Requests never raise events by
 * themselves; the test queues them with Queue or QueueConsent and Pump delivers them. Most queries
 * leave no line in `calls`, so polling does not disturb the expected sequence.
 */
#pragma once
// A scriptable mediation SDK (tests): records every call in order as a text
// line, answers failures the test names, and queues the callbacks the test
// raises until Pump(), as the real SDK does.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "packages/sdk/MediationAdSdk.h"

namespace packages::sdk {

class FakeMediationAdSdk final : public MediationAdSdk {
 public:
  std::vector<std::string> calls;
  // Call name → failure message for every such call while set.
  std::map<std::string, std::string, std::less<>> failing;
  // InitializeSdk does not change this; the test sets it when the SDK should count as started.
  bool initialized = false;
  bool hasRewarded = false;
  std::vector<MediationReward> rewards;
  MediationSdkConfiguration lastConfiguration;
  MediationCallbacks callbacks;
  // Counts SubscribeEvents calls only, so a test can notice a repeated subscription; consent
  // subscriptions are not counted.
  int subscriptions = 0;
  std::optional<bool> gdprApplies = true;
  bool consentReady = false;
  MediationConsentStatus consentStatus = MediationConsentStatus::Unknown;
  MediationConsentCallbacks consentCallbacks;
  // Told of every recorded call as it is made (to see what held at that moment).
  std::function<void(const std::string&)> onCall;

  bool IsSdkInitialized() override { return initialized; }
  SdkStatus InitializeSdk(const MediationSdkConfiguration& c) override {
    // Stored before the answer is chosen, so the configuration can be inspected even when the call
    // is set to fail.
    lastConfiguration = c;
    Record(fmt::format("InitializeSdk({})", c.adUnitId));
    return Answer("InitializeSdk");
  }
  void LoadInterstitialPluginsForAdUnits(const std::vector<std::string>& ids) override {
    Record(fmt::format("LoadInterstitialPlugins({})", fmt::join(ids, ",")));
  }
  void LoadRewardedVideoPluginsForAdUnits(const std::vector<std::string>& ids) override {
    Record(fmt::format("LoadRewardedVideoPlugins({})", fmt::join(ids, ",")));
  }
  void LoadBannerPluginsForAdUnits(const std::vector<std::string>& ids) override {
    Record(fmt::format("LoadBannerPlugins({})", fmt::join(ids, ",")));
  }
  // Only the unit id is recorded; the other two arguments are dropped, so a test cannot check them
  // through `calls`.
  SdkStatus RequestInterstitialAd(std::string_view id, std::string_view, std::string_view) override {
    Record(fmt::format("RequestInterstitialAd({})", id));
    return Answer("RequestInterstitialAd");
  }
  SdkStatus ShowInterstitialAd(std::string_view id) override {
    Record(fmt::format("ShowInterstitialAd({})", id));
    return Answer("ShowInterstitialAd");
  }
  SdkStatus RequestRewardedVideo(std::string_view id, double lat, double lon) override {
    Record(fmt::format("RequestRewardedVideo({},{},{})", id, lat, lon));
    return Answer("RequestRewardedVideo");
  }
  // Can be made to fail through `failing` but leaves no line in `calls`. `hasRewarded` is passed
  // along even with a failed status.
  SdkAnswer<bool> HasRewardedVideo(std::string_view) override { return {Answer("HasRewardedVideo"), hasRewarded}; }
  SdkStatus ShowRewardedVideo(std::string_view id) override {
    Record(fmt::format("ShowRewardedVideo({})", id));
    return Answer("ShowRewardedVideo");
  }
  std::vector<MediationReward> GetAvailableRewards(std::string_view) override { return rewards; }
  void SelectReward(std::string_view id, std::string_view label, int amount) override {
    Record(fmt::format("SelectReward({},{},{})", id, label, amount));
  }
  SdkStatus CreateBanner(std::string_view id, BannerPlacement p) override {
    // The placement is recorded as its enum number, so reordering BannerPlacement would change the
    // expected lines.
    Record(fmt::format("CreateBanner({},{})", id, static_cast<int>(p)));
    return Answer("CreateBanner");
  }
  void ShowBanner(std::string_view id, bool visible) override { Record(fmt::format("ShowBanner({},{})", id, visible)); }
  void DestroyBanner(std::string_view id) override { Record(fmt::format("DestroyBanner({})", id)); }
  void RefreshBanner(std::string_view id, std::string_view k, std::string_view) override {
    Record(fmt::format("RefreshBanner({},{})", id, k));
  }
  void ReportApplicationOpen(std::string_view id) override { Record(fmt::format("ReportApplicationOpen({})", id)); }
  void EnableLocationSupport(bool on) override { Record(fmt::format("EnableLocationSupport({})", on)); }
  std::string GetSdkName() override { return "FakeMediation"; }
  std::optional<bool> IsGdprApplicable() override { return gdprApplies; }
  bool ShouldShowConsentDialog() override {
    // An unknown GDPR answer counts as applicable. With nullopt and status Unknown the dialog
    // should show and CanCollectPersonalInfo is false; with false the dialog is not needed and
    // collecting is allowed whatever the status.
    return gdprApplies.value_or(true) && consentStatus == MediationConsentStatus::Unknown;
  }
  void LoadConsentDialog() override { Record("LoadConsentDialog"); }
  bool IsConsentDialogReady() override { return consentReady; }
  void ShowConsentDialog() override { Record("ShowConsentDialog"); }
  bool CanCollectPersonalInfo() override {
    return !gdprApplies.value_or(true) || consentStatus == MediationConsentStatus::Consented;
  }
  MediationConsentStatus CurrentConsentStatus() override { return consentStatus; }
  void GrantConsent() override {
    // Recorded before the status changes, so `onCall` still sees the old status. No consent event
    // is queued; a test that wants one calls QueueConsent.
    Record("GrantConsent");
    consentStatus = MediationConsentStatus::Consented;
  }
  void RevokeConsent() override {
    Record("RevokeConsent");
    consentStatus = MediationConsentStatus::Denied;
  }
  void SubscribeConsentEvents(MediationConsentCallbacks c) override { consentCallbacks = std::move(c); }

  void SubscribeEvents(MediationCallbacks c) override {
    callbacks = std::move(c);
    ++subscriptions;
  }
  void Pump() override {
    // Runs until the queue is empty, so an event queued by a handler is raised in the same pump. A
    // handler that always queues another event would keep this loop from ending.
    while (!queue_.empty()) {
      // The entry leaves the queue before it runs, so a handler may queue more events or pump
      // again without the same event being raised twice.
      auto raise = std::move(queue_.front());
      queue_.pop_front();
      raise();
    }
  }

  // Queues a callback by its member, raised on the next Pump().
  template <class Member, class... A>
  void Queue(Member member, A... args) {
    // Arguments are held by value, while the handler is read from `callbacks` only when raised: a
    // test may queue an event first and subscribe afterwards. An unset handler is skipped.
    queue_.push_back([this, member, args...] {
      if (auto& fn = callbacks.*member) fn(args...);
    });
  }
  // The same for a consent callback.
  template <class Member, class... A>
  void QueueConsent(Member member, A... args) {
    queue_.push_back([this, member, args...] {
      if (auto& fn = consentCallbacks.*member) fn(args...);
    });
  }

 private:
  void Record(std::string line) {
    // Runs before the line is appended, so inside `onCall` the list holds only the earlier calls.
    // The line can be moved only after this.
    if (onCall) onCall(line);
    calls.push_back(std::move(line));
  }
  SdkStatus Answer(std::string_view call) const {
    // The key is the bare call name without arguments: "ShowInterstitialAd" fails that call for
    // every unit, while "ShowInterstitialAd(a)" matches nothing. Calls that return no status never
    // look here.
    const auto it = failing.find(call);
    return it == failing.end() ? SdkStatus::Ok() : SdkStatus::Fail(it->second);
  }
  std::deque<std::function<void()>> queue_;
};

}  // namespace packages::sdk
