/*
 * Plain value records that own their strings and maps, so a copy stays valid after the SDK's
 * record is gone. The Production adapter fills them, and the Development adapter returns the
 * subscription state with its defaults. The enum numbers are part of the contract, because the
 * adapter converts by number and falls back to 0.
 */
#pragma once
// The layer's own copies of the push SDK's records, so callers never see the
// SDK's types.
#include <map>
#include <string>

namespace Quillmoor::TransportLayer {

// The number is what reaches the SDK, so reordering these values would change the display mode
// that gets set.
enum class QMOSInFocusDisplayOption { None = 0, InAppAlert = 1, Notification = 2 };

struct QMOSNotificationPayload {
  std::string notificationID, sound, title, body, subtitle, launchURL;
  std::map<std::string, std::string> additionalData, actionButtons;
  bool contentAvailable = false;
  int badge = 0;
  std::string smallIcon, largeIcon, bigPicture, smallIconAccentColor, ledColor;
  int lockScreenVisibility = 1;
  std::string groupKey, groupMessage, fromProjectNumber;
};

struct QMOSNotification {
  // Runs opposite to QMOSInFocusDisplayOption: None is 2 here but 0 there, and Notification is 0
  // here but 2 there. Never cast one to the other; only InAppAlert is 1 in both.
  enum class DisplayType { Notification = 0, InAppAlert = 1, None = 2 };
  bool isAppInFocus = false;
  bool shown = false;
  bool silentNotification = false;
  int androidNotificationId = 0;
  DisplayType displayType = DisplayType::Notification;
  QMOSNotificationPayload payload;
};

struct QMOSNotificationAction {
  // Opened is 0 and so also stands for action types the adapter does not know.
  enum class ActionType { Opened = 0, ActionTaken = 1 };
  std::string actionID;
  ActionType type = ActionType::Opened;
};

struct QMOSNotificationOpenedResult {
  QMOSNotificationAction action;
  QMOSNotification notification;
};

// Authorized must stay the highest value, or the adapter's range check has to change with it.
enum class QMOSNotificationPermission { NotDetermined = 0, Denied = 1, Authorized = 2 };

struct QMOSPermissionState {
  bool hasPrompted = false;
  QMOSNotificationPermission status = QMOSNotificationPermission::NotDetermined;
};

struct QMOSSubscriptionState {
  bool userSubscriptionSetting = false;
  std::string userId, pushToken;
  bool subscribed = false;
};

struct QMOSEmailSubscriptionState {
  std::string emailUserId, emailAddress;
  bool subscribed = false;
};

// Device and email subscriptions are kept apart, each with its own user id and subscribed flag. By
// default nothing is prompted, permitted or subscribed.
struct QMOSPermissionSubscriptionState {
  QMOSPermissionState permissionStatus;
  QMOSSubscriptionState subscriptionStatus;
  QMOSEmailSubscriptionState emailSubscriptionStatus;
};

}  // namespace Quillmoor::TransportLayer
