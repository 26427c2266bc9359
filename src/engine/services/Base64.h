#pragma once
// Base64 of RFC 4648: the standard alphabet, '=' padding, no line breaks.
//
// Decoding is strict because its input comes from outside: ASCII whitespace
// is skipped, but the other characters must be a multiple of four, '=' may
// only close the text (at most two of them), and anything else, the URL-safe
// '-' and '_' included, refuses the whole text. OpenSSL's EVP_DecodeBlock is
// not used: it counts padding into the length it returns.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::string Base64Encode(std::span<const std::uint8_t> bytes);
std::string Base64Encode(std::string_view bytes);

// Appends the decoded bytes to `out` and returns true, or returns false and
// leaves `out` as it was.
bool Base64Decode(std::string_view text, std::vector<std::uint8_t>& out);

}  // namespace engine
