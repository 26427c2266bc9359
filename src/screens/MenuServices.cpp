#include "screens/MenuServices.h"

#include "engine/core/Locator.h"
#include "engine/services/Prefs.h"
#include "screens/RatePopup.h"
#include "screens/SocialPlatformUtilities.h"
#include "screens/Utils.h"

namespace vorple {

int MenuServices::ConsecutiveDayCount() {
  return engine::Locator<engine::Prefs>::Ref().GetInt("ConsecutiveDayCount", 0);
}
bool MenuServices::CanShowRate() {
  const RatePopup* popup = RatePopup::Instance();
  return popup && popup->CanShowRate();
}
void MenuServices::ShowRatePopup() {
  if (RatePopup* popup = RatePopup::Instance()) popup->ShowPopup();
}
void MenuServices::ShowLeaderboard() { SocialPlatformUtilities::ShowLeaderboard(); }
void MenuServices::NativeShare(std::string_view, std::string_view) {}
bool MenuServices::NotificationsInitialized() { return false; }
void MenuServices::InitializeNotifications() {}
double MenuServices::LastAdShowTime() { return 0.0; }
std::string_view MenuServices::StorePageURL() { return Utils::StorePageURL(); }

}  // namespace vorple
