/*
 * Passes each call on to the static or singleton that does the work and keeps no state of its own.
 * Targets reached through a pointer are looked up and tested on every call, so one that is absent
 * turns the call into a no-op or a false answer, and one that appears later is picked up without
 * any setup here.
 */
#include "screens/MenuServices.h"

#include "TransportLayer/Notifications/INotificationManager.h"
#include "TransportLayer/SessionCounter.h"
#include "TransportLayer/TransportLayer.h"
#include "screens/AdUtilities.h"
#include "screens/RatePopup.h"
#include "screens/SocialPlatformUtilities.h"
#include "screens/Utils.h"

namespace vorple {

int MenuServices::ConsecutiveDayCount() { return Quillmoor::TransportLayer::SessionCounter::ConsecutiveDayCount(); }
bool MenuServices::CanShowRate() {
  const RatePopup* popup = RatePopup::Instance();
  return popup && popup->CanShowRate();
}
void MenuServices::ShowRatePopup() {
  if (RatePopup* popup = RatePopup::Instance()) popup->ShowPopup();
}
void MenuServices::ShowLeaderboard() { SocialPlatformUtilities::ShowLeaderboard(); }
void MenuServices::NativeShare(std::string_view title, std::string_view text) {
  // The empty last argument means that title and text go out with nothing attached.
  if (auto* share = Quillmoor::TransportLayer::TransportLayer::ShareMediaManager) share->NativeShare(title, text, {});
}
bool MenuServices::NotificationsInitialized() {
  Quillmoor::TransportLayer::INotificationManager* n = Quillmoor::TransportLayer::TransportLayer::NotificationManager;
  // False covers both no manager and one not yet initialised.
  return n && n->IsInitialized();
}
void MenuServices::InitializeNotifications() {
  if (Quillmoor::TransportLayer::TransportLayer* root = Quillmoor::TransportLayer::TransportLayer::Instance())
    root->InitializeNotificationManager();
}
double MenuServices::LastAdShowTime() { return AdUtilities::LastAdShowTime; }
std::string_view MenuServices::StorePageURL() { return Utils::StorePageURL(); }

}  // namespace vorple
