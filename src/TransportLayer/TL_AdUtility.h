#pragma once
// The game-facing ad utility. No ad network is wired yet: no rewarded ad is
// ready unless a caller (a test, a scripted run) says one is, so a match goes
// straight to the death screen.
#include <string_view>

namespace Quillmoor::TransportLayer {

class TL_AdUtility {
 public:
  static bool HasRewardedVideo() { return rewardedVideoReady; }
  static void ShowRewardedAd(std::string_view /*from*/) {}
  static void RequestRewardedAd() {}

  static inline bool rewardedVideoReady = false;
};

}  // namespace Quillmoor::TransportLayer
