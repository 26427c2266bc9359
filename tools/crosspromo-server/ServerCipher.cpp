/*
 * Both public calls go through Run, which does the AES work in either direction: encryption turns
 * its output into Base64 afterwards, while decryption checks and decodes the text first. A failed
 * step ends the call with an empty optional, and nothing is kept between calls.
 */
#include "ServerCipher.h"

#include <openssl/evp.h>

#include <memory>
#include <vector>

namespace crosspromo {
namespace {

constexpr size_t kSecretLength = 32;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::optional<std::string> Run(std::string_view input, std::string_view secret, bool encrypt) {
  // OpenSSL takes the key as a bare pointer and reads 32 bytes from it, so a shorter secret would
  // be read past its end.
  if (secret.size() != kSecretLength) return std::nullopt;
  CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  const auto* key = reinterpret_cast<const unsigned char*>(secret.data());
  if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key, key, encrypt ? 1 : 0) != 1)
    return std::nullopt;
  // Padding adds 1 to 16 bytes, so 16 bytes of input encrypt to 32; the spare room covers that.
  std::string out(input.size() + 32, '\0');
  int written = 0, tail = 0;
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  // Final writes after Update's bytes and, when decrypting, is where bad padding shows.
  if (EVP_CipherUpdate(ctx.get(), dst, &written, reinterpret_cast<const unsigned char*>(input.data()),
                       static_cast<int>(input.size())) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), dst + written, &tail) != 1)
    return std::nullopt;
  out.resize(static_cast<size_t>(written + tail));
  return out;
}

bool IsBase64Char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::optional<std::string> EncryptToBase64(std::string_view plain, std::string_view secret) {
  const std::optional<std::string> bytes = Run(plain, secret, true);
  if (!bytes) return std::nullopt;
  // Four characters per started group of three bytes, plus the NUL that EVP_EncodeBlock appends:
  // 16 bytes need 24 + 1. The resize drops the NUL.
  std::string out(4 * ((bytes->size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes->data()), static_cast<int>(bytes->size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

std::optional<std::string> DecryptFromBase64(std::string_view base64, std::string_view secret) {
  if (base64.empty() || base64.size() % 4 != 0) return std::nullopt;
  size_t padding = 0;
  for (size_t i = 0; i < base64.size(); ++i) {
    const char c = base64[i];
    // "QQ==" counts two; "QQ=A" is refused because a character follows padding.
    if (c == '=' && i + 2 >= base64.size()) ++padding;
    else if (!IsBase64Char(c) || padding > 0) return std::nullopt;
  }
  std::vector<unsigned char> bytes(base64.size() / 4 * 3);
  const int n = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(base64.data()),
                                static_cast<int>(base64.size()));
  if (n < 0 || static_cast<size_t>(n) < padding) return std::nullopt;
  // EVP_DecodeBlock counts padding as zero bytes: "QQ==" returns 3, less 2 leaves 1.
  const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), static_cast<size_t>(n) - padding);
  return Run(raw, secret, false);
}

}  // namespace crosspromo
