#pragma once
// The push-notification SDK as the service layer's push adapter drives it:
// started once through an init builder (app id, sender project number, the
// received and opened handlers, the in-focus display), gated on the
// player's consent when asked to be, and queried for its permission and
// subscription state. Handlers run on the main thread.
#include <functional>
#include <map>
#include <string>

namespace packages::sdk {

enum class PushDisplayType { Notification = 0, InAppAlert = 1, None = 2 };
enum class PushInFocusDisplay { None = 0, InAppAlert = 1, Notification = 2 };
enum class PushActionType { Opened = 0, ActionTaken = 1 };
enum class PushPermission { NotDetermined = 0, Denied = 1, Authorized = 2 };

struct PushPayload {
  std::string notificationID, sound, title, body, subtitle, launchURL;
  std::map<std::string, std::string> additionalData, actionButtons;
  bool contentAvailable = false;
  int badge = 0;
  std::string smallIcon, largeIcon, bigPicture, smallIconAccentColor, ledColor;
  int lockScreenVisibility = 1;  // 1 public, 0 private, -1 secret
  std::string groupKey, groupMessage, fromProjectNumber;
};

struct PushNotification {
  bool isAppInFocus = false;
  bool shown = false;
  bool silentNotification = false;
  int androidNotificationId = 0;
  PushDisplayType displayType = PushDisplayType::Notification;
  PushPayload payload;
};

struct PushAction {
  std::string actionID;
  PushActionType type = PushActionType::Opened;
};

struct PushOpenedResult {
  PushAction action;
  PushNotification notification;
};

struct PushPermissionState {
  bool hasPrompted = false;
  PushPermission status = PushPermission::NotDetermined;
};

struct PushSubscriptionState {
  bool userSubscriptionSetting = false;
  std::string userId, pushToken;
  bool subscribed = false;
};

struct PushEmailSubscriptionState {
  std::string emailUserId, emailAddress;
  bool subscribed = false;
};

struct PushPermissionSubscriptionState {
  PushPermissionState permissionStatus;
  PushSubscriptionState subscriptionStatus;
  PushEmailSubscriptionState emailSubscriptionStatus;
};

using PushReceivedHandler = std::function<void(const PushNotification&)>;
using PushOpenedHandler = std::function<void(const PushOpenedResult&)>;

// What a start gathers before EndInit() hands it to the SDK.
struct PushInit {
  std::string appId, projectNumber;  // ids of the app: never logged
  PushReceivedHandler received;
  PushOpenedHandler opened;
  PushInFocusDisplay inFocusDisplay = PushInFocusDisplay::InAppAlert;
};

class PushSdk;

class PushInitBuilder {
 public:
  PushInitBuilder(PushSdk& sdk, PushInit init) : sdk_(sdk), init_(std::move(init)) {}
  PushInitBuilder& HandleNotificationReceived(PushReceivedHandler handler) {
    init_.received = std::move(handler);
    return *this;
  }
  PushInitBuilder& HandleNotificationOpened(PushOpenedHandler handler) {
    init_.opened = std::move(handler);
    return *this;
  }
  PushInitBuilder& InFocusDisplaying(PushInFocusDisplay display) {
    init_.inFocusDisplay = display;
    return *this;
  }
  void EndInit();

 private:
  PushSdk& sdk_;
  PushInit init_;
};

class PushSdk {
 public:
  virtual ~PushSdk() = default;

  PushInitBuilder StartInit(std::string appId, std::string projectNumber) {
    PushInit init;
    init.appId = std::move(appId);
    init.projectNumber = std::move(projectNumber);
    return PushInitBuilder(*this, std::move(init));
  }
  // What EndInit() calls with everything the builder gathered.
  virtual void Init(const PushInit& init) = 0;

  virtual void SetRequiresUserPrivacyConsent(bool required) = 0;
  virtual void UserDidProvideConsent(bool provided) = 0;
  virtual bool UserProvidedConsent() = 0;
  virtual void SetInFocusDisplaying(PushInFocusDisplay display) = 0;
  virtual PushPermissionSubscriptionState GetPermissionSubscriptionState() = 0;
  virtual void PromptLocation() = 0;
  virtual void SetLocationShared(bool shared) = 0;
};

inline void PushInitBuilder::EndInit() { sdk_.Init(init_); }

}  // namespace packages::sdk
