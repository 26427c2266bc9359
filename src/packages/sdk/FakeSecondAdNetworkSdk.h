#pragma once
// A scriptable second-network SDK (tests): records calls in order, answers
// readiness and content as set, and queues completions the test finishes.
#include <deque>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "packages/sdk/SecondAdNetworkSdk.h"

namespace packages::sdk {

class FakeSecondAdNetworkSdk final : public SecondAdNetworkSdk {
 public:
  std::vector<std::string> calls;
  bool supported = true, initialized = false, ready = true, showable = true;
  std::string failInitialize;  // non-empty: Initialize fails with it
  PlacementStateChanged stateChanged;
  Completion pending;  // the completion of the current show

  bool IsSupported() override { return supported; }
  bool IsInitialized() override { return initialized; }
  SdkStatus Initialize(std::string_view gameId, bool testMode) override {
    calls.push_back(fmt::format("Initialize({},{})", gameId, testMode));
    if (!failInitialize.empty()) return SdkStatus::Fail(failInitialize);
    initialized = true;
    return SdkStatus::Ok();
  }
  void SubscribePlacementStateChanged(PlacementStateChanged h) override {
    calls.push_back("SubscribePlacementStateChanged");
    stateChanged = std::move(h);
  }
  bool IsReady(std::string_view) override { return ready; }
  bool HasShowableContent(std::string_view) override { return showable; }
  SdkStatus Show(std::string_view id, Completion done) override {
    calls.push_back(fmt::format("Show({})", id));
    pending = std::move(done);
    return SdkStatus::Ok();
  }
  // Ends the current show; the completion is raised on the next Pump().
  void Finish(ShowCompletion c) { queue_.push_back([this, c] { if (auto done = std::move(pending)) done(c); }); }
  void Pump() override {
    while (!queue_.empty()) {
      auto f = std::move(queue_.front());
      queue_.pop_front();
      f();
    }
  }

 private:
  std::deque<std::function<void()>> queue_;
};

}  // namespace packages::sdk
