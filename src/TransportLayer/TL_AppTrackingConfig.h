#pragma once
// The ad-goal settings: the attribution tokens of the three goals, the
// points each shown ad earns and the cumulative points at which the goals
// are reached. Read from assets/scene/TL_AppTrackingConfig.json; every field
// is required, and the thresholds must be at most three (one per token),
// positive and ascending, or a goal would be skipped or sent twice.
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/JsonDataFile.h"

namespace Quillmoor::TransportLayer {

inline constexpr const char* kTL_AppTrackingConfigFile = "scene/TL_AppTrackingConfig.json";

struct TL_AppTrackingConfig {
  std::string AdGoal1ID, AdGoal2ID, AdGoal3ID;
  int InterstitialPoint = 10;
  int RewardedPoint = 25;
  std::vector<int> GoalThresholdArray = {250, 400, 600};
};

engine::DataFileResult<TL_AppTrackingConfig> ParseTL_AppTrackingConfig(std::string_view text, std::string_view source);
engine::DataFileResult<TL_AppTrackingConfig> LoadTL_AppTrackingConfig(const std::string& path);

}  // namespace Quillmoor::TransportLayer
