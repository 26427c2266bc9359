#pragma once
// Leaderboard reports. Game services arrive with the service layer; until
// then the scores are accepted and dropped.
namespace vorple {

class SocialPlatformUtilities {
 public:
  static void SendBestKillCount(int /*kills*/) {}
  static void SendBestSurviveTime(float /*seconds*/) {}
  static void SendLongestVorple(int /*tailLength*/) {}
};

}  // namespace vorple
