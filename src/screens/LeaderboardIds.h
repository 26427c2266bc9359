#pragma once
// The game-services board ids of the build, from
// assets/scene/leaderboards.json: longest snake, survival time and kills.
// An id is 1 to 64 letters, digits, '_', '-' or '.'.
#include <string>
#include <string_view>

#include "engine/services/JsonDataFile.h"

namespace vorple {

struct LeaderboardIds {
  std::string leaderboardLongestVorple = "longest_vorple";
  std::string leaderboardSurvivalTime = "survival_time";
  std::string leaderboardKills = "kills";
};

using LeaderboardIdsLoadResult = engine::DataFileResult<LeaderboardIds>;

LeaderboardIdsLoadResult ParseLeaderboardIds(std::string_view text, std::string_view source);
LeaderboardIdsLoadResult LoadLeaderboardIdsFile(const std::string& path);

}  // namespace vorple
