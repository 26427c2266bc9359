#pragma once
// The decoder of the remote ad settings. The service root hands it the
// encrypted value at its creation and after each remote update; a value that
// decodes replaces the record and is copied into the root's parameters, one
// that does not keeps the previous record (a default one when there was
// none) and leaves the parameters alone.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "TransportLayer/RemoteSettings/AdManagerRemoteData.h"
#include "TransportLayer/TransportLayerConfigs.h"

namespace Quillmoor::TransportLayer {

struct RemoteSettingsData {
  AdManagerRemoteData adManager;

  // The record a decoded document describes; nothing, with a reason, when a
  // member has the wrong kind.
  static std::optional<RemoteSettingsData> FromJson(const nlohmann::json& document, std::string& reason);
};

class RemoteSettingsManager {
 public:
  explicit RemoteSettingsManager(std::string passphrase = RemoteSettingsConfig{}.passphrase)
      : passphrase_(std::move(passphrase)) {}

  // Where LoadVariables writes: the root's parameters config.
  void BindParameters(AdManagerParametersConfig* target) { parameters_ = target; }
  void SetPassphrase(std::string passphrase) { passphrase_ = std::move(passphrase); }

  // Decodes and applies an ad settings value. A failure writes one warning
  // with our own reason; an empty value (an update that did not carry the
  // key) fails without one.
  void EncryptedString(std::string_view value);
  // Copies the decoded Android ad settings into the bound parameters config.
  void LoadVariables();

  // The current record; none until the first value was handed over.
  const std::optional<RemoteSettingsData>& Data() const { return remoteSettingsData_; }

 private:
  void KeepOrMakeDefault();

  std::string passphrase_;
  std::optional<RemoteSettingsData> remoteSettingsData_;
  AdManagerParametersConfig* parameters_ = nullptr;
};

}  // namespace Quillmoor::TransportLayer
