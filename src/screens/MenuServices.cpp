#include "screens/MenuServices.h"

#include "engine/core/Locator.h"
#include "engine/services/Prefs.h"

namespace vorple {

int MenuServices::ConsecutiveDayCount() {
  return engine::Locator<engine::Prefs>::Ref().GetInt("ConsecutiveDayCount", 0);
}
bool MenuServices::CanShowRate() { return false; }
void MenuServices::ShowRatePopup() {}
void MenuServices::ShowLeaderboard() {}
void MenuServices::NativeShare(std::string_view, std::string_view) {}
bool MenuServices::NotificationsInitialized() { return false; }
void MenuServices::InitializeNotifications() {}
double MenuServices::LastAdShowTime() { return 0.0; }
std::string_view MenuServices::StorePageURL() { return "https://vorple.io/"; }

}  // namespace vorple
