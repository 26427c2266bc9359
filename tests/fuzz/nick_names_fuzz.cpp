// The nickname list: any bytes as its text. It is refused with a message
// naming the file, or gives names the director can draw.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "match/Values.h"
#include "match/ValuesLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string error = vorple::ValidateNickNames(text, "nickNames.txt");
  if (error.empty() && vorple::Values::SplitNames(text).empty()) std::abort();
  return 0;
}
