#pragma once
// The mediation ad SDK as the game's ad adapter drives it. Failing calls
// answer a status with a message and never throw. Callbacks are queued and
// raised by Pump(), which the frame loop calls once before the scene step,
// so no callback ever runs inside the call that caused it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace packages::sdk {

// The answer of an SDK call that can fail.
struct SdkStatus {
  bool ok = true;
  std::string message;
  static SdkStatus Ok() { return {}; }
  static SdkStatus Fail(std::string text) { return {false, std::move(text)}; }
};

// An answer with a value; `value` is meaningful only when `status.ok`.
template <class T>
struct SdkAnswer {
  SdkStatus status;
  T value{};
};

enum class MediationLogLevel { None = 0, Info = 1, Debug = 2 };

// Where a banner sits; the SDK's default size is always used.
enum class BannerPlacement { TopLeft = 0, TopCenter = 1, TopRight = 2, Centered = 3, BottomLeft = 4, BottomCenter = 5, BottomRight = 6 };

using MediationSettings = std::vector<std::pair<std::string, std::string>>;

struct MediationSdkConfiguration {
  std::string adUnitId;  // any unit of the app, used to start the SDK
  MediationLogLevel logLevel = MediationLogLevel::None;
  bool allowLegitimateInterest = true;
  std::string mediatedNetwork;          // the one mediated partner network
  MediationSettings mediatedNetworkSettings;  // e.g. {"npa", "1"}
};

struct MediationReward {
  std::string label;
  int amount = 0;
};

// The SDK's consent states, by number.
enum class MediationConsentStatus { Unknown = 0, Denied = 1, DoNotTrack = 2, PotentialWhitelist = 3, Consented = 4 };

// The consent callbacks, apart from the ad callbacks so that the consent
// adapter and the ad adapter each subscribe their own; an empty one is not called.
struct MediationConsentCallbacks {
  std::function<void()> dialogLoaded;
  std::function<void(const std::string&)> dialogFailed;  // (reason)
  std::function<void()> dialogShown;
  // (old status, new status, personal data may be collected)
  std::function<void(MediationConsentStatus, MediationConsentStatus, bool)> statusChanged;
};

// Every callback the SDK raises; an empty one is not called.
struct MediationCallbacks {
  using Unit = std::function<void(const std::string&)>;
  using UnitText = std::function<void(const std::string&, const std::string&)>;
  Unit initialized;
  std::function<void(const std::string&, float)> bannerLoaded;  // (unit, height)
  UnitText bannerFailed;
  Unit bannerClicked, bannerExpanded, bannerCollapsed;
  Unit interstitialLoaded;
  UnitText interstitialFailed;
  Unit interstitialShown, interstitialClicked, interstitialDismissed, interstitialExpired;
  Unit rewardedLoaded;
  UnitText rewardedFailed;
  Unit rewardedExpired, rewardedShown, rewardedClicked;
  UnitText rewardedFailedToPlay;
  std::function<void(const std::string&, const std::string&, float)> rewardedReceivedReward;  // (unit, label, amount)
  Unit rewardedClosed, rewardedLeavingApplication;
};

class MediationAdSdk {
 public:
  // The SDK's "no location" latitude and longitude.
  static constexpr double kNoLocation = 99999.0;

  virtual ~MediationAdSdk() = default;

  virtual bool IsSdkInitialized() = 0;
  virtual SdkStatus InitializeSdk(const MediationSdkConfiguration& configuration) = 0;
  virtual void LoadInterstitialPluginsForAdUnits(const std::vector<std::string>& adUnitIds) = 0;
  virtual void LoadRewardedVideoPluginsForAdUnits(const std::vector<std::string>& adUnitIds) = 0;
  virtual void LoadBannerPluginsForAdUnits(const std::vector<std::string>& adUnitIds) = 0;

  virtual SdkStatus RequestInterstitialAd(std::string_view adUnitId, std::string_view keywords, std::string_view userDataKeywords) = 0;
  virtual SdkStatus ShowInterstitialAd(std::string_view adUnitId) = 0;

  virtual SdkStatus RequestRewardedVideo(std::string_view adUnitId, double latitude, double longitude) = 0;
  virtual SdkAnswer<bool> HasRewardedVideo(std::string_view adUnitId) = 0;
  virtual SdkStatus ShowRewardedVideo(std::string_view adUnitId) = 0;
  virtual std::vector<MediationReward> GetAvailableRewards(std::string_view adUnitId) = 0;
  virtual void SelectReward(std::string_view adUnitId, std::string_view label, int amount) = 0;

  virtual SdkStatus CreateBanner(std::string_view adUnitId, BannerPlacement position) = 0;
  virtual void ShowBanner(std::string_view adUnitId, bool visible) = 0;
  virtual void DestroyBanner(std::string_view adUnitId) = 0;
  virtual void RefreshBanner(std::string_view adUnitId, std::string_view keywords, std::string_view userDataKeywords) = 0;

  virtual void ReportApplicationOpen(std::string_view appId) = 0;
  virtual void EnableLocationSupport(bool shouldUseLocation) = 0;
  virtual std::string GetSdkName() = 0;

  // Consent, for the consent adapter of the service layer.
  virtual std::optional<bool> IsGdprApplicable() = 0;  // empty: not known yet
  virtual bool ShouldShowConsentDialog() = 0;
  virtual void LoadConsentDialog() = 0;  // dialogLoaded or dialogFailed follows
  virtual bool IsConsentDialogReady() = 0;
  virtual void ShowConsentDialog() = 0;  // needs a loaded dialog; dialogShown, then statusChanged on the answer
  virtual bool CanCollectPersonalInfo() = 0;
  virtual MediationConsentStatus CurrentConsentStatus() = 0;
  // As the publisher's partner, for a choice the app asked itself.
  virtual void GrantConsent() = 0;
  virtual void RevokeConsent() = 0;
  // Replaces the subscribed consent callbacks.
  virtual void SubscribeConsentEvents(MediationConsentCallbacks callbacks) = 0;

  // Replaces the subscribed callbacks.
  virtual void SubscribeEvents(MediationCallbacks callbacks) = 0;
  // Raises the queued callbacks in the order they were queued.
  virtual void Pump() = 0;
};

}  // namespace packages::sdk
