/*
 * Maps each long-running value to one entry of the preferences store, which is looked up through
 * the engine locator on every call. Two values need converting on the way: the 64-bit first-open
 * time is turned into text and parsed back, and the notification flag into an integer.
 */
#include "progression/DataManager.h"

#include <charconv>

#include "engine/core/Locator.h"
#include "engine/services/Prefs.h"
#include "progression/RecordKeys.h"

namespace vorple {
namespace {

engine::Prefs& Store() { return engine::Locator<engine::Prefs>::Ref(); }
namespace K = RecordKeys;

}  // namespace

int DataManager::TotalPlayCount() { return Store().GetInt(K::TotalPlayCount, 0); }
void DataManager::SetTotalPlayCount(int v) { Store().SetInt(K::TotalPlayCount, v); }
int DataManager::TotalReviveCount() { return Store().GetInt(K::TotalReviveCount, 0); }
void DataManager::SetTotalReviveCount(int v) { Store().SetInt(K::TotalReviveCount, v); }
int DataManager::TotalStartLongerCount() { return Store().GetInt(K::TotalStartLongerCount, 0); }
void DataManager::SetTotalStartLongerCount(int v) { Store().SetInt(K::TotalStartLongerCount, v); }
// The default is 1 where the other counters start at 0, so a player with nothing stored is already
// on day 1.
int DataManager::ConsecutiveDailyPlay() { return Store().GetInt(K::ConsecutiveDailyPlay, 1); }
void DataManager::SetConsecutiveDailyPlay(int v) { Store().SetInt(K::ConsecutiveDailyPlay, v); }
std::string DataManager::LastDailyPlayDate() { return Store().GetString(K::LastDailyPlayDate, "None"); }
void DataManager::SetLastDailyPlayDate(const std::string& v) { Store().SetString(K::LastDailyPlayDate, v); }
int DataManager::UnlockedSkinCount() { return Store().GetInt(K::UnlockedSkinCount, 0); }
void DataManager::SetUnlockedSkinCount(int v) { Store().SetInt(K::UnlockedSkinCount, v); }

int64_t DataManager::FirstOpenedDateAsMilliseconds() {
  const std::string text = Store().GetString(K::FirstOpenedDateAsMilliseconds, "0");
  int64_t v = 0;
  // Only this class writes the text; anything unreadable counts as unset, so
  // the next session stores the time again rather than keeping garbage.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Both tests are needed: from_chars stops at the first character it cannot use and still reports
  // success, so "12ab" would give 12 with end short of the text. Empty text, or a number too large
  // for int64_t, sets ec instead.
  if (ec != std::errc{} || end != text.data() + text.size()) return 0;
  return v;
}
void DataManager::SetFirstOpenedDateAsMilliseconds(int64_t v) {
  Store().SetString(K::FirstOpenedDateAsMilliseconds, std::to_string(v));
}

bool DataManager::NotificationInitializedFirstTime() {
  return Store().GetInt(K::NotificationInitializedFirstTime, 0) != 0;
}
void DataManager::SetNotificationInitializedFirstTime(bool v) {
  Store().SetInt(K::NotificationInitializedFirstTime, v ? 1 : 0);
}

}  // namespace vorple
