#pragma once
// The game's thin door to game services: the leaderboard view (signing in
// first when needed) and new bests reported to the three boards. A best made
// while signed out is dropped, not kept for later.
#include <string>

#include "screens/LeaderboardIds.h"

namespace vorple {

class SocialPlatformUtilities {
 public:
  // Board ids, from leaderboards.json.
  static inline std::string leaderboardLongestVorple = LeaderboardIds{}.leaderboardLongestVorple;
  static inline std::string leaderboardSurvivalTime = LeaderboardIds{}.leaderboardSurvivalTime;
  static inline std::string leaderboardKills = LeaderboardIds{}.leaderboardKills;

  static void SetBoardIds(const LeaderboardIds& ids);

  static void ShowLeaderboard();
  static void SendLongestVorple(int score);
  static void SendBestSurviveTime(int surviveTime);
  static void SendBestKillCount(int killCount);
  static void SocialPlatformManager_AuthenticateCallback(bool success);
};

}  // namespace vorple
