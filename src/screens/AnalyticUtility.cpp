/*
 * Turns each call into one or two requests to the service layer's analytics manager. The Log calls
 * pack their texts with fixed keys into a short array and send it under an event label; the
 * setters pass a value with a property label and, for dimensions, a bucket table. Nothing is
 * stored or queued here: the manager is looked up on every call, and with none set the call does
 * nothing.
 */
#include "screens/AnalyticUtility.h"

#include <fmt/format.h>

#include "TransportLayer/TransportLayer.h"

namespace vorple {
namespace {

using Quillmoor::TransportLayer::AnalyticPlatform;
using Quillmoor::TransportLayer::IAnalyticManager;
using Quillmoor::TransportLayer::TransportLayer;
using P = packages::sdk::AnalyticsParameter;
using K = AnalyticUtility::ParameterKey;

// Read afresh rather than kept, so a manager set or cleared later is seen by the next call. It may
// be null, which each caller tests before use.
IAnalyticManager* Manager() { return TransportLayer::AnalyticManager; }

}  // namespace

// Steps of 1 up to 15, then 20, 25 and 50. The last row is named Inf but still carries a number,
// 100.
const std::array<AnalyticUtility::BucketEntry, 20> AnalyticUtility::KillDimension{{
    {"Kills_0", 0},   {"Kills_1", 1},   {"Kills_2", 2},   {"Kills_3", 3},   {"Kills_4", 4},
    {"Kills_5", 5},   {"Kills_6", 6},   {"Kills_7", 7},   {"Kills_8", 8},   {"Kills_9", 9},
    {"Kills_10", 10}, {"Kills_11", 11}, {"Kills_12", 12}, {"Kills_13", 13}, {"Kills_14", 14},
    {"Kills_15", 15}, {"Kills_20", 20}, {"Kills_25", 25}, {"Kills_50", 50}, {"Kills_Inf", 100},
}};

// Steps of 10 from 20 to 100, then wider ones up to 5000 in the last row. Rows are in rising
// order, as in the other two tables.
const std::array<AnalyticUtility::BucketEntry, 20> AnalyticUtility::ScoreDimension{{
    {"Score_20", 20},     {"Score_30", 30},     {"Score_40", 40},     {"Score_50", 50},     {"Score_60", 60},
    {"Score_70", 70},     {"Score_80", 80},     {"Score_90", 90},     {"Score_100", 100},   {"Score_150", 150},
    {"Score_200", 200},   {"Score_250", 250},   {"Score_500", 500},   {"Score_750", 750},   {"Score_1000", 1000},
    {"Score_1250", 1250}, {"Score_1500", 1500}, {"Score_2000", 2000}, {"Score_2500", 2500}, {"Score_Inf", 5000},
}};

// Steps of 5 up to 50 and of 10 up to 100, then wider ones; the last row carries 1000.
const std::array<AnalyticUtility::BucketEntry, 20> AnalyticUtility::TimeDimension{{
    {"Time_5", 5},     {"Time_10", 10},   {"Time_15", 15},   {"Time_20", 20},   {"Time_25", 25},
    {"Time_30", 30},   {"Time_35", 35},   {"Time_40", 40},   {"Time_45", 45},   {"Time_50", 50},
    {"Time_60", 60},   {"Time_70", 70},   {"Time_80", 80},   {"Time_90", 90},   {"Time_100", 100},
    {"Time_150", 150}, {"Time_200", 200}, {"Time_250", 250}, {"Time_500", 500}, {"Time_Inf", 1000},
}};

void AnalyticUtility::SendEvent(std::string_view eventName) {
  // Names one back-end, so the event is meant for GameAnalytics alone. The overload with a value
  // passes no list and leaves the choice to the manager.
  static constexpr std::array<AnalyticPlatform, 1> kDesignOnly{AnalyticPlatform::GameAnalytics};
  if (IAnalyticManager* m = Manager()) m->SendEvent(eventName, kDesignOnly);
}

void AnalyticUtility::SendEvent(std::string_view eventName, float value) {
  if (IAnalyticManager* m = Manager()) m->SendEvent(eventName, value);
}

void AnalyticUtility::LogGD_PlayerEvent(std::string_view statusType, std::string_view stats, float value) {
  const P p[] = {{K::StatusType, statusType}, {K::Stats, stats}};
  if (IAnalyticManager* m = Manager()) m->SendEvent(EventLabel::GDPlayerLabel, p, value);
}

// With no number, the second text is filed under Result rather than Stats, so the two overloads
// are not interchangeable.
void AnalyticUtility::LogGD_PlayerEvent(std::string_view statusType, std::string_view result) {
  const P p[] = {{K::StatusType, statusType}, {K::Result, result}};
  if (IAnalyticManager* m = Manager()) m->SendEvent(EventLabel::GDPlayerLabel, p);
}

void AnalyticUtility::LogGD_PlayerSkinEvent(std::string_view statusType, std::string_view stats,
                                            std::string_view skinName) {
  const P p[] = {{K::StatusType, statusType}, {K::Stats, stats}, {K::SkinName, skinName}};
  if (IAnalyticManager* m = Manager()) m->SendEvent(EventLabel::GDPlayerLabel, p);
}

void AnalyticUtility::LogUI_ButtonEvent(std::string_view screenType, std::string_view buttonName,
                                        std::string_view skinName) {
  const P p[] = {{K::ScreenType, screenType}, {K::ButtonName, buttonName}, {K::SkinName, skinName}};
  if (IAnalyticManager* m = Manager()) m->SendEvent(EventLabel::UIButtonLabel, p);
}

void AnalyticUtility::LogUI_ButtonEvent(std::string_view screenType, std::string_view buttonName, int popupCount) {
  IAnalyticManager* m = Manager();
  if (!m) return;
  // The parameter is built from a view of this text, so the string is a named local that lasts
  // past SendEvent. The null test comes first, which spares the formatting when there is no
  // manager.
  const std::string count = fmt::format("{}", popupCount);
  const P p[] = {{K::ScreenType, screenType}, {K::ButtonName, buttonName}, {K::PopupCount, std::string_view(count)}};
  m->SendEvent(EventLabel::UIButtonLabel, p);
}

// With two texts only, the second goes under Extra, not ButtonName.
void AnalyticUtility::LogUI_ButtonEvent(std::string_view screenType, std::string_view extra) {
  const P p[] = {{K::ScreenType, screenType}, {K::Extra, extra}};
  if (IAnalyticManager* m = Manager()) m->SendEvent(EventLabel::UIButtonLabel, p);
}

void AnalyticUtility::LogUI_PopupEvent(std::string_view screenType, std::string_view extra) {
  const P p[] = {{K::ScreenType, screenType}, {K::Extra, extra}};
  if (IAnalyticManager* m = Manager()) m->SendEvent(EventLabel::UIPopupLabel, p);
}

void AnalyticUtility::SetRateUserProperty(std::string_view value) {
  if (IAnalyticManager* m = Manager()) m->SetUserProperty(PropertyLabel::RatePropertyLabel, value);
}

void AnalyticUtility::SetUnlockedSkinProperty(int count) {
  IAnalyticManager* m = Manager();
  if (!m) return;
  // The property is set as text, so 12 skins go out as "12".
  const std::string text = fmt::format("{}", count);
  m->SetUserProperty(PropertyLabel::UnlockedSkinPropertyLabel, std::string_view(text));
}

void AnalyticUtility::SetSocialProperty(std::string_view value) {
  if (IAnalyticManager* m = Manager()) m->SetUserProperty(PropertyLabel::SocialPropertyLabel, value);
}

// Sent twice with the same table: under the Kills property, and through SetCustomDimension02,
// which takes no label. Kills, score and time all use that second call and differ there only in
// value and table.
void AnalyticUtility::SetKillDimension(int kills) {
  if (IAnalyticManager* m = Manager()) {
    m->SetCustomDimension(PropertyLabel::KillPropertyLabel, static_cast<float>(kills), KillDimension);
    m->SetCustomDimension02(static_cast<float>(kills), KillDimension);
  }
}

void AnalyticUtility::SetScoreDimension(int score) {
  if (IAnalyticManager* m = Manager()) {
    m->SetCustomDimension(PropertyLabel::ScorePropertyLabel, static_cast<float>(score), ScoreDimension);
    m->SetCustomDimension02(static_cast<float>(score), ScoreDimension);
  }
}

void AnalyticUtility::SetTimeDimension(float time) {
  if (IAnalyticManager* m = Manager()) {
    m->SetCustomDimension(PropertyLabel::TimePropertyLabel, time, TimeDimension);
    m->SetCustomDimension02(time, TimeDimension);
  }
}

}  // namespace vorple
