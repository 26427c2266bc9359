/*
 * Sits between the game and the ad manager, working with the first unit configured for each
 * format. Showing a rewarded or interstitial ad when none is ready requests one and shows nothing,
 * so the caller has to ask again; the two show handlers tell listeners and request the next ad.
 * FirstUnit is the shared gate: it returns null both without an ad manager and without a unit, so
 * a non-null result also means Ads() can be dereferenced.
 */
#include "TransportLayer/TL_AdUtility.h"

#include <array>

#include "TransportLayer/TL_AppTrackingAnalyticUtility.h"
#include "TransportLayer/TransportLayer.h"
#include "engine/core/Log.h"

namespace Quillmoor::TransportLayer {
namespace {

// The values index warned and kNames, so their order must match the names; Count sizes the array.
enum class Format { Interstitial = 0, Rewarded, Banner, Count };
std::array<bool, static_cast<size_t>(Format::Count)> warned{};

IAdManager* Ads() { return TransportLayer::AdManager; }

// The first configured unit of a format, or null (with one warning per
// format) when the config has none. Without a service layer there is
// nothing to warn about.
const std::string* FirstUnit(Format format) {
  if (!Ads()) return nullptr;
  const MoPubAdManagerConfig& config = TransportLayer::MoPubAdManagerConfig;
  const std::vector<AdInfo>& units = format == Format::Interstitial ? config.InterstitialAdUnits
                                     : format == Format::Rewarded   ? config.RewardedAdUnits
                                                                    : config.BannerAdUnits;
  // Points into the shared config, so it holds only until that unit list changes.
  if (!units.empty()) return &units.front().id;
  bool& once = warned[static_cast<size_t>(format)];
  if (!once) {
    once = true;
    static constexpr const char* kNames[] = {"InterstitialAdUnits", "RewardedAdUnits", "BannerAdUnits"};
    engine::Log::Warning("TL_AdUtility: no ad unit in MoPubAdManagerConfig.{}; that format stays off",
                         kNames[static_cast<size_t>(format)]);
  }
  return nullptr;
}

}  // namespace

void TL_AdUtility::RequestRewardedAd() {
  if (const std::string* unit = FirstUnit(Format::Rewarded); unit) Ads()->RequestRewardedVideo(*unit);
}

bool TL_AdUtility::HasRewardedVideo() {
  const std::string* unit = FirstUnit(Format::Rewarded);
  return unit && Ads()->HasRewardedVideo(*unit);
}

void TL_AdUtility::ShowRewardedAd(std::string_view from) {
  // Stored even when no ad is ready and nothing is shown.
  _from = from;
  if (!HasRewardedVideo()) {
    RequestRewardedAd();
    return;
  }
  // Counted just before the show call, so the count follows shows started with a ready ad, not ads
  // watched to the end.
  TL_AppTrackingAnalyticUtility::SetRewardedAdCount();
  // FirstUnit is dereferenced without a test because HasRewardedVideo has just found a unit.
  Ads()->ShowRewardedVideo(*FirstUnit(Format::Rewarded), from);
}

void TL_AdUtility::RequestInterstitialAd() {
  if (const std::string* unit = FirstUnit(Format::Interstitial); unit) Ads()->RequestInterstitialAd(*unit);
}

bool TL_AdUtility::IsInterstitialReady() {
  const std::string* unit = FirstUnit(Format::Interstitial);
  return unit && Ads()->IsInterstitialReady(*unit);
}

void TL_AdUtility::ShowInterstitialAd() {
  if (!IsInterstitialReady()) {
    RequestInterstitialAd();
    return;
  }
  TL_AppTrackingAnalyticUtility::SetInterstitialAdCount();
  Ads()->ShowInterstitialAd(*FirstUnit(Format::Interstitial));
}

void TL_AdUtility::RequestBanner() {
  if (const std::string* unit = FirstUnit(Format::Banner); unit)
    Ads()->CreateBanner(*unit, AdPosition::BottomCenter, BannerType::Size320x50);
}

void TL_AdUtility::ShowBanner() {
  const std::string* unit = FirstUnit(Format::Banner);
  if (!unit) return;
  if (Ads()->IsBannerReady(*unit)) Ads()->ShowBanner(*unit);
  else RequestBanner();
}

void TL_AdUtility::HideBanner() {
  const std::string* unit = FirstUnit(Format::Banner);
  if (unit && Ads()->IsBannerReady(*unit)) Ads()->HideBanner(*unit);
}

// Listeners hear the result first; the next ad is then requested whatever that result was.
void TL_AdUtility::HandleRewardedAdShow(const std::string& unitId, const std::string& from, AdResult result) {
  if (OnRewardedAdWatched.HasListeners()) OnRewardedAdWatched.Invoke(unitId, from, result);
  RequestRewardedAd();
}

void TL_AdUtility::HandleInterstitialAdShow(const std::string& unitId, AdResult result) {
  if (OnInterstitialAdWatched.HasListeners()) OnInterstitialAdWatched.Invoke(unitId, result);
  RequestInterstitialAd();
}

engine::Routine TL_AdUtility::InitialAdRequestRoutine() {
  // The first requests wait six seconds; the banner is not among them and needs its own call.
  co_await engine::WaitForSeconds{6.0f};
  RequestRewardedAd();
  RequestInterstitialAd();
}

// Clearing warned lets a format without a unit warn once more.
void TL_AdUtility::Reset() {
  _from.clear();
  warned.fill(false);
}

}  // namespace Quillmoor::TransportLayer
