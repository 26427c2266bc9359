/*
 * Builds an ad-settings record and fills it from a decoded JSON object, one member after another
 * through the caller's record reader. The reader, not the record, remembers what failed and under
 * which name, so callers can ask it for the reason afterwards. A member the object lacks leaves
 * the record's current value in place.
 */
#include "TransportLayer/RemoteSettings/AdManagerRemoteData.h"

#include <utility>

#include "TransportLayer/RemoteSettings/RemoteRecord.h"

namespace Quillmoor::TransportLayer {

AdManagerRemoteData::AdManagerRemoteData(std::vector<int> interstitialRequestWaitIntervals_,
                                         std::vector<int> rewardedRequestWaitIntervals_, bool mopubEnabledForAndroid_,
                                         bool mopubEnabledForIOS_, bool unityAdsEnabledForAndroid_,
                                         bool unityAdsEnabledForIOS_)
    : interstitialRequestWaitIntervals(std::move(interstitialRequestWaitIntervals_)),
      rewardedRequestWaitIntervals(std::move(rewardedRequestWaitIntervals_)),
      mopubEnabledForAndroid(mopubEnabledForAndroid_),
      mopubEnabledForIOS(mopubEnabledForIOS_),
      unityAdsEnabledForAndroid(unityAdsEnabledForAndroid_),
      unityAdsEnabledForIOS(unityAdsEnabledForIOS_) {}

bool ReadAdManagerRemoteData(const nlohmann::json& obj, std::string_view group, RemoteRecordReader& reader,
                             AdManagerRemoteData& out) {
  // The chain stops at the first member of the wrong kind, but those read before it are already
  // written. After false, `out` may mix old and new values, so drop it.
  return reader.Counts(obj, group, "interstitialRequestWaitIntervals", out.interstitialRequestWaitIntervals) &&
         reader.Counts(obj, group, "rewardedRequestWaitIntervals", out.rewardedRequestWaitIntervals) &&
         reader.Bool(obj, group, "mopubEnabledForAndroid", out.mopubEnabledForAndroid) &&
         reader.Bool(obj, group, "mopubEnabledForIOS", out.mopubEnabledForIOS) &&
         reader.Bool(obj, group, "unityAdsEnabledForAndroid", out.unityAdsEnabledForAndroid) &&
         reader.Bool(obj, group, "unityAdsEnabledForIOS", out.unityAdsEnabledForIOS);
}

}  // namespace Quillmoor::TransportLayer
