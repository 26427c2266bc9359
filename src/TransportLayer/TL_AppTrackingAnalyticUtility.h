#pragma once
// Persistent counts of the ads shown, and the ad-goal points they earn:
// each goal's attribution event is sent once per installation, when the
// running total first reaches its threshold.
#include <span>
#include <string>

namespace Quillmoor::TransportLayer {

struct TL_AppTrackingConfig;

class TL_AppTrackingAnalyticUtility {
 public:
  static constexpr const char* kInterstitialCountKey = "TL_AD_INT_COUNT";
  static constexpr const char* kRewardedCountKey = "TL_AD_REW_COUNT";
  static constexpr const char* kGoalIndexKey = "AppTrackingAdGoalIndex";
  static constexpr const char* kGoalPointsKey = "AppTrackingAdGoalPoints";

  enum class AppTrackingAdGoalEventType { AD_Goal_1 = 0, AD_Goal_2 = 1, AD_Goal_3 = 2 };

  static int TL_AD_INT_COUNT();
  static int TL_AD_REW_COUNT();
  // One more interstitial / rewarded ad about to be shown: counted, its
  // points added and the goals checked.
  static void SetInterstitialAdCount();
  static void SetRewardedAdCount();

  static void AddAppTrackingAdGoalPoints(int points);
  static void AddAppTrackingAdGoalIndex();
  static int GetAppTrackingAdGoalIndex();
  static int GetAppTrackingAdGoalPoints();
  static void CheckAndSendAppTrackingAdGoalEvent();
  static void AdGoalEvent(int goalIndex);

  // The config in use: the utility manager's in the active scene, else the defaults.
  static const TL_AppTrackingConfig& Config();
  // At most three thresholds (one token each), positive and ascending, so
  // each goal is reached in turn and sent once. False with the reason.
  static bool ValidGoalThresholds(std::span<const int> thresholds, std::string& error);
};

}  // namespace Quillmoor::TransportLayer
