#pragma once
// The desktop's stand-in for a phone's share sheet: a share becomes files in
// a folder the player can open. Each share writes
//   share/vorple-<UTC yyyyMMdd-HHmmss>[-n].png   (when there is a picture)
//   share/vorple-<UTC yyyyMMdd-HHmmss>[-n].txt   (choose text, message, target)
// under the data folder. Names are claimed with exclusive creation, so a
// share never overwrites an earlier one (a second share in the same second
// takes "-1", then "-2", ...). A share that cannot be written is reported
// as failed with the reason, never as saved.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/render/Image.h"

namespace packages::sdk {

struct ShareResult {
  bool saved = false;
  std::string path;   // the .png when a picture was shared, else the .txt
  std::string error;  // why it failed
};

class ShareFolder {
 public:
  explicit ShareFolder(std::filesystem::path dataFolder) : folder_(std::move(dataFolder) / "share") {}

  // Raised after every share, saved or not.
  engine::Event<const ShareResult&> OnShared;

  ShareResult Share(std::string_view chooseText, std::string_view message, std::string_view target,
                    const engine::Image* picture);
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

}  // namespace packages::sdk
