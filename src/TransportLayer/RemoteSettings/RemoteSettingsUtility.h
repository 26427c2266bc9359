#pragma once
// The scene's reader of the general game config: at creation, and after
// every remote update while it is enabled, it decodes the remote value under
// the asset's ConfigKey. The menu reads the result through
// Instance()->GeneralConfig().gameConfig.interstitialConfig.
//
// The remote-settings service is the one provided through engine::Locator;
// with none provided the asset's values stay.
#include <string_view>

#include "TransportLayer/RemoteSettings/GeneralGameConfig.h"
#include "TransportLayer/TransportLayerConfigs.h"
#include "engine/core/Event.h"
#include "engine/core/Singleton.h"

namespace engine {
class RemoteSettings;
}

namespace Quillmoor::TransportLayer {

class RemoteSettingsUtility : public engine::SceneSingleton<RemoteSettingsUtility> {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  GeneralGameConfig& GeneralConfig() { return _generalConfig; }
  const GeneralGameConfig& GeneralConfig() const { return _generalConfig; }

  // Reads the remote value now: "saved remote setting" when one was
  // applied, "default remote setting" when the service has none.
  void UpdateConfig();
  // Decodes a given value into the config.
  bool LoadConfig(std::string_view encryptedString) { return _generalConfig.LoadGameConfig(encryptedString); }

  // Set by the scene assembly before the scene steps.
  GeneralGameConfig _generalConfig{RemoteSettingsConfig{}.passphrase};

 private:
  engine::RemoteSettings* subscribed_ = nullptr;  // the service whose Updated we listen to
  engine::Event<>::Token updated_;
};

}  // namespace Quillmoor::TransportLayer
