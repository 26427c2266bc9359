#include "TransportLayer/RemoteSettings/RemoteSettingsManager.h"

namespace Quillmoor::TransportLayer {

void RemoteSettingsManager::EncryptedString(std::string_view /*value*/) {}

void RemoteSettingsManager::LoadVariables() {}

}  // namespace Quillmoor::TransportLayer
