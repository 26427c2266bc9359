/*
 * Reports go straight to the SDK when it says the player is authenticated, while sign-in requests
 * gather in waiting_ behind a single SDK call. SignedIn then empties that queue with the result
 * and raises the event. The SDK's live answer gates the calls; the saved flag decides whether
 * Initialize signs in by itself.
 */
#include "TransportLayer/Services/Production/SocialPlatformManager.h"

#include <string>

namespace Quillmoor::TransportLayer::Production {

// self_ owns a small cell holding this pointer, not the adapter itself; the cell expires with the
// adapter, which is what the weak copies test.
SocialPlatformManager::SocialPlatformManager(packages::sdk::GameServicesSdk& sdk)
    : sdk_(sdk), self_(std::make_shared<SocialPlatformManager*>(this)) {}

void SocialPlatformManager::Initialize(bool logEnabled) {
  sdk_.SetDebugLog(logEnabled);
  sdk_.Activate();
  if (IsLoggedin()) SignIn({});
}

void SocialPlatformManager::Authenticate(std::function<void(bool)> callback) {
  if (IsAuthenticated()) return;
  SignIn(std::move(callback));
}

void SocialPlatformManager::SignIn(std::function<void(bool)> callback) {
  // Queued before the signingIn_ test, so a request made during a sign-in still gets its result.
  if (callback) waiting_.push_back(std::move(callback));
  if (signingIn_) return;
  // Set before the SDK call: if the completion ran inside that call, setting it afterwards would
  // leave it true and block later sign-ins.
  signingIn_ = true;
  sdk_.SignIn([weak = std::weak_ptr<SocialPlatformManager*>(self_)](bool ok) {
    if (auto self = weak.lock()) (*self)->SignedIn(ok);
  });
}

void SocialPlatformManager::SignedIn(bool success) {
  signingIn_ = false;
  if (success) SetIsLoggedin(true);
  // Taken first: a callback may ask for the next sign-in.
  std::vector<std::function<void(bool)>> callers = std::move(waiting_);
  // A moved-from vector has unspecified content, so it is emptied before a callback can add to it.
  waiting_.clear();
  for (auto& callback : callers) callback(success);
  AuthenticateCallback.Invoke(success);
}

void SocialPlatformManager::ReportScore(int64_t score, std::string_view boardID) {
  if (!IsAuthenticated()) return;
  // The board name is copied into the closure because the text behind the string_view may be gone
  // when the completion arrives.
  sdk_.ReportScore(score, boardID, [weak = std::weak_ptr<SocialPlatformManager*>(self_), score,
                                    board = std::string(boardID)](bool sent) {
    if (auto self = weak.lock()) (*self)->ReportScoreCalback.Invoke(score, board, sent);
  });
}

void SocialPlatformManager::ReportProgress(std::string_view achievementID, double progress) {
  if (!IsAuthenticated()) return;
  sdk_.ReportProgress(achievementID, progress, [weak = std::weak_ptr<SocialPlatformManager*>(self_), progress,
                                                id = std::string(achievementID)](bool sent) {
    if (auto self = weak.lock()) (*self)->ReportProgressCallback.Invoke(id, progress, sent);
  });
}

void SocialPlatformManager::IncrementAchievement(std::string_view achievementID, int steps) {
  if (!IsAuthenticated()) return;
  sdk_.IncrementAchievement(achievementID, steps, [weak = std::weak_ptr<SocialPlatformManager*>(self_), steps,
                                                   id = std::string(achievementID)](bool sent) {
    if (auto self = weak.lock()) (*self)->IncrementAchievementCallback.Invoke(id, steps, sent);
  });
}

void SocialPlatformManager::ShowLeaderboards() {
  if (IsAuthenticated()) return sdk_.ShowLeaderboardView();
  SignIn([this](bool ok) {
    if (ok) sdk_.ShowLeaderboardView();
  });
}

void SocialPlatformManager::ShowAchievements() {
  if (IsAuthenticated()) return sdk_.ShowAchievementsView();
  SignIn([this](bool ok) {
    if (ok) sdk_.ShowAchievementsView();
  });
}

}  // namespace Quillmoor::TransportLayer::Production
