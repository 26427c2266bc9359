// The nickname list: any bytes as its text. It is refused with a message
// naming the file, or gives names the director can draw and the state dump
// can write.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "match/Values.h"
#include "match/ValuesLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string error = vorple::ValidateNickNames(text, "nickNames.txt");
  if (!error.empty()) {
    if (error.rfind("nickNames.txt: ", 0) != 0) std::abort();
    return 0;
  }
  const auto names = vorple::Values::SplitNames(text);
  if (names.empty()) std::abort();
  for (const auto& name : names) {
    if (name.find_first_not_of(" \t\v\f") == std::string::npos) std::abort();
    (void)nlohmann::json(name).dump();  // throws on text that is not UTF-8
  }
  return 0;
}
