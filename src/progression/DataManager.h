#pragma once
// Long-running counters of play, ads and days, the first-open time and the
// notification first-time flag. Read and written straight through the
// preferences store; nothing is cached.
#include <cstdint>
#include <string>

namespace vorple {

class DataManager {
 public:
  // Fresh matches started (a revive is not a new match).
  static int TotalPlayCount();
  static void SetTotalPlayCount(int v);
  // Revives and longer starts bought with a rewarded ad.
  static int TotalReviveCount();
  static void SetTotalReviveCount(int v);
  static int TotalStartLongerCount();
  static void SetTotalStartLongerCount(int v);
  // Calendar days (UTC) on which the app was started; 1 on the first day.
  static int ConsecutiveDailyPlay();
  static void SetConsecutiveDailyPlay(int v);
  // UTC date and time of the last counted day, as text; "None" until then.
  static std::string LastDailyPlayDate();
  static void SetLastDailyPlayDate(const std::string& v);
  static int UnlockedSkinCount();
  static void SetUnlockedSkinCount(int v);
  // UTC milliseconds of the first launch, 0 until set. Kept as decimal text:
  // the store's integers are 32-bit.
  static int64_t FirstOpenedDateAsMilliseconds();
  static void SetFirstOpenedDateAsMilliseconds(int64_t v);
  // Whether push notifications were set up once (stored as 1 / 0; any
  // non-zero value reads as true).
  static bool NotificationInitializedFirstTime();
  static void SetNotificationInitializedFirstTime(bool v);
};

}  // namespace vorple
