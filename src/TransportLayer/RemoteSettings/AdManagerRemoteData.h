#pragma once
// The ad settings inside the remote ad-settings value: request back-off steps
// and each ad network's switch per platform. Only the Android switches are
// read on this build.
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace Quillmoor::TransportLayer {

class RemoteRecordReader;

struct AdManagerRemoteData {
  std::vector<int> interstitialRequestWaitIntervals{1, 15, 30};  // seconds
  std::vector<int> rewardedRequestWaitIntervals{1, 15, 30};      // seconds
  bool mopubEnabledForAndroid = true;
  bool mopubEnabledForIOS = true;
  bool unityAdsEnabledForAndroid = false;
  bool unityAdsEnabledForIOS = false;

  AdManagerRemoteData() = default;
  AdManagerRemoteData(std::vector<int> interstitialRequestWaitIntervals, std::vector<int> rewardedRequestWaitIntervals,
                      bool mopubEnabledForAndroid, bool mopubEnabledForIOS, bool unityAdsEnabledForAndroid,
                      bool unityAdsEnabledForIOS);

  bool operator==(const AdManagerRemoteData&) const = default;
};

// Reads the members `obj` has into `out` (under `group` in messages).
bool ReadAdManagerRemoteData(const nlohmann::json& obj, std::string_view group, RemoteRecordReader& reader,
                             AdManagerRemoteData& out);

}  // namespace Quillmoor::TransportLayer
