#pragma once
// Checks that text read from outside is well-formed UTF-8 before it reaches
// anything that assumes it (the JSON writer refuses malformed text by
// throwing, the text renderer would draw garbage).
#include <cstddef>
#include <string_view>

namespace engine {

// Offset of the first byte that does not start or continue a well-formed
// UTF-8 sequence (overlong forms, surrogates and code points past U+10FFFF
// are malformed), or npos when the whole text is well-formed.
std::size_t FirstMalformedUtf8(std::string_view text);

inline bool IsUtf8(std::string_view text) { return FirstMalformedUtf8(text) == std::string_view::npos; }

}  // namespace engine
