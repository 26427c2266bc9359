#pragma once
// Analytics fan-out: which back-ends get which call, gated on consent.
#include <span>
#include <string_view>

#include "TransportLayer/Analytics/AnalyticPlatform.h"
#include "packages/sdk/AnalyticsParameter.h"

namespace Quillmoor::TransportLayer {

using packages::sdk::AnalyticsParameter;
using packages::sdk::AnalyticsParameters;
using packages::sdk::AnalyticsValue;

class IAnalyticManager {
 public:
  virtual ~IAnalyticManager() = default;

  virtual void Initialize() = 0;
  virtual bool IsInitialized() = 0;
  virtual void EnableAnalytics() = 0;
  virtual void DisableAnalytics() = 0;
  virtual bool IsEnabled() = 0;

  // A flat event to each listed platform, in list order.
  virtual void SendEvent(std::string_view eventName, std::span<const AnalyticPlatform> platforms) = 0;
  // A flat event with a number (design events only).
  virtual void SendEvent(std::string_view eventName, float value) = 0;
  // A structured event (parameter and app events).
  virtual void SendEvent(std::string_view label, AnalyticsParameters parameters) = 0;
  virtual void SendEvent(std::string_view label, AnalyticsParameters parameters, float value) = 0;

  virtual void SetCustomDimension(std::string_view label, float value, BucketTable dimension) = 0;
  virtual void SetCustomDimension01(float value, BucketTable dimension) = 0;
  virtual void SetCustomDimension02(float value, BucketTable dimension) = 0;
  virtual void SetCustomDimension03(float value, BucketTable dimension) = 0;
  virtual void SetUserProperty(std::string_view propertyLabel, int value, std::span<const int> valueList) = 0;
  virtual void SetUserProperty(std::string_view propertyLabel, std::string_view value) = 0;

  virtual void OnApplicationPause(bool paused) = 0;
};

}  // namespace Quillmoor::TransportLayer
