/*
 * Records calls to the ad and analytics interfaces as text lines and lets a test decide what the
 * ad calls report. A show on FakeAdManager logs its line and then raises the matching event with
 * the result the test chose; FakeAnalyticManager formats events into lines and can pass them to a
 * hook. ScopedFacade puts the fakes in the static slots of TransportLayer, fills in the ad units,
 * and undoes the setup when it goes out of scope. Both fakes share CallLog as their record, so
 * tests compare exact strings.
 */
#pragma once
// Scriptable stand-ins for the service layer's adapters, and a scope that
// installs them as the root's static members and clears them afterwards.
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "TransportLayer/Ads/IAdManager.h"
#include "TransportLayer/Ads/IUnityAdsManager.h"
#include "TransportLayer/Analytics/IAnalyticManager.h"
#include "TransportLayer/TL_AdUtility.h"
#include "TransportLayer/TransportLayer.h"
#include "packages/sdk/FakeAnalyticsBackends.h"

namespace testing_support {

namespace tl = Quillmoor::TransportLayer;

// Every call as a line: "name(args)".
struct CallLog {
  // Lines stay in call order and repeats are kept, so order and counts can be checked here
  // directly.
  std::vector<std::string> calls;
  template <class... A>
  void Add(fmt::format_string<A...> f, A&&... a) {
    calls.push_back(fmt::format(f, std::forward<A>(a)...));
  }
  // Compares the whole line, arguments included: after Add("Restart") a search for "Rest" finds
  // nothing.
  bool Has(std::string_view line) const {
    for (const auto& c : calls)
      if (c == line) return true;
    return false;
  }
};

// Calls with an empty body leave no line in the log, so a missing HideBanner line, for instance,
// proves nothing.
class FakeAdManager final : public tl::IAdManager {
 public:
  CallLog log;
  // The ready flags answer for every ad id alike. The shows neither check nor clear them, so a
  // show raises its event even while its flag is false.
  bool rewardedReady = false;
  bool interstitialReady = false;
  // Results raised at once by the shows.
  tl::AdResult rewardedResult = tl::AdResult::REWARD;
  // Each result is read when the show runs, so a test sets it before the call that leads to the
  // show.
  tl::AdResult interstitialResult = tl::AdResult::CLOSE;

  void InitializeMoPub(engine::Component*, const tl::MoPubAdManagerConfig&, bool consent) override {
    log.Add("InitializeMoPub({})", consent);
  }
  void InitializeUnityAds(engine::Component*, const tl::UnityAdsManagerConfig&) override { log.Add("InitializeUnityAds"); }
  // Both SDKs report themselves initialized from the start, whether or not an Initialize call came
  // first.
  bool IsMoPubSdkInitialized() override { return true; }
  bool IsUnityAdsSdkInitialized() override { return true; }
  void ReportApplicationOpen(std::string_view) override {}
  void SetUnityAdsStatus(bool e) override { log.Add("SetUnityAdsStatus({})", e); }
  void SetMopubStatus(bool e) override { log.Add("SetMopubStatus({})", e); }
  void Restart() override { log.Add("Restart"); }
  void CreateBanner(std::string_view id, tl::AdPosition, tl::BannerType) override { log.Add("CreateBanner({})", id); }
  // Stays false even after CreateBanner, which only writes its line.
  bool IsBannerReady(std::string_view) override { return false; }
  bool IsBannerShown(std::string_view) override { return false; }
  void ShowBanner(std::string_view) override {}
  void HideBanner(std::string_view) override {}
  void DestroyBanner(std::string_view) override {}
  bool IsBannerEnabled() override { return true; }
  void DisableBanner() override {}
  void EnableBanner() override {}
  // The numbers are joined with commas: {5, 10} is logged as "SetInterstitialParameters(5,10)".
  void SetInterstitialParameters(const std::vector<int>& s) override {
    log.Add("SetInterstitialParameters({})", fmt::join(s, ","));
  }
  void RequestInterstitialAd(std::string_view id) override { log.Add("RequestInterstitialAd({})", id); }
  void ShowInterstitialAd(std::string_view id) override {
    log.Add("ShowInterstitialAd({})", id);
    // Raised after the line is logged, so a listener that looks at the log already finds this show
    // in it.
    OnInterstitialShowEvent.Invoke(std::string(id), interstitialResult);
  }
  bool IsInterstitialReady(std::string_view) override { return interstitialReady; }
  void DisableInterstitial() override {}
  void EnableInterstitial() override {}
  bool IsInterstitialEnabled() override { return true; }
  void SetRewardedVideoParameters(const std::vector<int>& s) override {
    log.Add("SetRewardedVideoParameters({})", fmt::join(s, ","));
  }
  void RequestRewardedVideo(std::string_view id) override { log.Add("RequestRewardedVideo({})", id); }
  void ShowRewardedVideo(std::string_view id, std::string_view from) override {
    log.Add("ShowRewardedVideo({},{})", id, from);
    // The id and the origin go back to the listeners unchanged, together with the chosen result.
    OnRewardedVideoShowEvent.Invoke(std::string(id), std::string(from), rewardedResult);
  }
  bool HasRewardedVideo(std::string_view) override { return rewardedReady; }
  std::vector<tl::Reward> GetAvailableRewards(std::string_view) override { return {}; }
  void SelectReward(std::string_view, const tl::Reward&) override {}
};

// Records every analytics call; `live` plays the consent gate.
class FakeAnalyticManager final : public tl::IAnalyticManager {
 public:
  CallLog log;
  // The flags only answer the two queries. Events are recorded whatever they hold, so one sent
  // before Initialize or after DisableAnalytics still gets its line.
  bool initialized = false, enabled = false;
  std::function<void(const std::string&)> onCall;  // hears each call as it is logged

  void Initialize() override {
    initialized = true;
    log.Add("Initialize");
  }
  bool IsInitialized() override { return initialized; }
  void EnableAnalytics() override {
    enabled = true;
    log.Add("Enable");
  }
  void DisableAnalytics() override {
    enabled = false;
    log.Add("Disable");
  }
  bool IsEnabled() override { return enabled; }
  // Platforms appear in brackets in the order given, and an empty list gives "SendEvent(name,[])".
  void SendEvent(std::string_view name, std::span<const tl::AnalyticPlatform> platforms) override {
    std::string p;
    for (auto x : platforms) p += fmt::format("{}{}", p.empty() ? "" : ",", tl::ToString(x));
    Add(fmt::format("SendEvent({},[{}])", name, p));
  }
  void SendEvent(std::string_view name, float value) override { Add(fmt::format("SendEvent({},{})", name, value)); }
  void SendEvent(std::string_view label, tl::AnalyticsParameters ps) override {
    // In the format string "{{" and "}}" stand for literal braces, so the line reads
    // "SendEvent(label,{key=value})".
    Add(fmt::format("SendEvent({},{{{}}})", label, Params(ps)));
  }
  void SendEvent(std::string_view label, tl::AnalyticsParameters ps, float value) override {
    Add(fmt::format("SendEvent({},{{{}}},{})", label, Params(ps), value));
  }
  // The bucket table is left out of the line: what is logged is the raw value, not the bucket it
  // falls in. The numbered variants below do the same.
  void SetCustomDimension(std::string_view label, float value, tl::BucketTable) override {
    Add(fmt::format("SetCustomDimension({},{})", label, value));
  }
  void SetCustomDimension01(float value, tl::BucketTable) override { Add(fmt::format("SetCustomDimension01({})", value)); }
  void SetCustomDimension02(float value, tl::BucketTable) override { Add(fmt::format("SetCustomDimension02({})", value)); }
  void SetCustomDimension03(float value, tl::BucketTable) override { Add(fmt::format("SetCustomDimension03({})", value)); }
  void SetUserProperty(std::string_view label, int value, std::span<const int>) override {
    Add(fmt::format("SetUserProperty({},{})", label, value));
  }
  void SetUserProperty(std::string_view label, std::string_view value) override {
    Add(fmt::format("SetUserProperty({},{})", label, value));
  }
  void OnApplicationPause(bool paused) override { log.Add("OnApplicationPause({})", paused); }

 private:
  // Keeps the caller's order and puts commas only between pairs; no parameters give an empty
  // string.
  static std::string Params(tl::AnalyticsParameters ps) {
    std::string s;
    for (const auto& p : ps) s += fmt::format("{}{}={}", s.empty() ? "" : ",", p.key, packages::sdk::DescribeValue(p.value));
    return s;
  }
  // Logs first and calls the hook second, handing over the local string, so a hook may change
  // log.calls without losing its argument. Initialize, EnableAnalytics, DisableAnalytics and
  // OnApplicationPause write to the log directly and do not reach the hook.
  void Add(std::string line) {
    log.calls.push_back(line);
    if (onCall) onCall(line);
  }
};

// Installs an ad facade (and optionally analytics) as the root's static
// members, with one unit of each format in the mediation config, for one
// test's scope.
class ScopedFacade {
 public:
  // The pointers are not owned, so declare the fakes before the scope to have them outlive it.
  // Leaving out analytics sets that slot to null.
  explicit ScopedFacade(tl::IAdManager* ads, tl::IAnalyticManager* analytics = nullptr) {
    tl::TransportLayer::AdManager = ads;
    tl::TransportLayer::AnalyticManager = analytics;
    tl::MoPubAdManagerConfig& c = tl::TransportLayer::MoPubAdManagerConfig;
    // Assignment replaces the whole list. Earlier lists and managers are not saved, so scopes
    // should not be nested.
    c.InterstitialAdUnits = {{"int", "int-unit"}};
    c.RewardedAdUnits = {{"rew", "rew-unit"}};
    c.BannerAdUnits = {{"ban", "ban-unit"}};
  }
  // The watched events are reached without an object and outlive the test. Their listeners go
  // here, since one that captured a test's locals would otherwise be called in a later test.
  ~ScopedFacade() {
    tl::TransportLayer::Uninstall();
    tl::TL_AdUtility::Reset();
    tl::TL_AdUtility::OnRewardedAdWatched.RemoveAllListeners();
    tl::TL_AdUtility::OnInterstitialAdWatched.RemoveAllListeners();
  }
  ScopedFacade(const ScopedFacade&) = delete;
  ScopedFacade& operator=(const ScopedFacade&) = delete;
};

}  // namespace testing_support
