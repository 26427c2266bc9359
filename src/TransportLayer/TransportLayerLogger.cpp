/*
 * Writes the service layer's messages to the engine log and drops them while the settings' logging
 * switch is off. The switch is read on every call, so a change takes effect from the next message.
 * Messages go in as arguments, so braces inside them stay plain text.
 */
#include "TransportLayer/TransportLayerLogger.h"

#include "TransportLayer/TransportLayerSettings.h"
#include "engine/core/Log.h"

namespace Quillmoor::TransportLayer {

bool TransportLayerLogger::Enabled() { return TransportLayerSettings::Instance().Logging(); }

void TransportLayerLogger::Log(std::string_view message) {
  if (Enabled()) engine::Log::Info("TransportLayer -> {0}", message);
}

void TransportLayerLogger::Log(std::string_view label, std::string_view message) {
  if (Enabled()) engine::Log::Info("TransportLayer - {0} -> {1}", label, message);
}

void TransportLayerLogger::LogError(std::string_view message) {
  if (Enabled()) engine::Log::Error("TransportLayer -> {0}", message);
}

void TransportLayerLogger::LogError(std::string_view label, std::string_view message) {
  if (Enabled()) engine::Log::Error("TransportLayer - {0} -> {1}", label, message);
}

}  // namespace Quillmoor::TransportLayer
