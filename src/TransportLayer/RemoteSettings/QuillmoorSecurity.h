#pragma once
// The cipher of the encrypted remote values: AES-256-CBC with PKCS7 padding.
// The key is the 32 bytes of a 32-character ASCII passphrase and the IV its
// first 16 bytes; the values at the service were made that way, so the rule
// stays even though a fixed IV is weak.
//
// Nothing is thrown. A refused argument names it ("cipherText", "plainText",
// "key", "iv"); any failure to decrypt, or output that is not UTF-8 text,
// reads "Wrong Decryption Key" and says nothing about the input.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Quillmoor::Security {

using Bytes = std::vector<std::uint8_t>;

struct TextResult {
  std::string text;   // the result when error is empty
  std::string error;  // a short reason that never quotes the input
  bool Ok() const { return error.empty(); }
};

struct BytesResult {
  Bytes bytes;
  std::string error;
  bool Ok() const { return error.empty(); }
};

inline constexpr const char* kWrongDecryptionKey = "Wrong Decryption Key";

class QuillmoorSecurity {
 public:
  // The passphrase forms: `key` is the passphrase; the text travels as
  // Base64 of the ciphertext.
  static TextResult EncryptStringAES(std::string_view plainText, std::string_view key);
  static TextResult DecryptStringAES(std::string_view cipherText, std::string_view key);

  // The raw forms: a 32-byte key and a 16-byte IV.
  static BytesResult EncryptStringToBytes(std::string_view plainText, std::span<const std::uint8_t> key,
                                          std::span<const std::uint8_t> iv);
  static TextResult DecryptStringFromBytes(std::span<const std::uint8_t> cipherText,
                                           std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv);
};

// A passphrase both forms can use: exactly 32 printable ASCII characters.
bool IsUsablePassphrase(std::string_view passphrase);

// Well-formed UTF-8: no overlong forms, surrogates or code points past U+10FFFF.
bool IsValidUtf8(std::string_view text);

}  // namespace Quillmoor::Security
