#pragma once
// Preference keys of the player's records and long-running counters. Stored
// data is found by these texts: never rename one.
namespace vorple::RecordKeys {

// Match records.
inline constexpr const char* LastScore = "LastScore";
inline constexpr const char* BestScore = "BestScore";
inline constexpr const char* LastTailLength = "LastTailLength";
inline constexpr const char* BestTailLength = "BestTailLength";
inline constexpr const char* LastKill = "LastKill";
inline constexpr const char* BestKill = "BestKill";
inline constexpr const char* TotalKillCount = "TotalKillCount";
inline constexpr const char* LastSurviveTime = "LastSurviveTime";
inline constexpr const char* BestSurviveTime = "BestSurviveTime";

// Counters of play, ads and days.
inline constexpr const char* TotalPlayCount = "TotalPlayCount";
inline constexpr const char* TotalReviveCount = "TotalReviveCount";
inline constexpr const char* TotalStartLongerCount = "TotalStartLongerCount";
inline constexpr const char* UnlockedSkinCount = "UnlockedSkinCount";
inline constexpr const char* ConsecutiveDailyPlay = "ConsecutiveDailyPlay";
inline constexpr const char* LastDailyPlayDate = "LastDailyPlayDate";
inline constexpr const char* FirstOpenedDateAsMilliseconds = "FirstOpenedDateAsMilliseconds";
inline constexpr const char* NotificationInitializedFirstTime = "NotificationInitializedFirstTime";

}  // namespace vorple::RecordKeys
