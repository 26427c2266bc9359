/*
 * Stores the ad counts, the goal points and the index of the next goal in the engine's Prefs, and
 * sends an attribution event for each goal those points have reached. Counting an ad raises its
 * counter, adds the configured points and then runs the goal check, so the check sees the new
 * total. Nothing is cached between calls: Prefs and the config are looked up each time. Without
 * Prefs, additions are dropped and totals read as 0.
 */
#include "TransportLayer/TL_AppTrackingAnalyticUtility.h"

#include <fmt/format.h>

#include "TransportLayer/Attribution/IAppTrackingManager.h"
#include "TransportLayer/TransportLayer.h"
#include "TransportLayer/TransportLayerUtilityManager.h"
#include "engine/core/Locator.h"
#include "engine/services/Prefs.h"

namespace Quillmoor::TransportLayer {
namespace {

void Add(const char* key, int amount) {
  if (engine::Prefs* prefs = engine::Locator<engine::Prefs>::Get()) prefs->SetInt(key, prefs->GetInt(key, 0) + amount);
}

int Read(const char* key) {
  const engine::Prefs* prefs = engine::Locator<engine::Prefs>::Get();
  return prefs ? prefs->GetInt(key, 0) : 0;
}

}  // namespace

// The reference points into the manager when there is one, so fetch it again for each use instead
// of keeping it.
const TL_AppTrackingConfig& TL_AppTrackingAnalyticUtility::Config() {
  static const TL_AppTrackingConfig kDefaults{};
  const TransportLayerUtilityManager* manager = TransportLayerUtilityManager::Instance();
  return manager ? manager->TL_AppTrackingConfig : kDefaults;
}

bool TL_AppTrackingAnalyticUtility::ValidGoalThresholds(std::span<const int> thresholds, std::string& error) {
  if (thresholds.size() > 3) {
    error = fmt::format("holds {0} thresholds, at most 3 (one per goal token)", thresholds.size());
    return false;
  }
  for (size_t i = 0; i < thresholds.size(); ++i) {
    if (thresholds[i] <= 0) {
      error = fmt::format("entry {0} ({1}) must be above 0", i, thresholds[i]);
      return false;
    }
    // An equal neighbour is refused too: {250, 250} fails at entry 1. An empty list passes and
    // simply gives no goals.
    if (i > 0 && thresholds[i] <= thresholds[i - 1]) {
      error = fmt::format("entry {0} ({1}) must be above the one before ({2})", i, thresholds[i], thresholds[i - 1]);
      return false;
    }
  }
  return true;
}

int TL_AppTrackingAnalyticUtility::TL_AD_INT_COUNT() { return Read(kInterstitialCountKey); }
int TL_AppTrackingAnalyticUtility::TL_AD_REW_COUNT() { return Read(kRewardedCountKey); }

void TL_AppTrackingAnalyticUtility::SetInterstitialAdCount() {
  Add(kInterstitialCountKey, 1);
  AddAppTrackingAdGoalPoints(Config().InterstitialPoint);
  CheckAndSendAppTrackingAdGoalEvent();
}

void TL_AppTrackingAnalyticUtility::SetRewardedAdCount() {
  Add(kRewardedCountKey, 1);
  AddAppTrackingAdGoalPoints(Config().RewardedPoint);
  CheckAndSendAppTrackingAdGoalEvent();
}

void TL_AppTrackingAnalyticUtility::AddAppTrackingAdGoalPoints(int points) { Add(kGoalPointsKey, points); }
void TL_AppTrackingAnalyticUtility::AddAppTrackingAdGoalIndex() { Add(kGoalIndexKey, 1); }
int TL_AppTrackingAnalyticUtility::GetAppTrackingAdGoalIndex() { return Read(kGoalIndexKey); }
int TL_AppTrackingAnalyticUtility::GetAppTrackingAdGoalPoints() { return Read(kGoalPointsKey); }

// One call can send several goals. With thresholds 250, 400 and 600, going from 240 to 265 points
// at index 0 sends the first goal, saves index 1 and stops because 265 is below 400.
void TL_AppTrackingAnalyticUtility::CheckAndSendAppTrackingAdGoalEvent() {
  const auto& thresholds = Config().GoalThresholdArray;
  const int points = GetAppTrackingAdGoalPoints();
  // Thresholds ascend, so the first one not reached ends the check.
  for (int index = GetAppTrackingAdGoalIndex(); index >= 0 && index < static_cast<int>(thresholds.size()); ++index) {
    if (points < thresholds[index]) break;
    AdGoalEvent(index);
    // Saved straight after the event, so the next check starts at the following goal.
    AddAppTrackingAdGoalIndex();
  }
}

void TL_AppTrackingAnalyticUtility::AdGoalEvent(int goalIndex) {
  const TL_AppTrackingConfig& c = Config();
  const std::string* tokens[] = {&c.AdGoal1ID, &c.AdGoal2ID, &c.AdGoal3ID};
  if (goalIndex < 0 || goalIndex >= 3) return;
  if (IAppTrackingManager* tracking = TransportLayer::AppTrackingManager) tracking->TrackEvent(AppTrackingEvent(*tokens[goalIndex]));
}

}  // namespace Quillmoor::TransportLayer
