#pragma once
// What both remote-settings fuzz targets check: a value handed to either
// decoder of encrypted values ends in a sound record, applied or kept, and
// never in a crash, a leak or an interval list a reader could not use.
#include <cstdlib>
#include <string_view>
#include <vector>

#include "TransportLayer/RemoteSettings/GeneralGameConfig.h"
#include "TransportLayer/RemoteSettings/RemoteSettingsManager.h"
#include "engine/core/Log.h"

namespace fuzz {

inline constexpr const char* kRemotePassphrase = "Qw7rTb2LmXe9HsKd4NfVz1GpYc8JuA6o";

inline void Check(bool holds) {
  if (!holds) std::abort();
}

// Every reader of these lists takes the last element or counts by the length.
inline bool Sound(const std::vector<int>& counts) {
  if (counts.empty()) return false;
  for (const int c : counts)
    if (c < 0) return false;
  return true;
}

inline void DecodeWithBoth(std::string_view value) {
  static const bool quiet = (engine::Log::SetConsoleEnabled(false), true);
  (void)quiet;
  using namespace Quillmoor::TransportLayer;

  AdManagerParametersConfig parameters{{7}, {8}, false, true};
  RemoteSettingsManager manager(kRemotePassphrase);
  manager.BindParameters(&parameters);
  manager.EncryptedString(value);
  Check(manager.Data().has_value());
  const AdManagerRemoteData& ad = manager.Data()->adManager;
  Check(Sound(ad.interstitialRequestWaitIntervals) && Sound(ad.rewardedRequestWaitIntervals));
  Check(Sound(parameters.interstitialRequestWaitIntervals) && Sound(parameters.rewardedRequestWaitIntervals));

  GeneralGameConfig config(kRemotePassphrase);
  config.gameConfig.interstitialConfig.showGaps = {9};
  const bool applied = config.LoadGameConfig(value);
  Check(applied || config.gameConfig.interstitialConfig.showGaps == std::vector<int>{9});
  Check(Sound(config.gameConfig.interstitialConfig.showGaps) && Sound(config.gameConfig.rewardedConfig.showGaps));
}

}  // namespace fuzz
