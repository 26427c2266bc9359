#pragma once
// The desktop's analytics back-ends: each call becomes a line of the event
// log, tagged with the back-end that would have received it. They are ready
// at once (the dependency check answers "available" on the spot). Without
// a log they take every call and write nothing.
#include "packages/sdk/AnalyticsBackends.h"
#include "packages/sdk/EventLog.h"

namespace packages::sdk {

class DesktopDesignEventBackend final : public IDesignEventBackend {
 public:
  explicit DesktopDesignEventBackend(EventLog* log) : log_(log) {}
  void CreateHost() override {}
  void Initialize() override {}
  void DesignEvent(std::string_view name) override;
  void DesignEvent(std::string_view name, float value) override;
  void SetCustomDimension(int index, std::string_view label) override;

 private:
  EventLog* log_;
};

class DesktopParameterEventBackend final : public IParameterEventBackend {
 public:
  explicit DesktopParameterEventBackend(EventLog* log) : log_(log) {}
  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override { done(DependencyStatus::Available); }
  void LogEvent(std::string_view name) override;
  void LogEvent(std::string_view name, std::span<const TypedParameter> parameters) override;
  void SetUserProperty(std::string_view name, std::string_view value) override;

 private:
  EventLog* log_;
};

class DesktopAppEventBackend final : public IAppEventBackend {
 public:
  explicit DesktopAppEventBackend(EventLog* log) : log_(log) {}
  bool IsInitialized() override { return initialized_; }
  void Init(std::function<void()> done) override {
    initialized_ = true;
    if (done) done();
  }
  void ActivateApp() override {}
  void LogAppEvent(std::string_view name, std::optional<float> valueToSum, AnalyticsParameters parameters) override;

 private:
  EventLog* log_;
  bool initialized_ = false;
};

}  // namespace packages::sdk
