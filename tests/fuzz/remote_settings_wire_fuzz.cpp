// Bytes as they could arrive from the remote-settings service, handed to both
// decoders of encrypted values. Whatever the bytes, a decoder either applies
// a sound record or keeps the one it had.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "TransportLayer/RemoteSettings/GeneralGameConfig.h"
#include "TransportLayer/RemoteSettings/RemoteSettingsManager.h"
#include "engine/core/Log.h"

namespace {

using namespace Quillmoor::TransportLayer;

constexpr const char* kPassphrase = "Qw7rTb2LmXe9HsKd4NfVz1GpYc8JuA6o";

void Check(bool holds) {
  if (!holds) std::abort();
}

bool Sound(const std::vector<int>& counts) {
  if (counts.empty()) return false;
  for (const int c : counts)
    if (c < 0) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (engine::Log::SetConsoleEnabled(false), true);
  (void)quiet;
  const std::string_view value(reinterpret_cast<const char*>(data), size);

  AdManagerParametersConfig parameters{{7}, {8}, false, true};
  RemoteSettingsManager manager(kPassphrase);
  manager.BindParameters(&parameters);
  manager.EncryptedString(value);
  Check(manager.Data().has_value());
  const AdManagerRemoteData& ad = manager.Data()->adManager;
  Check(Sound(ad.interstitialRequestWaitIntervals) && Sound(ad.rewardedRequestWaitIntervals));
  Check(Sound(parameters.interstitialRequestWaitIntervals) && Sound(parameters.rewardedRequestWaitIntervals));

  GeneralGameConfig config(kPassphrase);
  config.gameConfig.interstitialConfig.showGaps = {9};
  const bool applied = config.LoadGameConfig(value);
  Check(applied || config.gameConfig.interstitialConfig.showGaps == std::vector<int>{9});
  Check(Sound(config.gameConfig.interstitialConfig.showGaps) && Sound(config.gameConfig.rewardedConfig.showGaps));
  return 0;
}
