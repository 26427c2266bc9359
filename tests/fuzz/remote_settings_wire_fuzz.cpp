// Bytes as they could arrive from the remote-settings service, handed to both
// decoders of encrypted values. Random bytes rarely get past Base64 and the
// padding check; the plain target covers what lies behind them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "RemoteDecoders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::DecodeWithBoth(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
