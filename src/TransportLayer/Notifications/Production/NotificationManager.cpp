/*
 * Starts the push SDK and stands between its types and the layer's. Incoming records go from the
 * SDK's handlers through the Copy overloads to the events, and the subscription state is copied
 * the same way on request. Enums cross in both directions through ByNumber, which relies on the
 * two sides numbering their values alike.
 */
#include "TransportLayer/Notifications/Production/NotificationManager.h"

#include "engine/core/Log.h"

namespace Quillmoor::TransportLayer::Production {
namespace {

namespace sdk = packages::sdk;

// An SDK enum value as ours by number; numbers we have no value for read as
// our first value.
template <class Ours, class Theirs>
Ours ByNumber(Theirs value, Ours last) {
  // Works only for enums that run without gaps from 0 to `last`. With `last` at 2, a 2 is kept,
  // while 3 or -1 gives 0. A value added at the end of an enum needs the `last` argument at its
  // call raised too, or it will read as the first value.
  const int n = static_cast<int>(value);
  return n >= 0 && n <= static_cast<int>(last) ? static_cast<Ours>(n) : static_cast<Ours>(0);
}

// Copied field by field: a field added to the payload record must be added here as well, or
// callers will see its default.
QMOSNotificationPayload CopyPayload(const sdk::PushPayload& p) {
  QMOSNotificationPayload q;
  q.notificationID = p.notificationID;
  q.sound = p.sound;
  q.title = p.title;
  q.body = p.body;
  q.subtitle = p.subtitle;
  q.launchURL = p.launchURL;
  q.additionalData = p.additionalData;
  q.actionButtons = p.actionButtons;
  q.contentAvailable = p.contentAvailable;
  q.badge = p.badge;
  q.smallIcon = p.smallIcon;
  q.largeIcon = p.largeIcon;
  q.bigPicture = p.bigPicture;
  q.smallIconAccentColor = p.smallIconAccentColor;
  q.ledColor = p.ledColor;
  q.lockScreenVisibility = p.lockScreenVisibility;
  q.groupKey = p.groupKey;
  q.groupMessage = p.groupMessage;
  q.fromProjectNumber = p.fromProjectNumber;
  return q;
}

}  // namespace

QMOSNotification NotificationManager::Copy(const sdk::PushNotification& n) {
  QMOSNotification q;
  q.isAppInFocus = n.isAppInFocus;
  q.shown = n.shown;
  q.silentNotification = n.silentNotification;
  q.androidNotificationId = n.androidNotificationId;
  // None is the highest value here, not the lowest, which is why it serves as the bound; an
  // unknown number reads as Notification.
  q.displayType = ByNumber(n.displayType, QMOSNotification::DisplayType::None);
  q.payload = CopyPayload(n.payload);
  return q;
}

QMOSNotificationOpenedResult NotificationManager::Copy(const sdk::PushOpenedResult& r) {
  QMOSNotificationOpenedResult q;
  q.action.actionID = r.action.actionID;
  // An unknown action type reads as Opened, the value 0.
  q.action.type = ByNumber(r.action.type, QMOSNotificationAction::ActionType::ActionTaken);
  // Uses the overload above, so the payload inside an opened result is converted by the same rules
  // as a received one.
  q.notification = Copy(r.notification);
  return q;
}

void NotificationManager::Initialize(const NotificationManagerConfig& config) {
  // A repeated call neither applies the new config nor raises OnInitialized again.
  if (isInitialized) {
    engine::Log::Warning("SDK already initialized.");
    return;
  }
  extraMessage.clear();
  // Both handlers are handed over before EndInit, so a notification the SDK delivers during
  // start-up has somewhere to go. They capture `this`, and nothing in this class unregisters them.
  sdk_.StartInit(config.appId, config.projectNumber)
      .HandleNotificationReceived([this](const sdk::PushNotification& n) { HandleNotificationReceived(n); })
      .HandleNotificationOpened([this](const sdk::PushOpenedResult& r) { HandleNotificationOpened(r); })
      .InFocusDisplaying(sdk::PushInFocusDisplay::None)
      .EndInit();
  // Set between EndInit and the event: listeners of OnInitialized see true, while a handler called
  // during EndInit would still see false.
  isInitialized = true;
  OnInitialized.Invoke();
}

void NotificationManager::HandleNotificationReceived(const sdk::PushNotification& notification) {
  // The copy lives only until Invoke returns.
  OnNotificationReceived.Invoke(Copy(notification));
}

void NotificationManager::HandleNotificationOpened(const sdk::PushOpenedResult& result) {
  OnNotificationOpened.Invoke(Copy(result));
}

void NotificationManager::InFocusDisplayType(QMOSInFocusDisplayOption displayOption) {
  // Here the conversion runs from the layer's enum to the SDK's, so `last` is an SDK value. It
  // replaces the None chosen in Initialize.
  sdk_.SetInFocusDisplaying(ByNumber(displayOption, sdk::PushInFocusDisplay::Notification));
}

QMOSPermissionSubscriptionState NotificationManager::GetPermissionSubscriptionState() {
  // A snapshot taken at the time of the call; later changes in the SDK do not reach the returned
  // record.
  const sdk::PushPermissionSubscriptionState s = sdk_.GetPermissionSubscriptionState();
  QMOSPermissionSubscriptionState q;
  q.permissionStatus.hasPrompted = s.permissionStatus.hasPrompted;
  // A number outside the range reads as NotDetermined, so an unknown permission is never reported
  // as granted.
  q.permissionStatus.status = ByNumber(s.permissionStatus.status, QMOSNotificationPermission::Authorized);
  q.subscriptionStatus.userSubscriptionSetting = s.subscriptionStatus.userSubscriptionSetting;
  q.subscriptionStatus.userId = s.subscriptionStatus.userId;
  q.subscriptionStatus.pushToken = s.subscriptionStatus.pushToken;
  q.subscriptionStatus.subscribed = s.subscriptionStatus.subscribed;
  q.emailSubscriptionStatus.emailUserId = s.emailSubscriptionStatus.emailUserId;
  q.emailSubscriptionStatus.emailAddress = s.emailSubscriptionStatus.emailAddress;
  q.emailSubscriptionStatus.subscribed = s.emailSubscriptionStatus.subscribed;
  return q;
}

}  // namespace Quillmoor::TransportLayer::Production
