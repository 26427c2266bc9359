#pragma once
// The three outside analytics back-ends, shaped by what the service layer
// relies on: a design-event back-end (named events, an optional number,
// three custom dimensions), a parameter-event back-end (typed parameters,
// user properties, an asynchronous dependency check) and an app-event
// back-end (a parameter map, a number to sum, app activation).
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "packages/sdk/AnalyticsParameter.h"

namespace packages::sdk {

class IDesignEventBackend {
 public:
  virtual ~IDesignEventBackend() = default;
  virtual void CreateHost() = 0;
  virtual void Initialize() = 0;
  virtual void DesignEvent(std::string_view name) = 0;
  virtual void DesignEvent(std::string_view name, float value) = 0;
  // index 1, 2 or 3
  virtual void SetCustomDimension(int index, std::string_view label) = 0;
};

enum class DependencyStatus { Available = 0, UnavailableDisabled, UnavailableMissing, UnavailableOther };
std::string_view ToString(DependencyStatus status);

struct TypedParameter {
  enum class Kind { Text, Floating, Integer };
  std::string_view name{};
  Kind kind = Kind::Text;
  std::string_view text{};
  double floating = 0.0;
  int64_t integer = 0;
};

class IParameterEventBackend {
 public:
  virtual ~IParameterEventBackend() = default;
  // The answer may come later and from another thread.
  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
  virtual void LogEvent(std::string_view name) = 0;
  virtual void LogEvent(std::string_view name, std::span<const TypedParameter> parameters) = 0;
  virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
};

class IAppEventBackend {
 public:
  virtual ~IAppEventBackend() = default;
  virtual bool IsInitialized() = 0;
  virtual void Init(std::function<void()> done) = 0;
  virtual void ActivateApp() = 0;
  virtual void LogAppEvent(std::string_view name, std::optional<float> valueToSum, AnalyticsParameters parameters) = 0;
};

}  // namespace packages::sdk
