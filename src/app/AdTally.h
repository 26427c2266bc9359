#pragma once
// The ad results of one headless run, by format and result, as the game
// heard them from the ad facade: the summary's "ads" line, so a run can be
// checked for the ads it played whatever the analytics consent allowed.
#include <array>
#include <string>

#include "TransportLayer/Ads/AdTypes.h"
#include "engine/core/Event.h"

namespace vorple::app {

class AdTally {
 public:
  // Listens to the installed facade, if there is one, until destroyed.
  AdTally();
  ~AdTally();
  AdTally(const AdTally&) = delete;
  AdTally& operator=(const AdTally&) = delete;

  // "ads rewarded_REWARD=1 rewarded_CLOSE=0 rewarded_ERROR=0 interstitial_CLOSE=2 interstitial_ERROR=0\n"
  std::string Line() const;

 private:
  using Counts = std::array<int, 4>;  // by AdResult
  Counts rewarded_{}, interstitial_{};
  bool listening_ = false;
  engine::Event<const std::string&, const std::string&, Quillmoor::TransportLayer::AdResult>::Token rewardedToken_{};
  engine::Event<const std::string&, Quillmoor::TransportLayer::AdResult>::Token interstitialToken_{};
};

}  // namespace vorple::app
