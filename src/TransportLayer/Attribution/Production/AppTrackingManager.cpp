/*
 * Starts the attribution SDK once, guarded by a flag, and turns each AppTrackingEvent into an SDK
 * event. A failure reported by the SDK is logged and not returned to the caller.
 */
#include "TransportLayer/Attribution/Production/AppTrackingManager.h"

#include "engine/core/Log.h"

namespace Quillmoor::TransportLayer::Production {

void AppTrackingManager::Initialize(const AppTrackingManagerConfig& config) {
  if (isInitilized) {
    engine::Log::Info("AppTrackingManager already initialized");
    return;
  }
  appTrackingManagerConfig = config;
  sdk_.CreateHost();
  packages::sdk::AttributionStart start;
  start.appToken = config.appToken;
  // The message only: the token is a secret of the app.
  if (const auto s = sdk_.Start(start); !s.ok) engine::Log::Warning("AppTrackingManager - {0}", s.message);
  isInitilized = true;
}

void AppTrackingManager::TrackEvent(const AppTrackingEvent& e) {
  packages::sdk::AttributionSdkEvent event;
  event.token = e.eventToken;
  // Walks the flat list two at a time; the i + 1 bound drops a trailing key that has no value, so
  // five strings give two pairs.
  for (size_t i = 0; i + 1 < e.callbackList.size(); i += 2) event.callbackParameters.emplace_back(e.callbackList[i], e.callbackList[i + 1]);
  event.callbackId = e.callbackId;
  if (const auto s = sdk_.TrackEvent(event); !s.ok) engine::Log::Warning("AppTrackingManager - {0}", s.message);
}

}  // namespace Quillmoor::TransportLayer::Production
