/*
 * Lets tests check what the analytics layer sent by comparing strings: each back-end appends to
 * its own `calls` list in call order. The dependency check is held until Answer is called, while
 * the app-event Init finishes inside the call itself.
 */
#pragma once
// Scriptable stand-ins for the analytics back-ends (tests): each records its
// calls as short text lines; the dependency check and the app-event start-up
// answer when the test says so.
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "packages/sdk/AnalyticsBackends.h"

namespace packages::sdk {

// Gives the bare value with no quotes or type mark, so the text "1" and the integer 1 look the
// same in a recorded line.
inline std::string DescribeValue(const AnalyticsValue& v) {
  return std::visit(
      [](const auto& x) -> std::string {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::string_view>) return std::string(x);
        else if constexpr (std::is_same_v<T, bool>) return x ? "true" : "false";
        else return fmt::format("{}", x);
      },
      v);
}

class FakeDesignEventBackend final : public IDesignEventBackend {
 public:
  std::vector<std::string> calls;
  void CreateHost() override { calls.push_back("host"); }
  void Initialize() override { calls.push_back("init"); }
  void DesignEvent(std::string_view name) override { calls.push_back(fmt::format("design {}", name)); }
  // The value follows the name after a space, which is how a test tells this overload from the one
  // without a value.
  void DesignEvent(std::string_view name, float value) override {
    calls.push_back(fmt::format("design {} {}", name, value));
  }
  void SetCustomDimension(int index, std::string_view label) override {
    calls.push_back(fmt::format("dimension{} {}", index, label));
  }
};

class FakeParameterEventBackend final : public IParameterEventBackend {
 public:
  std::vector<std::string> calls;
  std::function<void(DependencyStatus)> pendingCheck;  // answered by the test
  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override {
    calls.push_back("check");
    // Only the latest check is held; a second one before Answer replaces the first, whose callback
    // is then never called.
    pendingCheck = std::move(done);
  }
  void Answer(DependencyStatus status) {
    // The callback is moved to a local first, so it may start a new check without overwriting the
    // function that is running. With no check pending this does nothing.
    if (auto done = std::move(pendingCheck)) done(status);
  }
  void LogEvent(std::string_view name) override { calls.push_back(fmt::format("log {}", name)); }
  void LogEvent(std::string_view name, std::span<const TypedParameter> parameters) override {
    std::string line = fmt::format("log {}", name);
    for (const TypedParameter& p : parameters) {
      // The kind shows in the line: text is quoted, floating values end in f and integers in i. An
      // integer 3 named level becomes level=3i, so a test can catch a value sent as the wrong
      // kind.
      switch (p.kind) {
        case TypedParameter::Kind::Text: line += fmt::format(" {}=\"{}\"", p.name, p.text); break;
        case TypedParameter::Kind::Floating: line += fmt::format(" {}={}f", p.name, p.floating); break;
        case TypedParameter::Kind::Integer: line += fmt::format(" {}={}i", p.name, p.integer); break;
      }
    }
    calls.push_back(line);
  }
  void SetUserProperty(std::string_view name, std::string_view value) override {
    calls.push_back(fmt::format("property {}={}", name, value));
  }
};

class FakeAppEventBackend final : public IAppEventBackend {
 public:
  std::vector<std::string> calls;
  bool initialized = false;
  bool initSucceeds = true;  // what a later Init reports
  bool IsInitialized() override { return initialized; }
  void Init(std::function<void()> done) override {
    calls.push_back("init");
    // Set before `done` runs, so the callback already sees the outcome. `done` is called on
    // failure too, so a caller has to ask IsInitialized to know the result.
    initialized = initSucceeds;
    if (done) done();
  }
  void ActivateApp() override { calls.push_back("activate"); }
  void LogAppEvent(std::string_view name, std::optional<float> valueToSum, AnalyticsParameters parameters) override {
    std::string line = fmt::format("app {}", name);
    // Tests whether a value is present, not whether it is nonzero, so a sum of zero is still
    // written.
    if (valueToSum) line += fmt::format(" sum={}", *valueToSum);
    for (const AnalyticsParameter& p : parameters) line += fmt::format(" {}={}", p.key, DescribeValue(p.value));
    calls.push_back(line);
  }
};

}  // namespace packages::sdk
