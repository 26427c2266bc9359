#include "app/PlatformServices.h"

#include <fmt/format.h>

#include <cstdlib>

#include "app/ServiceLayer.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/Locator.h"
#include "engine/services/DataFolder.h"
#include "engine/services/HttpRemoteSettingsSource.h"
#include "engine/services/RemoteSettingsFile.h"

namespace vorple::app {

namespace {

std::unique_ptr<engine::SqlitePrefs> OpenStore(const Options& options, std::filesystem::path& folder,
                                              std::string& error) {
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
  return engine::SqlitePrefs::Open(folder / kPrefsFileName, error);
}

}  // namespace

std::unique_ptr<PlatformServices> PlatformServices::Start(const Options& options, std::string& error) {
  // A headless run keeps its records in memory, so it neither makes the save
  // folder nor opens (and so repairs or converts) the store in it, and keeps
  // no remote-settings cache there.
  std::unique_ptr<engine::SqlitePrefs> prefs;
  std::filesystem::path folder;
  if (!options.headless) {
    prefs = OpenStore(options, folder, error);
    if (!prefs) return nullptr;
  }

  engine::ApplicationSettings settings;
  // End-to-end tests point this at a recorder instead of the desktop's browser.
  if (const char* opener = std::getenv("VORPLE_URL_OPENER"); opener && *opener) settings.opener = opener;
  return std::unique_ptr<PlatformServices>(
      new PlatformServices(std::move(prefs), std::move(settings), options.remoteSettings, folder));
}

PlatformServices::PlatformServices(std::unique_ptr<engine::SqlitePrefs> prefs, engine::ApplicationSettings settings,
                                   const std::string& remoteSettings, const std::filesystem::path& dataFolder)
    : folder_(dataFolder),
      prefs_(std::move(prefs)),
      resources_(engine::Resources::FindAssetsFolder()),
      application_(std::move(settings)) {
  application_.ProbeReachabilityFrom("/proc/net/route");
  // Read before the scene is built, so the service root's creation sees it:
  // the file, or the last good answer of the address (fetched later, when the
  // service layer asks, and landing in a frame's poll).
  if (remoteSettings.find("://") != std::string::npos) {
    auto source = std::make_unique<engine::HttpRemoteSettingsSource>(http_, remoteSettings, dataFolder);
    source->ReadCacheAtStart(remoteSettings_);
    remoteSettings_.SetSource(std::move(source));
  } else {
    auto source = std::make_unique<engine::FileRemoteSettingsSource>(
        remoteSettings.empty() ? (resources_.Folder() / engine::kDefaultRemoteSettingsFile).string() : remoteSettings);
    source->ReadAtStart(remoteSettings_);
    remoteSettings_.SetSource(std::move(source));
  }
  engine::Locator<engine::RemoteSettings>::Provide(&remoteSettings_);
  if (prefs_) engine::Locator<engine::Prefs>::Provide(prefs_.get());
  engine::Locator<engine::Resources>::Provide(&resources_);
  engine::Locator<engine::Application>::Provide(&application_);
  engine::Locator<engine::Http>::Provide(&http_);
}

void AddServicePolls(engine::FrameDriver& driver) {
  // Looked up each frame: a headless run in a test may have no application.
  driver.AddPoll([] {
    if (engine::Application* app = engine::Locator<engine::Application>::Get()) app->Poll();
  });
  driver.AddPoll([] {
    if (engine::Http* http = engine::Locator<engine::Http>::Get()) http->Poll();
  });
  // The ad SDKs' callbacks land here, in one fixed order before the step,
  // never inside the call that caused them.
  driver.AddPoll([] {
    if (ServiceLayer* layer = ServiceLayer::Current()) layer->PumpSdks();
  });
}

PlatformServices::~PlatformServices() {
  engine::Locator<engine::Http>::Reset();
  engine::Locator<engine::RemoteSettings>::Reset();
  engine::Locator<engine::Application>::Reset();
  engine::Locator<engine::Resources>::Reset();
  if (prefs_) engine::Locator<engine::Prefs>::Reset();
}

}  // namespace vorple::app
