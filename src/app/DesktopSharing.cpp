/*
 * Saves Instagram shares to a folder under the data folder, for as long as the object lives. The
 * door's lambda captures this, so the destructor empties the door before it withdraws the folder.
 */
#include "app/DesktopSharing.h"

#include "engine/core/Locator.h"
#include "screens/ServiceDoors.h"

namespace vorple::app {

DesktopSharing::DesktopSharing(const std::filesystem::path& dataFolder) : folder_(dataFolder) {
  engine::Locator<packages::ShareFolder>::Provide(&folder_);
  ServiceDoors::shareOnInstagram = [this](std::string_view chooseText, std::string_view message, const Picture& picture) {
    folder_.Share(chooseText, message, "com.instagram.android", picture.get());
  };
}

DesktopSharing::~DesktopSharing() {
  ServiceDoors::shareOnInstagram = {};
  engine::Locator<packages::ShareFolder>::Reset();
}

}  // namespace vorple::app
