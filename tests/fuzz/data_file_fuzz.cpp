// The data-file reader with the loaders behind it: any bytes as the tuning
// file, the steering file, the desktop ads' behaviour and the ad-goal
// settings. Each is refused with a message naming the file, or accepted
// with every value inside its bounds; none may crash, throw or take long.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TransportLayer/TL_AppTrackingConfig.h"
#include "arena/AISteeringLoader.h"
#include "match/ValuesLoader.h"
#include "packages/sdk/DesktopAdsFile.h"

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto values = vorple::ParseValues(text, "values.json");
  if (!values.settings) {
    Require(values.error.rfind("values.json: ", 0) == 0);
  } else {
    const vorple::ValuesSettings& s = *values.settings;
    Require(s.aiCharacterCount >= 1 && s.aiCharacterCount <= 64 && s.aiHitBoxCount >= 1 && s.aiHitBoxCount <= 64);
    Require(s.initialCollectibleCount <= 20000 && s.generateCollectibleBatchSize <= 20000);
    Require(s.pointPerLength >= 1 && s.pointPerLength <= 1000 && s.initialCollectibleScore <= 1000);
    Require(s.offerMinLength <= s.offerMaxLength && s.aiInitialTailLengthMin <= s.aiInitialTailLengthMax &&
            s.aiAutoStretchTailMin <= s.aiAutoStretchTailMax && s.aiInitialTailLengthMax <= 1000);
    Require(!s.difficultySettings.empty() && s.difficultySettings.size() <= 64);
  }
  const auto steering = vorple::ParseAISteering(text, "steering.json");
  if (!steering.settings) Require(steering.error.rfind("steering.json: ", 0) == 0);
  if (const auto ads = packages::sdk::ParseDesktopAds(text, "desktop_ads.json"); !ads.settings) {
    Require(ads.error.rfind("desktop_ads.json: ", 0) == 0);
  } else {
    for (const auto* b : {&ads.settings->mediation.rewarded, &ads.settings->secondNetwork.interstitial})
      Require(b->fill >= 0 && b->fill <= 1 && b->loadMin <= b->loadMax && b->expireSeconds > 0);
  }
  if (const auto goals = Quillmoor::TransportLayer::ParseTL_AppTrackingConfig(text, "goals.json"); !goals.settings) {
    Require(goals.error.rfind("goals.json: ", 0) == 0);
  } else {
    const auto& t = goals.settings->GoalThresholdArray;
    Require(t.size() <= 3);
    for (size_t i = 0; i < t.size(); ++i) Require(t[i] > 0 && (i == 0 || t[i] > t[i - 1]));
  }
  return 0;
}
