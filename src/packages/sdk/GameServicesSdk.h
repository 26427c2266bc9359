#pragma once
// What the game-services adapter needs of a game-services platform: a debug
// log switch, becoming the engine's social platform, the local user's
// sign-in and its state, score, progress and step reports, the two views
// and signing out. Every completion arrives later (never inside the call),
// from the SDK's Pump() on the main thread.
#include <cstdint>
#include <functional>
#include <string_view>

namespace packages::sdk {

class GameServicesSdk {
 public:
  using Done = std::function<void(bool ok)>;

  virtual ~GameServicesSdk() = default;

  virtual void SetDebugLog(bool enabled) = 0;
  virtual void Activate() = 0;
  // Starts a sign-in of the local user; `done` hears the result.
  virtual void SignIn(Done done) = 0;
  virtual bool Authenticated() const = 0;
  virtual void ReportScore(int64_t score, std::string_view board, Done done) = 0;
  // `progress` is a percentage, 0 to 100.
  virtual void ReportProgress(std::string_view achievement, double progress, Done done) = 0;
  virtual void IncrementAchievement(std::string_view achievement, int steps, Done done) = 0;
  virtual void ShowLeaderboardView() = 0;
  virtual void ShowAchievementsView() = 0;
  virtual void SignOut() = 0;
  // Delivers the completions that are due; once per frame.
  virtual void Pump() = 0;
};

}  // namespace packages::sdk
