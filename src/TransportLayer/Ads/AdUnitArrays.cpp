/*
 * Turns the four lists of ad infos in a mediation config into plain id arrays and picks one
 * start-up id from them; an empty list gives an empty array.
 */
#include "TransportLayer/Ads/AdUnitArrays.h"

namespace Quillmoor::TransportLayer {
namespace {

AdUnitIds Ids(const std::vector<AdInfo>& units) {
  AdUnitIds ids;
  ids.reserve(units.size());
  for (const AdInfo& u : units) ids.push_back(u.id);
  return ids;
}

}  // namespace

AdUnitArrays AdUnitArrays::From(const MoPubAdManagerConfig& config) {
  return {Ids(config.InterstitialAdUnits), Ids(config.RewardedAdUnits), Ids(config.BannerAdUnits),
          Ids(config.RichMediaAdUnits)};
}

std::string AdUnitArrays::StartUpUnit() const {
  // With no interstitials and the rewarded ids r1 and r2, this gives r1.
  for (const AdUnitIds* ids : {&interstitial, &rewarded, &banner, &richMedia})
    if (!ids->empty()) return ids->front();
  return {};
}

}  // namespace Quillmoor::TransportLayer
