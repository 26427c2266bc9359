#pragma once
// In the window, what a share does on the desktop: the pictures and texts
// the game shares are saved to the share folder in the data folder, and the
// screens hear where each went. Held for the window's life; withdrawn on
// destruction.
#include <filesystem>

#include "packages/sdk/ShareFolder.h"

namespace vorple::app {

class DesktopSharing {
 public:
  explicit DesktopSharing(const std::filesystem::path& dataFolder);
  ~DesktopSharing();
  DesktopSharing(const DesktopSharing&) = delete;
  DesktopSharing& operator=(const DesktopSharing&) = delete;

  packages::ShareFolder& Folder() { return folder_; }

 private:
  packages::ShareFolder folder_;
};

}  // namespace vorple::app
