#pragma once
// Game services over the platform's SDK: sign-in, leaderboard scores,
// achievements and the two views. Reports made while signed out are
// dropped; a view asked for while signed out waits for a sign-in and opens
// only if it succeeds.
//
// One sign-in at a time: a sign-in asked for while one is under way (the
// remembered sign-in of Initialize and the root's own request at the first
// frame, or a leaderboard button pressed meanwhile) joins it, and every
// caller hears its one result. Authenticate while already signed in
// returns without calling back: callers check IsAuthenticated first.
#include <functional>
#include <memory>
#include <vector>

#include "TransportLayer/Services/IServices.h"
#include "packages/sdk/GameServicesSdk.h"

namespace Quillmoor::TransportLayer::Production {

class SocialPlatformManager final : public ISocialPlatformManager {
 public:
  // `sdk` must outlive the adapter.
  explicit SocialPlatformManager(packages::sdk::GameServicesSdk& sdk);

  void Initialize(bool logEnabled) override;
  void Authenticate(std::function<void(bool)> callback) override;
  bool IsAuthenticated() override { return sdk_.Authenticated(); }
  bool IsLoggedin() override { return SocialPlatformLoggedin::Get(); }
  void SetIsLoggedin(bool loggedIn) override { SocialPlatformLoggedin::Set(loggedIn); }
  void ReportScore(int64_t score, std::string_view boardID) override;
  void ReportProgress(std::string_view achievementID, double progress) override;
  void IncrementAchievement(std::string_view achievementID, int steps) override;
  void ShowLeaderboards() override;
  void ShowAchievements() override;
  void SignOut() override { sdk_.SignOut(); }

 private:
  void SignIn(std::function<void(bool)> callback);
  void SignedIn(bool success);

  packages::sdk::GameServicesSdk& sdk_;
  std::vector<std::function<void(bool)>> waiting_;
  bool signingIn_ = false;
  // SDK completions hold this weakly: one arriving after the adapter is gone
  // is dropped.
  std::shared_ptr<SocialPlatformManager*> self_;
};

}  // namespace Quillmoor::TransportLayer::Production
