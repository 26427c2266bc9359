/*
 * Connects the ad facade's show events to the ad utility for as long as this object lives, and
 * starts the first ad requests as a routine. Only the registered instance does either.
 */
#include "TransportLayer/TransportLayerUtilityManager.h"

#include "TransportLayer/TL_AdUtility.h"
#include "TransportLayer/TransportLayer.h"
#include "engine/core/SceneObject.h"

namespace Quillmoor::TransportLayer {

void TransportLayerUtilityManager::Awake() {
  if (!RegisterInstance()) return;
  Object().SetName("TransportLayerUtilityManager");
  IAdManager* ads = TransportLayer::AdManager;
  if (!ads) return;
  rewarded_ = ads->OnRewardedVideoShowEvent.AddListener(&TL_AdUtility::HandleRewardedAdShow);
  interstitial_ = ads->OnInterstitialShowEvent.AddListener(&TL_AdUtility::HandleInterstitialAdShow);
  // Marks both tokens as real; OnDestroy must not hand back default ones.
  subscribed_ = true;
}

void TransportLayerUtilityManager::Start() {
  if (IsInstance()) StartRoutine(TL_AdUtility::InitialAdRequestRoutine());
}

void TransportLayerUtilityManager::OnDestroy() {
  if (!IsInstance() || !subscribed_) return;
  subscribed_ = false;
  // Looked up again, since the facade may have been cleared after Awake.
  if (IAdManager* ads = TransportLayer::AdManager) {
    ads->OnRewardedVideoShowEvent.RemoveListener(rewarded_);
    ads->OnInterstitialShowEvent.RemoveListener(interstitial_);
  }
}

}  // namespace Quillmoor::TransportLayer
