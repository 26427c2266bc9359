// The PNG decoder as the art overrides use it: any bytes as a picture file.
// It is refused or decoded within the override limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/services/Png.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const engine::png::DecodeLimits limits;
  const auto image = engine::png::Decode(std::span<const uint8_t>(data, size), limits);
  if (image && (static_cast<uint32_t>(image->Width()) > limits.maxWidth ||
                static_cast<uint32_t>(image->Height()) > limits.maxHeight))
    std::abort();
  return 0;
}
