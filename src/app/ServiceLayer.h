#pragma once
// The service layer of one run: the chosen implementation set, the root's
// configuration, and in the window the desktop stand-ins attached to the
// Development set (the test-ad player over every screen, F9/F10 test ads,
// the analytics event log, the share folder and the local game services,
// the last two behind the sharing and game-services adapters of either set).
// The Production set runs over the desktop SDKs: the mediation SDK (its ads
// and its consent dialog on the ad player's overlay canvas), attribution and
// the logged push stand-in. Start() reads the settings and the root's
// data file and refuses what cannot run (exit 2); AddTo() puts the root and
// its utility host into a scene before the match is built.
#include <filesystem>
#include <memory>
#include <string>

#include "TransportLayer/ServiceSet.h"
#include "TransportLayer/TL_AppTrackingConfig.h"
#include "TransportLayer/TransportLayerAsset.h"
#include "app/CommandLine.h"
#include "packages/sdk/AdPlayer.h"
#include "packages/sdk/AdPlayerSettings.h"
#include "packages/sdk/AttributionSdk.h"
#include "packages/sdk/DesktopAdBehaviour.h"
#include "packages/sdk/DesktopAnalyticsBackends.h"
#include "packages/sdk/DesktopMediationAdSdk.h"
#include "packages/sdk/DesktopSecondNetworkSdk.h"
#include "packages/sdk/PushSdk.h"

namespace engine {
class RemoteSettings;
class Scene;
}  // namespace engine

namespace packages::sdk {
class EventLog;
class LocalGameServices;
class ShareFolder;
}  // namespace packages::sdk

namespace vorple::app {

class ServiceLayer {
 public:
  // Null with a message naming the file and field (or the switch) when the
  // layer cannot start.
  static std::unique_ptr<ServiceLayer> Start(const Options& options, const std::string& assetsDir,
                                             const std::filesystem::path& dataFolder, std::string& error);
  ~ServiceLayer();
  ServiceLayer(const ServiceLayer&) = delete;
  ServiceLayer& operator=(const ServiceLayer&) = delete;

  // The layer of this run, if one was started.
  static ServiceLayer* Current() { return current_; }

  // Installs the set and adds the root and its utility host to the scene;
  // `desktop` attaches the ad player and the event log (the window). The
  // Production set plays its ads in the player in every mode; where nobody
  // watches, the --ad-viewer answers it.
  void AddTo(engine::Scene& scene, bool desktop);
  // Raises the desktop SDKs' queued callbacks in one order (the mediation
  // network, the second network, the game services): the frame driver polls
  // it before each step.
  void PumpSdks();
  // Puts the set away again; the scene must be gone or about to go.
  void Remove();

  packages::sdk::AdPlayer* Player() const { return player_; }
  packages::sdk::EventLog* Events() const { return events_.get(); }
  packages::sdk::LocalGameServices* GameServices() const { return games_.get(); }
  packages::sdk::ShareFolder* Share() const { return share_.get(); }

 private:
  ServiceLayer() = default;

  static inline ServiceLayer* current_ = nullptr;
  Quillmoor::TransportLayer::TransportLayerAsset asset_;
  packages::sdk::AdPlayerSettings adSettings_;
  packages::sdk::AdPlayerSettingsNamed adNamed_;
  packages::sdk::DesktopAds desktopAds_;
  Quillmoor::TransportLayer::TL_AppTrackingConfig trackingConfig_;
  std::string adViewer_;  // empty: a person in the window, else watch
  std::filesystem::path eventsPath_;  // empty: none
  std::filesystem::path dataFolder_;  // empty: none (no share folder, no local game services)
  bool eventsInWindowOnly_ = false;
  uint64_t seed_ = 1;
  bool production_ = false;
  // The adapters of set_ hold these: declared first, they go last.
  std::unique_ptr<packages::sdk::DesktopMediationAdSdk> mediationSdk_;
  std::unique_ptr<packages::sdk::DesktopSecondNetworkSdk> secondNetworkSdk_;
  std::unique_ptr<packages::sdk::AttributionSdk> attributionSdk_;
  std::unique_ptr<packages::sdk::PushSdk> pushSdk_;
  std::unique_ptr<packages::sdk::DesktopDesignEventBackend> designEvents_;
  std::unique_ptr<packages::sdk::DesktopParameterEventBackend> parameterEvents_;
  std::unique_ptr<packages::sdk::DesktopAppEventBackend> appEvents_;
  std::unique_ptr<packages::sdk::LocalGameServices> games_;
  std::unique_ptr<packages::sdk::ShareFolder> share_;
  Quillmoor::TransportLayer::ServiceSet set_;
  std::unique_ptr<packages::sdk::EventLog> events_;
  std::unique_ptr<engine::RemoteSettings> remote_;
  packages::sdk::AdPlayer* player_ = nullptr;
  bool installed_ = false;
};

}  // namespace vorple::app
