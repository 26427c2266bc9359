#pragma once
// The attribution adapter: starts the attribution SDK and forwards events.
#include <string>
#include <string_view>
#include <vector>

#include "TransportLayer/TransportLayerConfigs.h"

namespace Quillmoor::TransportLayer {

// One attribution event: its token and callback parameters, key then value.
struct AppTrackingEvent {
  std::string eventToken;
  std::string callbackId;
  std::vector<std::string> callbackList;

  explicit AppTrackingEvent(std::string token) : eventToken(std::move(token)) {}
  void setCallbackId(std::string id) { callbackId = std::move(id); }
  void addCallbackParameter(std::string key, std::string value) {
    callbackList.push_back(std::move(key));
    callbackList.push_back(std::move(value));
  }
};

class IAppTrackingManager {
 public:
  virtual ~IAppTrackingManager() = default;
  virtual void Initialize(const AppTrackingManagerConfig& config) = 0;
  virtual void TrackEvent(const AppTrackingEvent& trackingEvent) = 0;
  virtual std::string GetInterstitialEventId() = 0;
  virtual std::string GetRewardedEventId() = 0;
};

}  // namespace Quillmoor::TransportLayer
