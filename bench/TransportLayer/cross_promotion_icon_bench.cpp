// The decode of a downloaded campaign icon, as the cross-promotion client
// does it: within the icon limits, through the bounded PNG decoder.
#include <benchmark/benchmark.h>

#include <vector>

#include "TransportLayer/CrossPromotion/CrossPromotionIcon.h"
#include "engine/services/Png.h"

namespace {

// A 512 x 512 icon with varied pixels (so it does not compress to nothing).
void BM_CrossPromotionIconDecode512(benchmark::State& state) {
  engine::Image image(512, 512);
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x < 512; ++x)
      image.Set(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x ^ y), 255});
  std::vector<uint8_t> png;
  if (!engine::png::Encode(image, png)) return state.SkipWithError("cannot encode");
  for (auto _ : state) {
    auto decoded = Quillmoor::TransportLayer::DecodeCrossPromotionIcon(png);
    if (!decoded) return state.SkipWithError("cannot decode");
    benchmark::DoNotOptimize(decoded);
  }
  state.counters["png_bytes"] = static_cast<double>(png.size());
}
BENCHMARK(BM_CrossPromotionIconDecode512)->Unit(benchmark::kMillisecond);

}  // namespace
