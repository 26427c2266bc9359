#pragma once
// Push notifications over the push SDK: started once, with the received
// and opened handlers and no in-focus display of the SDK's own; every SDK
// record that reaches a caller is first copied into the layer's mirror
// records, enums by number (a number with no value of ours reads as the
// first value).
#include <string>

#include "TransportLayer/Notifications/INotificationManager.h"
#include "packages/sdk/PushSdk.h"

namespace Quillmoor::TransportLayer::Production {

class NotificationManager final : public INotificationManager {
 public:
  // `sdk` must outlive this (its handlers point here once initialised).
  explicit NotificationManager(packages::sdk::PushSdk& sdk) : sdk_(sdk) {}
  NotificationManager(const NotificationManager&) = delete;
  NotificationManager& operator=(const NotificationManager&) = delete;

  void Initialize(const NotificationManagerConfig& config) override;
  bool IsInitialized() override { return isInitialized; }
  void SetRequiresUserPrivacyConsent(bool requiresUserPrivacyConsent) override {
    sdk_.SetRequiresUserPrivacyConsent(requiresUserPrivacyConsent);
  }
  void UserDidProvideConsent(bool consentProvided) override { sdk_.UserDidProvideConsent(consentProvided); }
  bool UserProvidedConsent() override { return sdk_.UserProvidedConsent(); }
  void InFocusDisplayType(QMOSInFocusDisplayOption displayOption) override;
  QMOSPermissionSubscriptionState GetPermissionSubscriptionState() override;
  void PromptLocation() override { sdk_.PromptLocation(); }
  void SetLocationShared(bool shared) override { sdk_.SetLocationShared(shared); }

  // The copies callers get.
  static QMOSNotification Copy(const packages::sdk::PushNotification& notification);
  static QMOSNotificationOpenedResult Copy(const packages::sdk::PushOpenedResult& result);

 private:
  void HandleNotificationReceived(const packages::sdk::PushNotification& notification);
  void HandleNotificationOpened(const packages::sdk::PushOpenedResult& result);

  packages::sdk::PushSdk& sdk_;
  bool isInitialized = false;
  std::string extraMessage;
};

}  // namespace Quillmoor::TransportLayer::Production
