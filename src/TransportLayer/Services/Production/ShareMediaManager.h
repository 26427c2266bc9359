#pragma once
// Sharing through the platform's share plug-in: the picture as Base64 PNG
// ("" when there is none), the message and the choose text, and for each
// operation and share type the target app's package and, past the chooser,
// its activity. With no plug-in available a share does nothing.
#include "TransportLayer/Services/IServices.h"
#include "packages/sdk/SharePlugin.h"

namespace Quillmoor::TransportLayer::Production {

// Where a share goes: the app's package, and its activity unless the
// system chooser is used (nullptr).
struct ShareTarget {
  const char* package;
  const char* activity;
};

ShareTarget InstagramTarget(InstagramShareType type);
ShareTarget TwitterTarget(TwitterShareType type);
ShareTarget FacebookTarget(FacebookShareType type);

class ShareMediaManager final : public IShareMediaManager {
 public:
  // `plugin` may be null (no plug-in); it must outlive the adapter.
  explicit ShareMediaManager(packages::sdk::SharePlugin* plugin, packages::sdk::ShareActivity activity = {})
      : plugin_(plugin), activity_(activity) {}

  void ShareOnInstagram(std::string_view chooseText, std::string_view message, const ShareImage& texture,
                        InstagramShareType type) override;
  void ShareOnTwitter(std::string_view chooseText, std::string_view message, const ShareImage& texture,
                      TwitterShareType type) override;
  void ShareOnFacebook(std::string_view chooseText, std::string_view message, const ShareImage& texture,
                       FacebookShareType type) override;
  void NativeShare(std::string_view chooseText, std::string_view message, const ShareImage& texture) override;

 private:
  bool Available() const { return plugin_ && plugin_->IsAvailable(); }
  void Share(std::string_view chooseText, std::string_view message, const ShareImage& texture, ShareTarget target);

  packages::sdk::SharePlugin* plugin_;
  packages::sdk::ShareActivity activity_;
};

}  // namespace Quillmoor::TransportLayer::Production
