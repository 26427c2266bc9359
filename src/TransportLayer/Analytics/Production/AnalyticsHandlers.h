#pragma once
// The Production analytics manager's three handlers, one per back-end.
#include <atomic>
#include <optional>
#include <span>
#include <string_view>

#include "packages/sdk/AnalyticsBackends.h"
#include "packages/sdk/AnalyticsParameter.h"

namespace Quillmoor::TransportLayer::Production {

using packages::sdk::AnalyticsParameters;

class GameAnalyticsHandler {
 public:
  explicit GameAnalyticsHandler(packages::sdk::IDesignEventBackend& backend) : backend_(backend) {}
  // Creates the back-end's host and starts it (the manager does the same by hand).
  void Initialize();
  void SendEvent(std::string_view eventName);
  void SendEvent(std::string_view eventName, float value);
  void SetCustomDimension(int index, std::string_view label);
  packages::sdk::IDesignEventBackend& Backend() { return backend_; }

 private:
  packages::sdk::IDesignEventBackend& backend_;
};

class FirebaseAnalyticsHandler {
 public:
  explicit FirebaseAnalyticsHandler(packages::sdk::IParameterEventBackend& backend) : backend_(backend) {}
  void Initialize();
  void SendEvent(std::string_view eventName);
  void SendEvent(std::string_view label, AnalyticsParameters parameters);
  void SendEvent(std::string_view label, AnalyticsParameters parameters, float value);
  void SetUserProperty(std::string_view name, std::string_view value);
  bool Initialized() const { return _initialized.load(); }

 private:
  packages::sdk::IParameterEventBackend& backend_;
  // The dependency check may answer from another thread; only this flag is
  // written there.
  std::atomic<bool> _initialized{false};
};

class FacebookAnalyticsHandler {
 public:
  explicit FacebookAnalyticsHandler(packages::sdk::IAppEventBackend& backend) : backend_(backend) {}
  void Initialize();
  void InitCallback();
  void SendEvent(std::string_view eventName);
  void SendEvent(std::string_view label, AnalyticsParameters parameters, std::optional<float> value);
  void OnApplicationPause(bool paused);

 private:
  packages::sdk::IAppEventBackend& backend_;
};

}  // namespace Quillmoor::TransportLayer::Production
