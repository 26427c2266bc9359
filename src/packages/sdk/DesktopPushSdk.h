#pragma once
// Push on the desktop: there is no push service to register with and the
// game shows no notification, so every call is one information line
// ("push: ..."; never an id or a token) and the state is what a device
// with notifications allowed and nothing registered would answer. Consent
// gates the subscription: it counts as subscribed only once consent is
// given (or not required).
#include "packages/sdk/PushSdk.h"

namespace packages::sdk {

class DesktopPushSdk final : public PushSdk {
 public:
  void Init(const PushInit& init) override;
  void SetRequiresUserPrivacyConsent(bool required) override;
  void UserDidProvideConsent(bool provided) override;
  bool UserProvidedConsent() override { return consentProvided_; }
  void SetInFocusDisplaying(PushInFocusDisplay display) override;
  PushPermissionSubscriptionState GetPermissionSubscriptionState() override;
  void PromptLocation() override;
  void SetLocationShared(bool shared) override;

  bool Started() const { return started_; }

 private:
  bool started_ = false;
  bool requiresConsent_ = false;
  bool consentProvided_ = false;
};

}  // namespace packages::sdk
