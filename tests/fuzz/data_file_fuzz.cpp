// The data-file reader with the two loaders behind it: any bytes as the
// tuning file and as the steering file. Either is refused with a message
// naming the file, or accepted with every count inside what a match can
// hold; neither may crash, throw or take long.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "arena/AISteeringLoader.h"
#include "match/ValuesLoader.h"

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto values = vorple::ParseValues(text, "values.json");
  if (!values.settings) {
    Require(values.error.rfind("values.json: ", 0) == 0);
  } else {
    const vorple::ValuesSettings& s = *values.settings;
    Require(s.aiCharacterCount >= 1 && s.aiCharacterCount <= 64 && s.aiHitBoxCount >= 1 && s.aiHitBoxCount <= 64);
    Require(s.initialCollectibleCount <= 20000 && s.generateCollectibleBatchSize <= 20000);
    Require(s.pointPerLength >= 1 && s.pointPerLength <= 1000 && s.initialCollectibleScore <= 1000);
    Require(s.offerMinLength <= s.offerMaxLength && s.aiInitialTailLengthMin <= s.aiInitialTailLengthMax &&
            s.aiAutoStretchTailMin <= s.aiAutoStretchTailMax && s.aiInitialTailLengthMax <= 1000);
    Require(!s.difficultySettings.empty() && s.difficultySettings.size() <= 64);
  }
  const auto steering = vorple::ParseAISteering(text, "steering.json");
  if (!steering.settings) Require(steering.error.rfind("steering.json: ", 0) == 0);
  return 0;
}
