/*
 * Turns placements into fixed text and stamps a static time from the running game's clock when an
 * interstitial event arrives.
 */
#include "screens/AdUtilities.h"

#include "match/GameManager.h"
#include "engine/core/Scene.h"

namespace vorple {

std::string_view AdUtilities::ToString(RewardedAd placement) {
  switch (placement) {
    case RewardedAd::RewardedSkin: return "RewardedSkin";
    case RewardedAd::TrySkin: return "TrySkin";
    case RewardedAd::StartLonger: return "StartLonger";
    case RewardedAd::Revive: return "Revive";
  }
  // Reached only by a value outside the enum, such as one cast from an int.
  return "RewardedSkin";
}

// Without a GameManager there is no clock to read, so the previous time stays.
void AdUtilities::HandleInterstitialAdShow(const std::string&, Quillmoor::TransportLayer::AdResult) {
  // Whatever the result: the pacing counts from the event.
  if (const GameManager* gm = GameManager::Instance())
    LastAdShowTime = static_cast<float>(gm->GetScene().GetTime().GameTime());
}

void AdUtilities::HandleRewardedAdShow(const std::string&, const std::string&, Quillmoor::TransportLayer::AdResult) {}

}  // namespace vorple
