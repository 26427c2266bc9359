#pragma once
// Attribution on the desktop: each event becomes one line of the event log
// (op "attribution"), so a developer sees what would be sent. The app token
// is kept for nothing and never written.
#include "packages/sdk/AttributionSdk.h"

namespace packages::sdk {

class EventLog;

class DesktopAttributionSdk final : public AttributionSdk {
 public:
  explicit DesktopAttributionSdk(EventLog* log) : log_(log) {}
  void CreateHost() override {}
  SdkStatus Start(const AttributionStart& start) override;
  SdkStatus TrackEvent(const AttributionSdkEvent& event) override;
  bool Started() const { return started_; }

 private:
  EventLog* log_;
  bool started_ = false;
};

}  // namespace packages::sdk
