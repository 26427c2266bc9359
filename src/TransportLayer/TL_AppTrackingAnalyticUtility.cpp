#include "TransportLayer/TL_AppTrackingAnalyticUtility.h"

#include "engine/core/Locator.h"
#include "engine/services/Prefs.h"

namespace Quillmoor::TransportLayer {
namespace {

void Increment(const char* key) {
  if (engine::Prefs* prefs = engine::Locator<engine::Prefs>::Get()) prefs->SetInt(key, prefs->GetInt(key, 0) + 1);
}

int Read(const char* key) {
  const engine::Prefs* prefs = engine::Locator<engine::Prefs>::Get();
  return prefs ? prefs->GetInt(key, 0) : 0;
}

}  // namespace

int TL_AppTrackingAnalyticUtility::TL_AD_INT_COUNT() { return Read(kInterstitialCountKey); }
int TL_AppTrackingAnalyticUtility::TL_AD_REW_COUNT() { return Read(kRewardedCountKey); }
void TL_AppTrackingAnalyticUtility::SetInterstitialAdCount() { Increment(kInterstitialCountKey); }
void TL_AppTrackingAnalyticUtility::SetRewardedAdCount() { Increment(kRewardedCountKey); }

}  // namespace Quillmoor::TransportLayer
