/*
 * Counts ad show results by listening to the ad facade's two events from construction to
 * destruction, then prints the counts as one line. Without a facade at construction the counts
 * stay zero.
 */
#include "app/AdTally.h"

#include <fmt/format.h>

#include "TransportLayer/Ads/IAdManager.h"
#include "TransportLayer/TransportLayer.h"

namespace vorple::app {

namespace tl = Quillmoor::TransportLayer;

AdTally::AdTally() {
  tl::IAdManager* ads = tl::TransportLayer::AdManager;
  if (!ads) return;
  auto count = [](Counts& c, tl::AdResult r) {
    // The cast turns a negative result into a huge index, so this one test keeps out values on
    // both sides of 0 to 3.
    if (const auto i = static_cast<size_t>(r); i < c.size()) ++c[i];
  };
  // The listener holds this object's address, so it has to be removed before the tally goes away.
  rewardedToken_ = ads->OnRewardedVideoShowEvent.AddListener(
      [this, count](const std::string&, const std::string&, tl::AdResult r) { count(rewarded_, r); });
  interstitialToken_ =
      ads->OnInterstitialShowEvent.AddListener([this, count](const std::string&, tl::AdResult r) { count(interstitial_, r); });
  listening_ = true;
}

AdTally::~AdTally() {
  tl::IAdManager* ads = tl::TransportLayer::AdManager;
  if (!listening_ || !ads) return;
  ads->OnRewardedVideoShowEvent.RemoveListener(rewardedToken_);
  ads->OnInterstitialShowEvent.RemoveListener(interstitialToken_);
}

std::string AdTally::Line() const {
  // Unchecked, unlike the counting above: it is only called with the named results below.
  auto at = [](const Counts& c, tl::AdResult r) { return c[static_cast<size_t>(r)]; };
  return fmt::format("ads rewarded_REWARD={} rewarded_CLOSE={} rewarded_ERROR={} interstitial_CLOSE={} interstitial_ERROR={}\n",
                     at(rewarded_, tl::AdResult::REWARD), at(rewarded_, tl::AdResult::CLOSE),
                     at(rewarded_, tl::AdResult::ERROR), at(interstitial_, tl::AdResult::CLOSE),
                     at(interstitial_, tl::AdResult::ERROR));
}

}  // namespace vorple::app
