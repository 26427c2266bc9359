/*
 * Polls two keys each frame and asks the ad utility to show a rewarded or an interstitial ad;
 * without an input service it does nothing.
 */
#include "app/DevAdKeys.h"

#include "TransportLayer/TL_AdUtility.h"
#include "engine/core/Locator.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace vorple::app {

using Quillmoor::TransportLayer::TL_AdUtility;

void DevAdKeys::Update() {
  const engine::Input* in = engine::Locator<engine::Input>::Get();
  if (!in) return;
  if (in->GetKeyDown(engine::Key::F9)) {
    // Only the log line depends on readiness; the show call below is made either way.
    if (!TL_AdUtility::HasRewardedVideo()) engine::Log::Info("F9: no test rewarded ad loaded yet; one was requested");
    TL_AdUtility::ShowRewardedAd("DevTest");
  }
  if (in->GetKeyDown(engine::Key::F10)) {
    if (!TL_AdUtility::IsInterstitialReady())
      engine::Log::Info("F10: no test interstitial loaded yet; one was requested");
    TL_AdUtility::ShowInterstitialAd();
  }
}

}  // namespace vorple::app
