#pragma once
// In the window, what sharing and game services do on the desktop: shared
// pictures and texts are saved to the share folder, and sign-in, scores and
// the leaderboard view are the local game services. Both are provided
// through engine::Locator and reached by the game's service doors for the
// window's life; the destructor withdraws them.
#include <filesystem>

#include "packages/sdk/LocalGameServices.h"
#include "packages/sdk/ShareFolder.h"

namespace vorple::app {

class DesktopStandIns {
 public:
  explicit DesktopStandIns(const std::filesystem::path& dataFolder);
  ~DesktopStandIns();
  DesktopStandIns(const DesktopStandIns&) = delete;
  DesktopStandIns& operator=(const DesktopStandIns&) = delete;

 private:
  packages::sdk::ShareFolder share_;
  packages::sdk::LocalGameServices games_;
};

}  // namespace vorple::app
