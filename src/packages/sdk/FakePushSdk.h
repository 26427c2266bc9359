#pragma once
// A scriptable push SDK (tests): records every call as a text line, keeps
// what the init builder gathered, and injects received and opened
// notifications through the handlers it was given.
#include <string>
#include <vector>

#include <fmt/format.h>

#include "packages/sdk/PushSdk.h"

namespace packages::sdk {

class FakePushSdk final : public PushSdk {
 public:
  std::vector<std::string> calls;
  PushInit lastInit;
  bool consent = false;
  PushPermissionSubscriptionState state;

  void Init(const PushInit& init) override {
    lastInit = init;
    calls.push_back(fmt::format("Init({},{},{})", init.appId, init.projectNumber, static_cast<int>(init.inFocusDisplay)));
  }
  void SetRequiresUserPrivacyConsent(bool r) override { calls.push_back(fmt::format("SetRequiresUserPrivacyConsent({})", r)); }
  void UserDidProvideConsent(bool p) override {
    consent = p;
    calls.push_back(fmt::format("UserDidProvideConsent({})", p));
  }
  bool UserProvidedConsent() override { return consent; }
  void SetInFocusDisplaying(PushInFocusDisplay d) override {
    calls.push_back(fmt::format("SetInFocusDisplaying({})", static_cast<int>(d)));
  }
  PushPermissionSubscriptionState GetPermissionSubscriptionState() override { return state; }
  void PromptLocation() override { calls.push_back("PromptLocation"); }
  void SetLocationShared(bool s) override { calls.push_back(fmt::format("SetLocationShared({})", s)); }

  // A notification arriving or being opened, as the service would deliver it.
  void Receive(const PushNotification& n) const {
    if (lastInit.received) lastInit.received(n);
  }
  void Open(const PushOpenedResult& r) const {
    if (lastInit.opened) lastInit.opened(r);
  }
};

}  // namespace packages::sdk
