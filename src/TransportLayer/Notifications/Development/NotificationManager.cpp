/*
 * Keeps two flags, initialised and consent given, and writes the other settings to the log without
 * storing them. Nothing here raises the received or opened events.
 */
#include "TransportLayer/Notifications/Development/NotificationManager.h"

#include "TransportLayer/TransportLayerLogger.h"

namespace Quillmoor::TransportLayer::Development {
namespace {
constexpr const char* kLabel = "NotificationManager";
}

void NotificationManager::Initialize(const NotificationManagerConfig&) {
  if (initialized_) return;
  // Set before the event, so a listener that asks IsInitialized gets true and one that calls
  // Initialize again returns at the guard. OnInitialized is thus raised once per instance.
  initialized_ = true;
  OnInitialized.Invoke();
}

void NotificationManager::SetRequiresUserPrivacyConsent(bool requiresConsent) {
  TransportLayerLogger::LogFormat(TransportLayerLogger::Label{kLabel}, "SetRequiresUserPrivacyConsent -> requiresUserPrivacyConsent : {0}", requiresConsent);
}

void NotificationManager::UserDidProvideConsent(bool consentProvided) {
  // The latest call wins, and UserProvidedConsent reads it back; whether consent is required plays
  // no part.
  consent_ = consentProvided;
  TransportLayerLogger::LogFormat(TransportLayerLogger::Label{kLabel}, "UserDidProvideConsent -> consentProvided : {0}", consentProvided);
}

void NotificationManager::InFocusDisplayType(QMOSInFocusDisplayOption displayOption) {
  TransportLayerLogger::LogFormat(TransportLayerLogger::Label{kLabel}, "InFocusDisplayType -> displayOption : {0}", static_cast<int>(displayOption));
}

void NotificationManager::SetLocationShared(bool shared) {
  TransportLayerLogger::LogFormat(TransportLayerLogger::Label{kLabel}, "SetLocationShared -> shared : {0}", shared);
}

}  // namespace Quillmoor::TransportLayer::Development
