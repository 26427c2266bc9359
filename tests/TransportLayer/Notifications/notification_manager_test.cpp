// The Production push adapter over a scripted push SDK, and the desktop's
// logged push stand-in: started once, records copied field by field with
// enums by number, and the desktop's state and lines.
#include <gtest/gtest.h>

#include "TransportLayer/Notifications/Production/NotificationManager.h"
#include "engine/core/Log.h"
#include "packages/sdk/DesktopPushSdk.h"
#include "packages/sdk/FakePushSdk.h"

namespace {

namespace tl = Quillmoor::TransportLayer;
namespace sdk = packages::sdk;

// The strings all differ, so two fields swapped in the copy would show. The visibility of 0
// differs from the record's default of 1, which would reveal a field left uncopied.
sdk::PushNotification FullNotification() {
  sdk::PushNotification n;
  n.isAppInFocus = true;
  n.shown = true;
  n.silentNotification = true;
  n.androidNotificationId = 42;
  n.displayType = sdk::PushDisplayType::InAppAlert;
  sdk::PushPayload& p = n.payload;
  p.notificationID = "id";
  p.sound = "ping";
  p.title = "Title";
  p.body = "Body";
  p.subtitle = "Sub";
  p.launchURL = "https://example.org/";
  p.additionalData = {{"k", "v"}};
  p.actionButtons = {{"b", "Go"}};
  p.contentAvailable = true;
  p.badge = 3;
  p.smallIcon = "s";
  p.largeIcon = "l";
  p.bigPicture = "p";
  p.smallIconAccentColor = "FF00FF00";
  p.ledColor = "FFFF0000";
  p.lockScreenVisibility = 0;
  p.groupKey = "g";
  p.groupMessage = "gm";
  p.fromProjectNumber = "123";
  return n;
}

// The adapter keeps using the fake it is given, so the fake is declared first and destroyed after
// it.
struct NotificationManagerTest : ::testing::Test {
  sdk::FakePushSdk fake;
  tl::Production::NotificationManager push{fake};
  engine::CaptureSink log;
};

TEST_F(NotificationManagerTest, StartsOnceWithItsHandlersAndNoInFocusDisplayAndASecondStartOnlyWarns) {
  int initialized = 0;
  push.OnInitialized.AddListener([&] { ++initialized; });
  push.Initialize({"app-1", "42"});
  EXPECT_TRUE(push.IsInitialized());
  // The final 0 in the recorded call is the in-focus display option, meaning no display while the
  // app is in front.
  EXPECT_EQ(fake.calls, std::vector<std::string>{"Init(app-1,42,0)"});
  // Both handlers have to go in with the start call, as that is how the SDK's notifications reach
  // the adapter's events.
  EXPECT_TRUE(fake.lastInit.received && fake.lastInit.opened);
  // The same arguments again must not reach the SDK: the call count stays at 1, the event is not
  // raised a second time, and a warning is the one trace.
  push.Initialize({"app-1", "42"});
  EXPECT_EQ(fake.calls.size(), 1u);
  EXPECT_EQ(initialized, 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "SDK already initialized."));
}

TEST_F(NotificationManagerTest, ReceivedAndOpenedNotificationsAreCopiedFieldByField) {
  push.Initialize({"a", "1"});
  // The listeners store copies, so the records can be examined after the callbacks have returned.
  std::vector<tl::QMOSNotification> received;
  std::vector<tl::QMOSNotificationOpenedResult> opened;
  push.OnNotificationReceived.AddListener([&](const tl::QMOSNotification& n) { received.push_back(n); });
  push.OnNotificationOpened.AddListener([&](const tl::QMOSNotificationOpenedResult& r) { opened.push_back(r); });

  // The SDK's lock-screen visibility is kept, never the record's default 1.
  for (int visibility : {0, -1, 1}) {
    // Each pass changes the visibility alone. 0 and -1 would be lost if the copy fell back to the
    // default, and 1 shows that the default value itself also passes through.
    sdk::PushNotification n = FullNotification();
    n.payload.lockScreenVisibility = visibility;
    fake.Receive(n);
    EXPECT_EQ(received.back().payload.lockScreenVisibility, visibility);
  }
  // The first pass, with visibility 0. This reference and p below point into the vector, so no
  // further notification may be received while they are in use, as growth could move the elements.
  const tl::QMOSNotification& q = received.front();
  EXPECT_TRUE(q.isAppInFocus && q.shown && q.silentNotification);
  EXPECT_EQ(q.androidNotificationId, 42);
  EXPECT_EQ(q.displayType, tl::QMOSNotification::DisplayType::InAppAlert);
  const tl::QMOSNotificationPayload& p = q.payload;
  // Fourteen strings are compared as one list, in the same order on both sides, so a missing or
  // exchanged field fails here.
  EXPECT_EQ(std::vector<std::string>({p.notificationID, p.sound, p.title, p.body, p.subtitle, p.launchURL, p.smallIcon,
                                      p.largeIcon, p.bigPicture, p.smallIconAccentColor, p.ledColor, p.groupKey,
                                      p.groupMessage, p.fromProjectNumber}),
            std::vector<std::string>({"id", "ping", "Title", "Body", "Sub", "https://example.org/", "s", "l", "p",
                                      "FF00FF00", "FFFF0000", "g", "gm", "123"}));
  EXPECT_EQ(p.additionalData.at("k"), "v");
  EXPECT_EQ(p.actionButtons.at("b"), "Go");
  EXPECT_TRUE(p.contentAvailable);
  EXPECT_EQ(p.badge, 3);

  // An opened notification carries a whole notification of its own, so the copy has to go through
  // the nested record as well as the action.
  sdk::PushOpenedResult r;
  r.action = {"b", sdk::PushActionType::ActionTaken};
  r.notification = FullNotification();
  fake.Open(r);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].action.actionID, "b");
  EXPECT_EQ(opened[0].action.type, tl::QMOSNotificationAction::ActionType::ActionTaken);
  EXPECT_EQ(opened[0].notification.payload.title, "Title");
  // The visibility must survive on this path too, not just for received notifications.
  EXPECT_EQ(opened[0].notification.payload.lockScreenVisibility, 0);
}

TEST_F(NotificationManagerTest, EnumsGoByNumberAndANumberWeLackReadsAsTheFirstValue) {
  sdk::PushNotification n;
  // No display type has the number 7, so the copy falls back to the first value, Notification.
  // None is checked next because it is a different value: the fallback must not swallow it.
  n.displayType = static_cast<sdk::PushDisplayType>(7);
  EXPECT_EQ(tl::Production::NotificationManager::Copy(n).displayType, tl::QMOSNotification::DisplayType::Notification);
  n.displayType = sdk::PushDisplayType::None;
  EXPECT_EQ(tl::Production::NotificationManager::Copy(n).displayType, tl::QMOSNotification::DisplayType::None);
  sdk::PushOpenedResult r;
  // A negative number must fall back as well, so a check against the upper end alone would not do.
  r.action.type = static_cast<sdk::PushActionType>(-3);
  EXPECT_EQ(tl::Production::NotificationManager::Copy(r).action.type, tl::QMOSNotificationAction::ActionType::Opened);

  // Permissions follow the same rule: 9 matches nothing and reads as NotDetermined.
  fake.state.permissionStatus.status = static_cast<sdk::PushPermission>(9);
  EXPECT_EQ(push.GetPermissionSubscriptionState().permissionStatus.status, tl::QMOSNotificationPermission::NotDetermined);
  // The rule also holds in the other direction, from our enum to the SDK's: Notification is sent
  // as 2, while the unlisted 5 is sent as 0.
  push.InFocusDisplayType(tl::QMOSInFocusDisplayOption::Notification);
  push.InFocusDisplayType(static_cast<tl::QMOSInFocusDisplayOption>(5));
  EXPECT_EQ(fake.calls, (std::vector<std::string>{"SetInFocusDisplaying(2)", "SetInFocusDisplaying(0)"}));
}

TEST_F(NotificationManagerTest, EachStateAskedIsAFreshCopyOfTheSdks) {
  fake.state.subscriptionStatus.userId = "u1";
  // Held by value, so the changes made to the fake below must not reach it. A cached state would
  // fail on the second, which has to show u2.
  const tl::QMOSPermissionSubscriptionState first = push.GetPermissionSubscriptionState();
  fake.state.subscriptionStatus.userId = "u2";
  fake.state.emailSubscriptionStatus.emailAddress = "a@b";
  const tl::QMOSPermissionSubscriptionState second = push.GetPermissionSubscriptionState();
  EXPECT_EQ(first.subscriptionStatus.userId, "u1");
  EXPECT_EQ(second.subscriptionStatus.userId, "u2");
  EXPECT_EQ(second.emailSubscriptionStatus.emailAddress, "a@b");
}

TEST(DesktopPushSdk, AnswersAsAnAllowedDeviceWithNothingRegisteredAndLogsEveryCallWithoutIds) {
  engine::CaptureSink log;
  sdk::DesktopPushSdk desktop;
  tl::Production::NotificationManager push(desktop);
  push.SetRequiresUserPrivacyConsent(true);
  // Recognisable ids, so that the search through the log lines below can prove neither was written
  // out.
  push.Initialize({"secret-app-id", "9876543210"});
  EXPECT_TRUE(desktop.Started());
  // Denied first, then given. Of the values checked, subscribed alone follows the answer:
  // permission stays Authorized and the user id and push token stay empty both times.
  for (const bool consent : {false, true}) {
    push.UserDidProvideConsent(consent);
    EXPECT_EQ(push.UserProvidedConsent(), consent);
    const tl::QMOSPermissionSubscriptionState s = push.GetPermissionSubscriptionState();
    EXPECT_FALSE(s.permissionStatus.hasPrompted);
    EXPECT_EQ(s.permissionStatus.status, tl::QMOSNotificationPermission::Authorized);
    EXPECT_TRUE(s.subscriptionStatus.userSubscriptionSetting);
    EXPECT_TRUE(s.subscriptionStatus.userId.empty() && s.subscriptionStatus.pushToken.empty());
    EXPECT_EQ(s.subscriptionStatus.subscribed, consent);
  }
  push.InFocusDisplayType(tl::QMOSInFocusDisplayOption::InAppAlert);
  push.PromptLocation();
  push.SetLocationShared(false);
  // Consent, start, consent twice, state twice, in-focus, location twice.
  int pushLines = 0;
  // This walks through everything captured, so a warning or a line from another source fails the
  // test as surely as a leaked id.
  for (const auto& line : log.Lines()) {
    EXPECT_EQ(line.level, engine::LogLevel::Info) << line.message;
    EXPECT_EQ(line.message.rfind("push: ", 0), 0u) << line.message;
    EXPECT_EQ(line.message.find("secret-app-id"), std::string::npos);
    EXPECT_EQ(line.message.find("9876543210"), std::string::npos);
    ++pushLines;
  }
  // UserProvidedConsent is asked twice in the loop and must log nothing, or the total would be 11.
  EXPECT_EQ(pushLines, 9);
  // Just the start of the line is matched, up to the in-focus part. What follows in the brackets
  // is left open.
  EXPECT_TRUE(log.Contains("push: started (in-focus display none"));
}

}  // namespace
