#include "screens/SocialPlatformUtilities.h"

#include "screens/ServiceDoors.h"

namespace vorple {

void SocialPlatformUtilities::SetBoardIds(const LeaderboardIds& ids) {
  leaderboardLongestVorple = ids.leaderboardLongestVorple;
  leaderboardSurvivalTime = ids.leaderboardSurvivalTime;
  leaderboardKills = ids.leaderboardKills;
}

void SocialPlatformUtilities::ShowLeaderboard() {
  if (ServiceDoors::IsAuthenticated()) ServiceDoors::ShowLeaderboards();
  else ServiceDoors::Authenticate(SocialPlatformManager_AuthenticateCallback);
}

void SocialPlatformUtilities::SocialPlatformManager_AuthenticateCallback(bool success) {
  if (success) ServiceDoors::ShowLeaderboards();
}

namespace {

void Report(int value, const std::string& board) {
  if (ServiceDoors::IsAuthenticated()) ServiceDoors::ReportScore(value, board);
}

}  // namespace

void SocialPlatformUtilities::SendLongestVorple(int score) { Report(score, leaderboardLongestVorple); }
void SocialPlatformUtilities::SendBestSurviveTime(int surviveTime) { Report(surviveTime, leaderboardSurvivalTime); }
void SocialPlatformUtilities::SendBestKillCount(int killCount) { Report(killCount, leaderboardKills); }

}  // namespace vorple
