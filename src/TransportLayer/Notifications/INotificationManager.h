/*
 * Sets the contract that the Development and Production adapters share, so callers can use either
 * without knowing which one runs. Callers subscribe to the events first and then call Initialize.
 */
#pragma once
// The push-notification adapter.
#include "TransportLayer/Notifications/QMOSRecords.h"
#include "TransportLayer/TransportLayerConfigs.h"
#include "engine/core/Event.h"

namespace Quillmoor::TransportLayer {

class INotificationManager {
 public:
  virtual ~INotificationManager() = default;

  // The record is passed by reference and, in the Production adapter, is a temporary that ends
  // with the call: a listener that needs it later must copy it.
  engine::Event<const QMOSNotification&> OnNotificationReceived;
  engine::Event<const QMOSNotificationOpenedResult&> OnNotificationOpened;
  // Raised from inside Initialize in both adapters, so a listener added afterwards misses it.
  engine::Event<> OnInitialized;

  virtual void Initialize(const NotificationManagerConfig& config) = 0;
  virtual bool IsInitialized() = 0;
  virtual void SetRequiresUserPrivacyConsent(bool requiresUserPrivacyConsent) = 0;
  virtual void UserDidProvideConsent(bool consentProvided) = 0;
  virtual bool UserProvidedConsent() = 0;
  virtual void InFocusDisplayType(QMOSInFocusDisplayOption displayOption) = 0;
  virtual QMOSPermissionSubscriptionState GetPermissionSubscriptionState() = 0;
  virtual void PromptLocation() = 0;
  virtual void SetLocationShared(bool shared) = 0;
};

}  // namespace Quillmoor::TransportLayer
