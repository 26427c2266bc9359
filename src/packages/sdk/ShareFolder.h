#pragma once
// The desktop's share plug-in: a share becomes files in a folder the player
// can open. Each share writes
//   share/vorple-<UTC yyyyMMdd-HHmmss>[-n].png   (when there is a picture)
//   share/vorple-<UTC yyyyMMdd-HHmmss>[-n].txt   (choose text, message,
//                                                  target package, activity)
// under the data folder. Names come from the clock alone, never from the
// texts; in the .txt each text stays on its own line (line breaks and
// backslashes are written escaped). The picture arrives as Base64 PNG and
// is kept only when it decodes as a PNG; otherwise the .txt alone is
// written, with a warning. Names are claimed with exclusive creation, so a
// share never overwrites an earlier one (a second share in the same second
// takes "-1", then "-2", ...). A share that cannot be written is reported
// as failed with the reason, never as saved.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "packages/sdk/SharePlugin.h"

namespace packages::sdk {

struct ShareResult {
  bool saved = false;
  std::string path;   // the .png when a picture was shared, else the .txt
  std::string error;  // why it failed
};

class ShareFolder final : public SharePlugin {
 public:
  explicit ShareFolder(std::filesystem::path dataFolder) : folder_(std::move(dataFolder) / "share") {}

  // Raised after every share, saved or not.
  engine::Event<const ShareResult&> OnShared;

  bool IsAvailable() const override { return true; }
  void ShareWithChooser(ShareActivity activity, std::string_view image, std::string_view message,
                        std::string_view chooseText, std::string_view targetPackage) override;
  void ShareWithoutChooser(ShareActivity activity, std::string_view image, std::string_view message,
                           std::string_view chooseText, std::string_view targetPackage,
                           std::string_view targetActivity) override;
  void NativeShare(ShareActivity activity, std::string_view image, std::string_view message,
                   std::string_view chooseText) override;

  // The last share's outcome.
  const ShareResult& LastResult() const { return last_; }
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  ShareResult Save(std::string_view image, std::string_view message, std::string_view chooseText,
                   std::string_view targetPackage, std::string_view targetActivity);

  std::filesystem::path folder_;
  ShareResult last_;
};

}  // namespace packages::sdk
