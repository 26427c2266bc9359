// Bytes as the text inside an encrypted value: the harness encrypts them with
// the passphrase, so every input reaches the JSON reader and the records
// (random ciphertext would pass the padding check only about once in 256).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "RemoteDecoders.h"
#include "TransportLayer/RemoteSettings/QuillmoorSecurity.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto value = Quillmoor::Security::QuillmoorSecurity::EncryptStringAES(text, fuzz::kRemotePassphrase);
  if (value.Ok()) fuzz::DecodeWithBoth(value.text);  // only the empty text is refused
  return 0;
}
