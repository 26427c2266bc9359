#pragma once
// The payload cipher the cross-promotion protocol uses: AES-256-CBC with
// PKCS7 padding, the key the 32 bytes of the API secret, the IV its first 16,
// carried as standard Base64. The tool's own copy, so it builds on its own.
#include <optional>
#include <string>
#include <string_view>

namespace crosspromo {

// Nothing when the secret is not 32 characters or OpenSSL fails.
std::optional<std::string> EncryptToBase64(std::string_view plain, std::string_view secret);
// Nothing when the text is not Base64, the secret is wrong or the padding is bad.
std::optional<std::string> DecryptFromBase64(std::string_view base64, std::string_view secret);

}  // namespace crosspromo
