#include "app/PlatformServices.h"

#include <fmt/format.h>

#include <cstdlib>

#include "engine/core/Locator.h"
#include "engine/services/DataFolder.h"
#include "engine/services/HttpRemoteSettingsSource.h"

namespace vorple::app {

std::unique_ptr<PlatformServices> PlatformServices::Start(const Options& options, std::string& error) {
  std::filesystem::path folder;
  if (!options.dataDir.empty()) {
    folder = options.dataDir;
  } else if (auto found = engine::DefaultDataFolder(kDataFolderName)) {
    folder = *found;
  } else {
    error = "no save folder: neither XDG_DATA_HOME nor HOME is set; pass --data-dir DIR";
    return nullptr;
  }
  if (!engine::PrepareDataFolder(folder, error)) {
    error += " (pass --data-dir DIR to use another folder)";
    return nullptr;
  }
  auto prefs = engine::SqlitePrefs::Open(folder / kPrefsFileName, error);
  if (!prefs) return nullptr;

  engine::ApplicationSettings settings;
  // End-to-end tests point this at a recorder instead of the desktop's browser.
  if (const char* opener = std::getenv("VORPLE_URL_OPENER"); opener && *opener) settings.opener = opener;
  std::unique_ptr<PlatformServices> services(new PlatformServices(std::move(prefs), std::move(settings)));
  if (!options.remoteSettingsUrl.empty()) services->AttachRemoteSettings(options.remoteSettingsUrl, folder);
  return services;
}

// The last good answer is read now, so values are there from the first frame;
// fetches are asked for by the service layer and land in a later frame's poll.
void PlatformServices::AttachRemoteSettings(const std::string& url, const std::filesystem::path& folder) {
  auto source = std::make_unique<engine::HttpRemoteSettingsSource>(http_, url, folder);
  source->ReadCacheAtStart(remoteSettings_);
  remoteSettings_.SetSource(std::move(source));
}

PlatformServices::PlatformServices(std::unique_ptr<engine::SqlitePrefs> prefs, engine::ApplicationSettings settings)
    : prefs_(std::move(prefs)),
      resources_(engine::Resources::FindAssetsFolder()),
      application_(std::move(settings)) {
  application_.SetInternetReachability(engine::Application::ProbeReachability());
  engine::Locator<engine::Prefs>::Provide(prefs_.get());
  engine::Locator<engine::Resources>::Provide(&resources_);
  engine::Locator<engine::Application>::Provide(&application_);
  engine::Locator<engine::Http>::Provide(&http_);
  engine::Locator<engine::RemoteSettings>::Provide(&remoteSettings_);
}

PlatformServices::~PlatformServices() {
  engine::Locator<engine::RemoteSettings>::Reset();
  engine::Locator<engine::Http>::Reset();
  engine::Locator<engine::Application>::Reset();
  engine::Locator<engine::Resources>::Reset();
  engine::Locator<engine::Prefs>::Reset();
}

}  // namespace vorple::app
