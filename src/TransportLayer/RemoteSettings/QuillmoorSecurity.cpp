/*
 * Turns text into Base64 ciphertext and back with OpenSSL's EVP calls. The passphrase forms check
 * the passphrase, view its bytes as key and IV, and pass them to the raw forms, which do the
 * cipher work; Base64 is added or removed around that. Failures travel as a reason in the result,
 * with the output left empty. No state is kept between calls, as each makes its own cipher
 * context.
 */
#include "TransportLayer/RemoteSettings/QuillmoorSecurity.h"

#include <openssl/evp.h>

#include <memory>

#include "engine/services/Base64.h"

namespace Quillmoor::Security {
namespace {

constexpr std::size_t kKeyBytes = 32;
constexpr std::size_t kIvBytes = 16;
constexpr std::size_t kBlockBytes = 16;

// Frees the context on every return path; unique_ptr skips the call when creation gave null.
struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

std::span<const std::uint8_t> AsBytes(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

std::string ArgumentError(std::string_view name, std::string_view what) {
  return std::string(name) + " " + std::string(what);
}

// Checks key and IV; empty when both are usable.
std::string KeyError(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv) {
  if (key.empty()) return ArgumentError("key", "must not be empty");
  if (key.size() != kKeyBytes) return ArgumentError("key", "must be 32 bytes");
  if (iv.empty()) return ArgumentError("iv", "must not be empty");
  if (iv.size() != kIvBytes) return ArgumentError("iv", "must be 16 bytes");
  return {};
}

// The passphrase forms take key and IV from one passphrase.
std::string PassphraseError(std::string_view key) {
  if (key.empty()) return ArgumentError("key", "must not be empty");
  if (key.size() != kKeyBytes) return ArgumentError("key", "must be 32 characters");
  return {};
}

}  // namespace

bool IsUsablePassphrase(std::string_view passphrase) {
  if (passphrase.size() != kKeyBytes) return false;
  // Bytes from 0x80 up fail either way: they are negative where char is signed and above 0x7E
  // where it is not. This is stricter than PassphraseError, which checks only the length.
  for (const char c : passphrase)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

bool IsValidUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    const unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    int extra = 0;
    std::uint32_t cp = 0;
    // The smallest code point that needs this many bytes; a lower result is an overlong form. C0
    // 80 decodes to 0, below 0x80, and is refused.
    std::uint32_t least = 0;
    if ((c & 0xE0) == 0xC0) {
      extra = 1, cp = c & 0x1F, least = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2, cp = c & 0x0F, least = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3, cp = c & 0x07, least = 0x10000;
    } else {
      return false;
    }
    // The lead byte counts in end - p, so the sequence needs extra + 1 bytes. With E2 82 at the
    // end, 2 <= 2 refuses it before p[2] is read.
    if (end - p <= extra) return false;
    for (int i = 1; i <= extra; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      cp = (cp << 6) | (p[i] & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    p += extra + 1;
  }
  return true;
}

BytesResult QuillmoorSecurity::EncryptStringToBytes(std::string_view plainText, std::span<const std::uint8_t> key,
                                                    std::span<const std::uint8_t> iv) {
  BytesResult result;
  if (plainText.empty()) {
    result.error = ArgumentError("plainText", "must not be empty");
    return result;
  }
  // An empty reason means both sizes fit, which matters because OpenSSL reads fixed lengths from
  // the bare pointers.
  if (result.error = KeyError(key, iv); !result.error.empty()) return result;
  CipherContext ctx(EVP_CIPHER_CTX_new());
  // Padding adds 1 to 16 bytes, so one extra block is room enough. For 20 bytes of text the buffer
  // is 36; Update writes 16, Final another 16, and the resize below cuts it to 32.
  result.bytes.resize(plainText.size() + kBlockBytes);
  int written = 0, last = 0;
  const auto plain = AsBytes(plainText);
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data()) != 1 ||
      EVP_EncryptUpdate(ctx.get(), result.bytes.data(), &written, plain.data(), static_cast<int>(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), result.bytes.data() + written, &last) != 1) {
    result.bytes.clear();
    result.error = "encryption failed";
    return result;
  }
  result.bytes.resize(static_cast<std::size_t>(written + last));
  return result;
}

TextResult QuillmoorSecurity::DecryptStringFromBytes(std::span<const std::uint8_t> cipherText,
                                                     std::span<const std::uint8_t> key,
                                                     std::span<const std::uint8_t> iv) {
  TextResult result;
  if (cipherText.empty()) {
    result.error = ArgumentError("cipherText", "must not be empty");
    return result;
  }
  if (result.error = KeyError(key, iv); !result.error.empty()) return result;
  // CBC ciphertext is whole blocks; anything else cannot have come from the
  // service, and is refused like any other wrong ciphertext.
  if (cipherText.size() % kBlockBytes != 0 || cipherText.size() > static_cast<std::size_t>(INT32_MAX)) {
    result.error = kWrongDecryptionKey;
    return result;
  }
  CipherContext ctx(EVP_CIPHER_CTX_new());
  // The text ends up 1 to 16 bytes shorter than the ciphertext, but the decrypt call may want a
  // block more than its input to work in.
  result.text.resize(cipherText.size() + kBlockBytes);
  auto* out = reinterpret_cast<unsigned char*>(result.text.data());
  int written = 0, last = 0;
  // Final checks the padding, so a wrong key usually fails there, after Update has already written
  // bytes; hence the clear.
  if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data()) != 1 ||
      EVP_DecryptUpdate(ctx.get(), out, &written, cipherText.data(), static_cast<int>(cipherText.size())) != 1 ||
      EVP_DecryptFinal_ex(ctx.get(), out + written, &last) != 1) {
    result.text.clear();
    result.error = kWrongDecryptionKey;
    return result;
  }
  result.text.resize(static_cast<std::size_t>(written + last));
  // Wrong-key output can by chance end in valid padding, so the text itself is tested too.
  if (!IsValidUtf8(result.text)) {
    result.text.clear();
    result.error = kWrongDecryptionKey;
  }
  return result;
}

TextResult QuillmoorSecurity::EncryptStringAES(std::string_view plainText, std::string_view key) {
  TextResult result;
  if (plainText.empty()) {
    result.error = ArgumentError("plainText", "must not be empty");
    return result;
  }
  // Must come before first(kIvBytes), which is undefined on a span shorter than 16 bytes.
  if (result.error = PassphraseError(key); !result.error.empty()) return result;
  const auto bytes = AsBytes(key);
  BytesResult encrypted = EncryptStringToBytes(plainText, bytes, bytes.first(kIvBytes));
  if (!encrypted.Ok()) {
    result.error = std::move(encrypted.error);
    return result;
  }
  result.text = engine::Base64Encode(encrypted.bytes);
  return result;
}

TextResult QuillmoorSecurity::DecryptStringAES(std::string_view cipherText, std::string_view key) {
  TextResult result;
  if (cipherText.empty()) {
    result.error = ArgumentError("cipherText", "must not be empty");
    return result;
  }
  if (result.error = PassphraseError(key); !result.error.empty()) return result;
  Bytes raw;
  if (!engine::Base64Decode(cipherText, raw)) {
    result.error = ArgumentError("cipherText", "is not valid Base64");
    return result;
  }
  const auto bytes = AsBytes(key);
  // Key and IV must be cut from the passphrase exactly as in EncryptStringAES, or values made
  // there no longer decrypt.
  return DecryptStringFromBytes(raw, bytes, bytes.first(kIvBytes));
}

}  // namespace Quillmoor::Security
