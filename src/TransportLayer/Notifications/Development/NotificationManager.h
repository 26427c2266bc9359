/*
 * Answers from two flags held in memory, which start false with each new instance; the remaining
 * queries and prompts give defaults or do nothing.
 */
#pragma once
// Push notifications without a service: initialising only reports itself done.
#include "TransportLayer/Notifications/INotificationManager.h"

namespace Quillmoor::TransportLayer::Development {

class NotificationManager final : public INotificationManager {
 public:
  void Initialize(const NotificationManagerConfig& config) override;
  bool IsInitialized() override { return initialized_; }
  void SetRequiresUserPrivacyConsent(bool requiresUserPrivacyConsent) override;
  void UserDidProvideConsent(bool consentProvided) override;
  bool UserProvidedConsent() override { return consent_; }
  void InFocusDisplayType(QMOSInFocusDisplayOption displayOption) override;
  // A default record: never prompted, permission NotDetermined, not subscribed, and empty user ids
  // and push token.
  QMOSPermissionSubscriptionState GetPermissionSubscriptionState() override { return {}; }
  void PromptLocation() override {}
  void SetLocationShared(bool shared) override;

 private:
  // Goes from false to true once; there is no way back to uninitialised.
  bool initialized_ = false;
  bool consent_ = false;
};

}  // namespace Quillmoor::TransportLayer::Development
