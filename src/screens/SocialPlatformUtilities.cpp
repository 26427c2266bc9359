/*
 * Passes leaderboard requests to the platform manager held by the transport layer, fetching it
 * afresh when needed and doing nothing if there is none. Scores go out only while the player is
 * signed in, whereas asking to see the boards starts a sign-in whose callback then opens them.
 */
#include "screens/SocialPlatformUtilities.h"

#include "TransportLayer/TransportLayer.h"

namespace vorple {

void SocialPlatformUtilities::SetBoardIds(const LeaderboardIds& ids) {
  leaderboardLongestVorple = ids.leaderboardLongestVorple;
  leaderboardSurvivalTime = ids.leaderboardSurvivalTime;
  leaderboardKills = ids.leaderboardKills;
}

namespace {

Quillmoor::TransportLayer::ISocialPlatformManager* Services() {
  return Quillmoor::TransportLayer::TransportLayer::SocialPlatformManager;
}

void Report(int value, const std::string& board) {
  if (auto* services = Services(); services && services->IsAuthenticated()) services->ReportScore(value, board);
}

}  // namespace

void SocialPlatformUtilities::ShowLeaderboard() {
  auto* services = Services();
  if (!services) return;
  if (services->IsAuthenticated()) services->ShowLeaderboards();
  else services->Authenticate(SocialPlatformManager_AuthenticateCallback);
}

// Sign-in can answer later, so the manager is fetched and tested again here. An unsuccessful one
// ends without a view.
void SocialPlatformUtilities::SocialPlatformManager_AuthenticateCallback(bool success) {
  if (auto* services = Services(); success && services) services->ShowLeaderboards();
}

void SocialPlatformUtilities::SendLongestVorple(int score) { Report(score, leaderboardLongestVorple); }
void SocialPlatformUtilities::SendBestSurviveTime(int surviveTime) { Report(surviveTime, leaderboardSurvivalTime); }
void SocialPlatformUtilities::SendBestKillCount(int killCount) { Report(killCount, leaderboardKills); }

}  // namespace vorple
