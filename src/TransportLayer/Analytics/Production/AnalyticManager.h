#pragma once
// Analytics to the three back-ends. Flat events go where their platform
// list says, numbered flat events to design events only; structured events
// to the parameter and app-event back-ends, never to design events.
// Nothing is sent or queued unless the manager is initialised and enabled.
#include "TransportLayer/Analytics/IAnalyticManager.h"
#include "TransportLayer/Analytics/Production/AnalyticsHandlers.h"

namespace Quillmoor::TransportLayer::Production {

class AnalyticManager final : public IAnalyticManager {
 public:
  AnalyticManager(packages::sdk::IDesignEventBackend& design, packages::sdk::IParameterEventBackend& parameter,
                  packages::sdk::IAppEventBackend& app)
      : gameAnalyticsHandler(design), firebaseAnalyticsHandler(parameter), facebookAnalyticsHandler(app) {}

  void Initialize() override;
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
  void OnApplicationPause(bool paused) override;

 private:
  bool Live() const { return isEnabled && isInitialized; }
  void Dimension(int index, float value, BucketTable dimension);

  GameAnalyticsHandler gameAnalyticsHandler;
  FirebaseAnalyticsHandler firebaseAnalyticsHandler;
  FacebookAnalyticsHandler facebookAnalyticsHandler;
  bool isEnabled = false;
  bool isInitialized = false;
};

}  // namespace Quillmoor::TransportLayer::Production
