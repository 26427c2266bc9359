/*
 * Stands in for push by logging each request and keeping three flags: started, consent required
 * and consent given. The two consent setters can be called in any order, because the subscription
 * answer is worked out from both flags each time it is asked.
 */
#include "packages/sdk/DesktopPushSdk.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace packages::sdk {
namespace {

// The switch has no default; a value outside the enum falls through to "unknown" instead of
// leaving the function without a result.
const char* DisplayName(PushInFocusDisplay d) {
  switch (d) {
    case PushInFocusDisplay::None: return "none";
    case PushInFocusDisplay::InAppAlert: return "in-app alert";
    case PushInFocusDisplay::Notification: return "notification";
  }
  return "unknown";
}

// The text is passed as an argument, not as the format string, so braces in it are not read as
// placeholders.
void Line(std::string_view what) { engine::Log::Info("push: {0}", what); }

}  // namespace

// Only whether each handler is set gets logged. Neither handler is stored, so this class never
// calls them.
void DesktopPushSdk::Init(const PushInit& init) {
  started_ = true;
  engine::Log::Info("push: {0}", fmt::format("started (in-focus display {0}, handlers: received {1}, opened {2})",
                                             DisplayName(init.inFocusDisplay), init.received ? "yes" : "no",
                                             init.opened ? "yes" : "no"));
}

void DesktopPushSdk::SetRequiresUserPrivacyConsent(bool required) {
  requiresConsent_ = required;
  Line(required ? "requires user privacy consent" : "does not require user privacy consent");
}

void DesktopPushSdk::UserDidProvideConsent(bool provided) {
  consentProvided_ = provided;
  Line(provided ? "consent given" : "consent withheld");
}

void DesktopPushSdk::SetInFocusDisplaying(PushInFocusDisplay display) {
  engine::Log::Info("push: {0}", fmt::format("in-focus display {0}", DisplayName(display)));
}

PushPermissionSubscriptionState DesktopPushSdk::GetPermissionSubscriptionState() {
  Line("permission and subscription state asked");
  PushPermissionSubscriptionState state;
  state.permissionStatus.hasPrompted = false;
  state.permissionStatus.status = PushPermission::Authorized;
  state.subscriptionStatus.userSubscriptionSetting = true;
  // With consent required and not given this is !true || false, so false; once consent is given it
  // is true. Withdrawing consent turns it false again on the next call.
  state.subscriptionStatus.subscribed = !requiresConsent_ || consentProvided_;
  return state;
}

void DesktopPushSdk::PromptLocation() { Line("location prompt (none on a desktop)"); }

void DesktopPushSdk::SetLocationShared(bool shared) { Line(shared ? "location shared" : "location not shared"); }

}  // namespace packages::sdk
