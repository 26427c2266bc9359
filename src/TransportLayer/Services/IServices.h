#pragma once
// Game services, rating, the store page and sharing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {
class Image;
}

namespace Quillmoor::TransportLayer {

using ShareImage = std::shared_ptr<const engine::Image>;  // may be empty

enum class InstagramShareType { CHOOSER = 0, FEED = 1, STORY = 2 };
enum class TwitterShareType { CHOOSER = 0, TWEET = 1, DM = 2 };
enum class FacebookShareType { CHOOSER = 0, POST = 1, STORY = 2 };

// "SocialPlatformLoggedin": whether the player was signed in when the app
// last went to the background (1) or not (0, the default).
struct SocialPlatformLoggedin {
  static constexpr const char* kKey = "SocialPlatformLoggedin";
  static bool Get();
  static void Set(bool loggedIn);
};

// Opens this app's page in the store ("market://details?id=" + the app's
// package identifier; the desktop's opener maps it to the store's web page).
void OpenRatePageOfThisApp();

class ISocialPlatformManager {
 public:
  virtual ~ISocialPlatformManager() = default;

  engine::Event<bool> AuthenticateCallback;                                          // (success)
  engine::Event<int64_t, const std::string&, bool> ReportScoreCalback;               // (score, board, sent)
  engine::Event<const std::string&, double, bool> ReportProgressCallback;            // (achievement, progress, sent)
  engine::Event<const std::string&, int, bool> IncrementAchievementCallback;         // (achievement, steps, sent)

  virtual void Initialize(bool logEnabled) = 0;
  virtual void Authenticate(std::function<void(bool)> callback) = 0;
  virtual bool IsAuthenticated() = 0;
  virtual bool IsLoggedin() = 0;
  virtual void SetIsLoggedin(bool loggedIn) = 0;
  virtual void ReportScore(int64_t score, std::string_view boardID) = 0;
  virtual void ReportProgress(std::string_view achievementID, double progress) = 0;
  virtual void IncrementAchievement(std::string_view achievementID, int steps) = 0;
  virtual void ShowLeaderboards() = 0;
  virtual void ShowAchievements() = 0;
  virtual void SignOut() = 0;
};

class IRatingSystem {
 public:
  virtual ~IRatingSystem() = default;
  virtual void Rate() = 0;
  virtual void OpenRatePage() = 0;
};

class INativeStore {
 public:
  virtual ~INativeStore() = default;
  virtual void OpenStore(std::string_view url) = 0;
};

class IShareMediaManager {
 public:
  virtual ~IShareMediaManager() = default;
  virtual void ShareOnInstagram(std::string_view chooseText, std::string_view message, const ShareImage& texture,
                                InstagramShareType type) = 0;
  virtual void ShareOnTwitter(std::string_view chooseText, std::string_view message, const ShareImage& texture,
                              TwitterShareType type) = 0;
  virtual void ShareOnFacebook(std::string_view chooseText, std::string_view message, const ShareImage& texture,
                               FacebookShareType type) = 0;
  virtual void NativeShare(std::string_view chooseText, std::string_view message, const ShareImage& texture) = 0;
};

}  // namespace Quillmoor::TransportLayer
