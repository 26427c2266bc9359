#pragma once
// The game-facing ad utility. No ad network is wired yet, so no rewarded ad
// is ever ready and the match goes straight to the death screen.
#include <string_view>

namespace Quillmoor::TransportLayer {

class TL_AdUtility {
 public:
  static bool HasRewardedVideo() { return false; }
  static void ShowRewardedAd(std::string_view /*from*/) {}
  static void RequestRewardedAd() {}
};

}  // namespace Quillmoor::TransportLayer
