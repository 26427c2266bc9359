#pragma once
// The outside parts the menu and the results screens call, in one place:
// the rate prompt, leaderboards, sharing, the session counter, push
// notifications and the time of the last interstitial.
#include <string_view>

namespace vorple {

struct MenuServices {
  static int ConsecutiveDayCount();
  static bool CanShowRate();
  static void ShowRatePopup();
  static void ShowLeaderboard();
  static void NativeShare(std::string_view title, std::string_view text);
  static bool NotificationsInitialized();
  static void InitializeNotifications();
  // Engine time of the last interstitial show event (0 before the first).
  static double LastAdShowTime();
  static std::string_view StorePageURL();
};

}  // namespace vorple
