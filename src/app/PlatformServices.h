#pragma once
// The platform services of one run: the save folder and the preferences
// store in it (not in a headless run), the assets, the application object,
// the HTTP client and the remote settings. Start() makes them and provides
// each through engine::Locator; the destructor withdraws them.
#include <filesystem>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "engine/services/Application.h"
#include "engine/services/Http.h"
#include "engine/services/RemoteSettings.h"
#include "engine/services/Resources.h"
#include "engine/services/SqlitePrefs.h"

namespace engine {
class FrameDriver;
}

namespace vorple::app {

inline constexpr const char* kDataFolderName = "vorple";
inline constexpr const char* kPrefsFileName = "prefs.sqlite3";

class PlatformServices {
 public:
  // Null with a message naming the folder or file when the save data cannot
  // be used (the caller exits with code 2).
  static std::unique_ptr<PlatformServices> Start(const Options& options, std::string& error);
  ~PlatformServices();
  PlatformServices(const PlatformServices&) = delete;
  PlatformServices& operator=(const PlatformServices&) = delete;

  engine::Application& Application() { return application_; }
  // The save store; null in a headless run, which opens none.
  engine::SqlitePrefs* Prefs() { return prefs_.get(); }
  engine::Resources& Resources() { return resources_; }
  engine::RemoteSettings& RemoteSettings() { return remoteSettings_; }
  engine::Http& Http() { return http_; }
  // The save folder; empty in a headless run.
  const std::filesystem::path& DataFolder() const { return folder_; }

 private:
  PlatformServices(std::unique_ptr<engine::SqlitePrefs> prefs, engine::ApplicationSettings settings,
                   const std::string& remoteSettings, const std::filesystem::path& dataFolder);

  std::filesystem::path folder_;

  std::unique_ptr<engine::SqlitePrefs> prefs_;
  engine::Resources resources_;
  engine::Application application_;
  engine::Http http_;  // before the remote settings, whose source sends on it
  engine::RemoteSettings remoteSettings_;
};

// The services' once-a-frame work, polled by the frame driver of every mode
// in this order: the application (reaping finished URL openers), the HTTP
// client (moving transfers on and running their completions), then the
// service layer's ad SDKs (raising their queued callbacks).
void AddServicePolls(engine::FrameDriver& driver);

}  // namespace vorple::app
