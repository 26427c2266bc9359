#pragma once
// Analytics without back-ends: each call builds a trace once initialised
// and sends nothing. With the desktop's event log attached, each call that
// the Production manager would pass on (initialised and enabled) is written
// there as one line, with the back-ends it would reach and the Production
// bucket.
#include "TransportLayer/Analytics/IAnalyticManager.h"

namespace packages::sdk {
class EventLog;
}

namespace Quillmoor::TransportLayer::Development {

class AnalyticManager final : public IAnalyticManager {
 public:
  void AttachEventLog(packages::sdk::EventLog* log) { log_ = log; }

  void Initialize() override { isInitialized = true; }
  bool IsInitialized() override { return isInitialized; }
  void EnableAnalytics() override { isEnabled = true; }
  void DisableAnalytics() override { isEnabled = false; }
  bool IsEnabled() override { return isEnabled; }

  void SendEvent(std::string_view eventName, std::span<const AnalyticPlatform> platforms) override;
  void SendEvent(std::string_view eventName, float value) override;
  void SendEvent(std::string_view label, AnalyticsParameters parameters) override;
  void SendEvent(std::string_view label, AnalyticsParameters parameters, float value) override;
  void SetCustomDimension(std::string_view label, float value, BucketTable dimension) override;
  void SetCustomDimension01(float value, BucketTable dimension) override { Dimension(1, value, dimension); }
  void SetCustomDimension02(float value, BucketTable dimension) override { Dimension(2, value, dimension); }
  void SetCustomDimension03(float value, BucketTable dimension) override { Dimension(3, value, dimension); }
  void SetUserProperty(std::string_view propertyLabel, int value, std::span<const int> valueList) override;
  void SetUserProperty(std::string_view propertyLabel, std::string_view value) override;
  void OnApplicationPause(bool) override {}

 private:
  void Dimension(int index, float value, BucketTable dimension);
  void TraceDimension(std::string_view label, float value, BucketTable dimension);
  bool Logging() const { return log_ && isInitialized && isEnabled; }

  packages::sdk::EventLog* log_ = nullptr;
  bool isInitialized = false;
  bool isEnabled = false;
};

}  // namespace Quillmoor::TransportLayer::Development
