// The PNG decoder as outside pictures use it (art overrides, downloads): any
// bytes as a picture file, decoded under the per-picture caps and a shared
// budget. It is refused, or decoded within both.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/services/PictureBudget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A small budget, so the fuzzer meets the budget refusal as well.
  engine::PictureBudget budget(1u << 20);
  const auto result = budget.Decode(std::span<const uint8_t>(data, size));
  if (result.image) {
    const auto side = engine::kOutsidePictureMaxSide;
    if (static_cast<uint32_t>(result.image->Width()) > side || static_cast<uint32_t>(result.image->Height()) > side ||
        budget.Used() > budget.Total())
      std::abort();
  } else if (result.error.empty()) {
    std::abort();
  }
  return 0;
}
