// The data-file reader with the two loaders behind it: any bytes as the
// tuning file and as the steering file. Either is refused with a message
// naming the file, or accepted; neither may crash, throw or take long.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "arena/AISteeringLoader.h"
#include "match/ValuesLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto values = vorple::ParseValues(text, "values.json");
  if (!values.settings && values.error.rfind("values.json: ", 0) != 0) std::abort();
  const auto steering = vorple::ParseAISteering(text, "steering.json");
  if (!steering.settings && steering.error.rfind("steering.json: ", 0) != 0) std::abort();
  return 0;
}
