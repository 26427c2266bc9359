#pragma once
// The configuration records the service root hands to its adapters. Their
// values are set per build in assets/scene/TransportLayer.json.
#include <string>
#include <vector>

namespace Quillmoor::TransportLayer {

struct AdInfo {
  std::string name;  // a display name; only id is used
  std::string id;    // the ad unit id
};

struct MoPubAdManagerConfig {
  std::vector<AdInfo> InterstitialAdUnits;
  std::vector<AdInfo> RewardedAdUnits;
  std::vector<AdInfo> RichMediaAdUnits;
  std::vector<AdInfo> BannerAdUnits;
};

struct UnityAdsManagerConfig {
  std::string gameId;
  std::string interstitialPlacement;
  std::string rewardedPlacement;
};

// Request back-off steps in seconds and the two networks' switches;
// overwritten from the remote ad settings and pushed to the ad facade.
struct AdManagerParametersConfig {
  std::vector<int> interstitialRequestWaitIntervals{1, 15, 30};
  std::vector<int> rewardedRequestWaitIntervals{1, 15, 30};
  bool mopubEnabled = true;
  bool unityAdsEnabled = false;
};

struct CrossPromotionConfig {
  std::string API_KEY;
  std::string API_SECRET;
  int BUILD = 0;
  // The cross-promotion server, "http(s)://host[:port][/prefix]"; empty: no promotions.
  std::string baseUrl;
};

struct NotificationManagerConfig {
  std::string appId;
  std::string projectNumber;
};

struct AppTrackingManagerConfig {
  std::string appToken;
  std::string interstitialEventId;
  std::string rewardedEventId;
};

struct RemoteSettingsConfig {
  std::string remoteSettingsKey;
  std::string defaultSettings;
  // The passphrase of both encrypted remote values: exactly 32 printable
  // ASCII characters. A secret: never logged or shown.
  std::string passphrase = "Qw7rTb2LmXe9HsKd4NfVz1GpYc8JuA6o";
};

struct RatingSystemConfig {
  std::string appleAppID;
};

}  // namespace Quillmoor::TransportLayer
