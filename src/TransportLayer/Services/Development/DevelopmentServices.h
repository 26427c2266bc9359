#pragma once
// Store, rating, sharing and game services without the platform: traces,
// the store-page link of the rating, and a local sign-in flag.
#include <string>

#include "TransportLayer/Services/IServices.h"
#include "TransportLayer/TransportLayerConfigs.h"

namespace Quillmoor::TransportLayer::Development {

class NativeStore final : public INativeStore {
 public:
  void OpenStore(std::string_view url) override;
};

// Opens the game's store page, as the Production twin does.
class RatingSystem final : public IRatingSystem {
 public:
  explicit RatingSystem(RatingSystemConfig config) : config_(std::move(config)) {}
  void Rate() override { OpenRatePage(); }
  void OpenRatePage() override { OpenRatePageOfThisApp(); }

 private:
  RatingSystemConfig config_;
};

class ShareMediaManager final : public IShareMediaManager {
 public:
  void ShareOnInstagram(std::string_view chooseText, std::string_view message, const ShareImage&,
                        InstagramShareType) override;
  void ShareOnTwitter(std::string_view chooseText, std::string_view message, const ShareImage&,
                      TwitterShareType) override;
  void ShareOnFacebook(std::string_view chooseText, std::string_view message, const ShareImage&,
                       FacebookShareType) override;
  void NativeShare(std::string_view chooseText, std::string_view message, const ShareImage&) override;
};

class SocialPlatformManager final : public ISocialPlatformManager {
 public:
  void Initialize(bool) override {}
  // The desktop has no platform user to sign in: the answer is always no.
  void Authenticate(std::function<void(bool)> callback) override;
  bool IsAuthenticated() override { return false; }
  bool IsLoggedin() override { return SocialPlatformLoggedin::Get(); }
  void SetIsLoggedin(bool loggedIn) override { SocialPlatformLoggedin::Set(loggedIn); }
  void ReportScore(int64_t score, std::string_view boardID) override;
  void ReportProgress(std::string_view, double) override {}
  void IncrementAchievement(std::string_view, int) override {}
  void ShowLeaderboards() override {}
  void ShowAchievements() override {}
  void SignOut() override {}
};

}  // namespace Quillmoor::TransportLayer::Development
