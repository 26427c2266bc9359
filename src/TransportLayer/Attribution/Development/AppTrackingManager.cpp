#include "TransportLayer/Attribution/Development/AppTrackingManager.h"

#include <fmt/format.h>

#include "TransportLayer/TransportLayerLogger.h"

namespace Quillmoor::TransportLayer::Development {

void AppTrackingManager::TrackEvent(const AppTrackingEvent& e) {
  if (!TransportLayerLogger::Enabled()) return;
  // Tokens identify the app to the attribution service: the trace says
  // whether one is set, never what it is.
  std::string trace = fmt::format("Token : {0}", e.eventToken.empty() ? "(none)" : "(set)");
  if (!e.callbackList.empty()) {
    trace += "\nCallbackList : ";
    for (const std::string& s : e.callbackList) trace += fmt::format("{0},", s);
  }
  if (!e.callbackId.empty()) trace += fmt::format("CallbackId : {0} - ", e.callbackId);
  TransportLayerLogger::Log("AppTrackingManager", trace);
}

}  // namespace Quillmoor::TransportLayer::Development
