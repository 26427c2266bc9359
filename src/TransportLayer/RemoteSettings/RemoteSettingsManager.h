#pragma once
// The decoder of the remote ad settings. Until the cipher and the record
// reader are in, a value decodes to nothing and the parameters keep their
// values.
#include <string>
#include <string_view>

#include "TransportLayer/TransportLayerConfigs.h"

namespace Quillmoor::TransportLayer {

class RemoteSettingsManager {
 public:
  explicit RemoteSettingsManager(std::string passphrase = RemoteSettingsConfig{}.passphrase)
      : passphrase_(std::move(passphrase)) {}

  // Where LoadVariables writes: the root's parameters config.
  void BindParameters(AdManagerParametersConfig* target) { parameters_ = target; }
  void SetPassphrase(std::string passphrase) { passphrase_ = std::move(passphrase); }

  // Decodes and applies an ad settings value; a value that cannot be decoded
  // keeps the previous settings.
  void EncryptedString(std::string_view value);
  // Copies the decoded ad settings into the bound parameters config.
  void LoadVariables();

 private:
  std::string passphrase_;
  AdManagerParametersConfig* parameters_ = nullptr;
};

}  // namespace Quillmoor::TransportLayer
